#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kavro {

class Interaction;
class TNorvaneDB;

// A user may be limited to some branches: SKODU holds their codes enclosed in
// commas (",A,B,"). These turn such a list into SQL conditions and let a user
// pick one. Codes come from data, so every one is quoted as a literal.
class BranchFilters
{
public:
    // The codes of a list, without the enclosing commas and empty entries.
    static QStringList codes(const QString& list);

    // " (SUBEID IN (SELECT SUBEID FROM SUBELER WHERE SUBEKODU IN ('A','B') )) ";
    // " 1=1 " for an empty list (all branches).
    static QString BranchFilter(const QString& list);
    // Rows whose `column` (a name from code) lists one of the codes, or is
    // empty; "" for an empty list.
    static QString BranchLikeFilter(const QString& list, const QString& column);

    // A check list of branches (caption "Liste") with the current list
    // checked; the checked codes as a list (",A,B,", "" when none), nothing
    // when cancelled. `statement` gives one column "CODE NAME" per branch;
    // empty: every branch, or only the user's own when `userList` is set.
    static std::optional<QString> ChooseBranches(TNorvaneDB& db, Interaction& interaction,
                                                 const QString& statement,
                                                 const QString& currentList,
                                                 const QString& userList);
};

} // namespace kavro
