#pragma once

#include <QString>

namespace kavro {

// The guarded operations of the terminal in words a waiter reads: the rights
// rows keep their stored names ("SATIR IADE IPTAL"), the screen says what
// the operation does ("Satır iade / iptal").
class ActionNames
{
public:
    // The words for a stored action name; an action this terminal does not
    // know is shown as it is stored.
    static QString describe(const QString& action);
};

} // namespace kavro
