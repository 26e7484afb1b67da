#pragma once

#include <QString>

#include <optional>

namespace kavro {

class TFSDM;

// A table of a hall as the back office defines it (a row of MASALAR).
struct NewTable
{
    QString department; // DEPART
    QString tableNo;    // MASANO
    int seats = 0;      // KISIS
    int x = 0, y = 0;   // XPOS, YPOS
};

// The rules a table number keeps wherever tables are defined or typed. A
// closed check carries its table number behind a "Z", so a number that begins
// with one would look closed; a waiter's own check lies on the table numbered
// with his code, so a table of his department cannot have that number.
class TableDefinitions
{
public:
    explicit TableDefinitions(TFSDM& system);

    // Adds a table to a hall. Throws UserRefusal with the reason (the rules
    // above, a number the department already has, a waiter code of the
    // department) and DbError.
    void add(const NewTable& table);

    // Whether a waiter who may work in `waiterDepartments` (codes written one
    // after another, empty for all) works in `department`.
    static bool worksIn(const QString& waiterDepartments, const QString& department);
    // The longest table number a hall can hold.
    static int longestNumber();

private:
    TFSDM& m_system;
};

} // namespace kavro
