#pragma once

#include <QString>

namespace kavro {

class TNorvaneDB;

// The table numbers of additional checks on one table ("12/1", "12/2"):
// made by a split, by "Ek Adisyon Aç" of a transfer and by a table change
// onto an occupied table. An open check's table number is unique within its
// department, so a new one takes a number that no open check of the table
// holds, rather than counting the checks found (which repeats a number once
// an earlier one has been paid).
class ExtraCheckNumber
{
public:
    // The table a check's number belongs to: "12" for "12/3", the number
    // itself when it carries no "/". Table states are kept on this table.
    static QString baseTable(const QString& tableNo);

    // The first free "table/n" of the department with n >= `from`. Another
    // terminal may take it a moment later: the open-check index then
    // refuses the second one, and the caller asks again.
    static QString next(TNorvaneDB& db, const QString& department, const QString& table,
                        int from = 1);
};

} // namespace kavro
