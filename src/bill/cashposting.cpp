/*
 * Turns a paid check into cash-folio rows: for the cash share, then the card share, FolioPosting's
 * revenue rows followed by one payment row carrying the negated share.
 */
#include "bill/cashposting.h"

namespace kavro {

QList<FolioRow> CashPosting::rows(const Input& in)
{
    QList<FolioRow> out;
    FolioRow base;
    base.folio = in.cashFolio;
    base.department = in.checkDepartment;
    base.person = in.person;
    const QList<int> posted = FolioPosting::withGroup(in.buckets);
    const auto share = [&](Decimal amount, const QString& paymentDepartment) {
        // A zero share or a zero check total adds no rows at all for that payment.
        if (amount.isZero() || in.total.isZero())
            return;
        out << FolioPosting::revenueRows(in.buckets, posted, amount, in.total, in.decimals, base);
        FolioRow payment = base;
        payment.department = paymentDepartment;
        payment.amount = -amount;
        payment.isReturn = in.gross <= Decimal();
        out << payment;
    };
    share(in.cash, in.cashDepartment);
    share(in.card, in.cardDepartment);
    return out;
}

} // namespace kavro
