/*
 * Recomputes a stored check's totals from its discount and service rates and the sums of its
 * lines, then writes them back with a single UPDATE.
 */
#include "bill/storedchecktotals.h"

#include "bill/linestore.h"
#include "data/norvanedb.h"
#include "data/sqlresult.h"

namespace kavro {

CheckTotals StoredCheckTotals::recalc(TNorvaneDB& db, qint64 fisCounter, int decimals)
{
    const SqlResult row = db.query(
        QStringLiteral("SELECT INDORAN,SERVISORAN,SERVISTUTAR FROM ADISYON WHERE FISCOUNTER=?"),
        {fisCounter});
    CheckTotals::Inputs in;
    // If no check has this number, the Inputs keep their defaults and the UPDATE matches no row,
    // but the computed totals are still returned.
    if (!row.isEmpty()) {
        in.discountRate = Decimal::fromDouble(row.value(0, 0).toDouble());
        in.serviceRate = Decimal::fromDouble(row.value(0, 1).toDouble());
        in.previousService = Decimal::fromDouble(row.value(0, 2).toDouble());
    }
    const LineStore::Sums sums = LineStore(db).sums(fisCounter);
    in.grossSum = sums.gross;
    in.lineDiscountSum = sums.discounts;
    const CheckTotals t = CheckTotals::compute(in, decimals);
    // YAZCOUNT is counted in the same statement. A NULL YAZ counts as unprinted. fisCounter is
    // bound twice, once for the subquery and once for the WHERE.
    db.execute(QStringLiteral("UPDATE ADISYON SET STOPLAM=?,INDTOPLAM=?,SERVISTUTAR=?,TOPLAM=?,"
                              "YAZCOUNT=(SELECT COUNT(*) FROM ADSSATIR L WHERE L.FISCOUNTER=? AND "
                              "COALESCE(L.YAZ,0)<>0) WHERE FISCOUNTER=?"),
               {t.subtotal.toDouble(), t.lineDiscounts.toDouble(), t.serviceCharge.toDouble(),
                t.total.toDouble(), fisCounter, fisCounter});
    return t;
}

} // namespace kavro
