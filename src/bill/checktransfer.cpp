#include "bill/checktransfer.h"

#include "bill/checkmodule.h"
#include "bill/checkrow.h"
#include "bill/rowshape.h"
#include "data/norvanedb.h"
#include "data/systemdatamodule.h"
#include "data/transaction.h"
#include "data/userrefusal.h"

#include <utility>

namespace kavro {

namespace {

// Every money figure a check row carries: an emptied check must add
// nothing to any report, whichever of them the report sums.
const QString kZeroTotals = QStringLiteral(
    "UPDATE ADISYON SET TOPLAM=0,STOPLAM=0,INDTOPLAM=0,SERVISTUTAR=0,ONAKIT=0,OKK=0,OTICKET=0,"
    "OTICKET2=0,OTICKET3=0,OTICKET4=0,OACIK=0,YTOPLAM=0,ITOPLAM=0,DTOPLAM=0,DOVIZTOPLAM=0,"
    "KDV=0,MATRAH=0,VPARA=0,YAZCOUNT=0 WHERE FISCOUNTER=?");

} // namespace

CheckTransfer::CheckTransfer(TFSDM& sys, TFDM& bill)
    : m_sys(sys)
    , m_bill(bill)
{
}

bool CheckTransfer::holdOpen(qint64 check)
{
    // A write on the row itself: a close at another terminal comes before or
    // after this unit of work, never in between.
    return m_sys.DB().execute(QStringLiteral("UPDATE ADISYON SET DIRTY=DIRTY WHERE FISCOUNTER=? "
                                             "AND %1")
                                  .arg(CheckRow::openCondition()),
                              {check}) == 1;
}

bool CheckTransfer::referenced(qint64 check)
{
    // A reversal record, a folio or account posting, or a printed document
    // still naming the check keeps its row, so none of them points nowhere.
    static const QString sql = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM ADSIPTAL WHERE FISCOUNTER=? OR YENIFISCOUNTER=?)"
        "+(SELECT COUNT(*) FROM FOLYOISL WHERE ADISYON=?)"
        "+(SELECT COUNT(*) FROM CARIISL WHERE ADISYONID=?)"
        "+(SELECT COUNT(*) FROM PRINTJOBSATIR WHERE FISCOUNTER=?)"
        "+(SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=?)");
    return m_sys.DB().scalar(sql, {check, check, check, check, check, check}).toLongLong() > 0;
}

void CheckTransfer::move(const Move& m)
{
    TNorvaneDB& db = m_sys.DB();
    const RowShape& shape = RowShape::checks();
    Transaction tx(db);
    const int changed =
        db.execute(QStringLiteral("UPDATE ADISYON SET DEPKODU=?,MASANO=?,GARSONKODU=?,YAZCOUNT=0 "
                                  "WHERE FISCOUNTER=? AND %1")
                       .arg(CheckRow::openCondition()),
                   {shape.fitted(QStringLiteral("DEPKODU"), m.department), m.tableNo,
                    shape.fitted(QStringLiteral("GARSONKODU"), m.waiterCode), m.check});
    if (changed != 1)
        throw UserRefusal(notOpenText());
    db.execute(QStringLiteral("UPDATE ADSSATIR SET YAZ=0 WHERE FISCOUNTER=?"), {m.check});
    tx.commit();
}

bool CheckTransfer::merge(qint64 source, qint64 target)
{
    TNorvaneDB& db = m_sys.DB();
    Transaction tx(db);
    // Always the lower number first, so that two terminals merging the same
    // pair wait for each other instead of deadlocking.
    const auto [first, second] = std::minmax(source, target);
    if (!holdOpen(first) || !holdOpen(second))
        throw UserRefusal(notOpenText());
    db.execute(QStringLiteral("UPDATE ADSSATIR SET YAZ=0,FISCOUNTER=? WHERE FISCOUNTER=?"),
               {target, source});
    // The tickets that carried the lines now carry lines of the target.
    db.execute(QStringLiteral("UPDATE PRINTJOBSATIR SET FISCOUNTER=? WHERE FISCOUNTER=?"),
               {target, source});
    db.execute(kZeroTotals, {source});
    const bool removed = !referenced(source);
    if (removed)
        db.execute(QStringLiteral("DELETE FROM ADISYON WHERE FISCOUNTER=?"), {source});
    if (!m_bill.OpenCheck(QString(), target))
        throw UserRefusal(notOpenText());
    m_bill.RecalcTotals();
    tx.commit();
    return removed;
}

} // namespace kavro
