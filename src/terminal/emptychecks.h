#pragma once

#include <QDateTime>
#include <QString>

namespace kavro {

class TNorvaneDB;

// Open checks without any line, which a discard or leaving the programme
// removes. Only open checks go: a closed check carries a receipt number and
// stays whatever it holds.
class EmptyChecks
{
public:
    explicit EmptyChecks(TNorvaneDB& db)
        : m_db(db)
    {
    }

    // Whether the check still has rows in ADSSATIR (comment lines included).
    bool hasRows(qint64 fisCounter);
    // Deletes the check when it is open and has no row at all; false when
    // another terminal added a line a moment ago (or it is gone or closed).
    bool removeIfEmpty(qint64 fisCounter);
    // The department's open checks without lines, except those opened after
    // `openedBefore`: another terminal may have just opened one that the
    // waiter is about to fill. Returns how many went.
    int removeDepartmentChecks(const QString& departmentCode, const QDateTime& openedBefore);

    // How long a new empty check is spared when leaving the programme.
    static constexpr int kGraceMinutes = 10;

private:
    TNorvaneDB& m_db;
};

} // namespace kavro
