#pragma once

#include "terminal/tablepage.h"

namespace kavro {

// What a touch changed on the terminal screen, as the controller tells it:
// the window redraws only these parts. `everything` stands for a change the
// parts cannot name (a login, a department entered, the programme started).
struct ScreenChanges
{
    bool everything = false;
    TablePage::Changes tables; // the table page: all tiles, or those named
    bool groups = false;       // the group page
    bool products = false;     // the product tiles (the group's, or those a search found)
    bool check = false;        // the check, its lines, the selected line, the totals
    bool quantity = false;     // the quantity waiting for the next product ("3 ×")

    bool isEmpty() const
    {
        return !everything && tables.isEmpty() && !groups && !products && !check && !quantity;
    }
};

} // namespace kavro
