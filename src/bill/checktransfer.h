#pragma once

#include <QString>

namespace kavro {

class TFDM;
class TFSDM;

// Moving a whole open check to another table, waiter or department, and
// merging one open check into another. Each is one unit of work: the check
// row, its lines and the print records that name them change together, or
// nothing changes.
//
// The kitchen's view of a line never changes: what was sent stays sent
// (SIP), so no ticket carries it twice. What was printed on an interim
// check counts as new again (YAZ 0): the check that now holds the line is
// printed afresh.
class CheckTransfer
{
public:
    CheckTransfer(TFSDM& sys, TFDM& bill);

    struct Move
    {
        qint64 check = 0;
        QString department;
        QString tableNo;
        QString waiterCode;
    };
    // The check takes the new department, table and waiter; its lines all
    // count as unprinted. Throws DbError; a unique violation means another
    // terminal put a check on the table a moment earlier. Throws
    // UserRefusal when the check is no longer open.
    void move(const Move& m);

    // Every line of `source` (and the print records naming them) goes to
    // `target`, unprinted. The emptied source has every total zeroed, and is
    // deleted when nothing else refers to it. The target's totals are
    // calculated again and the target becomes the bill's current check.
    // Throws UserRefusal when either check is no longer open. True when the
    // source was deleted.
    bool merge(qint64 source, qint64 target);

    static QString notOpenText() { return QStringLiteral("Kapanmış Çekte Değişiklik Yapılamaz."); }

private:
    // Claims the open check row for the unit of work: false when it is
    // closed or gone.
    bool holdOpen(qint64 check);
    bool referenced(qint64 check);

    TFSDM& m_sys;
    TFDM& m_bill;
};

} // namespace kavro
