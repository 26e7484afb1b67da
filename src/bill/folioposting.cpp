#include "bill/folioposting.h"

#include <QMap>

namespace kavro {

namespace {

Decimal netOf(const QList<RevenueBucket>& buckets)
{
    Decimal sum;
    for (const RevenueBucket& b : buckets)
        sum += b.net();
    return sum;
}

} // namespace

QList<Decimal> FolioPosting::spread(const QList<RevenueBucket>& all, Decimal amount, int decimals)
{
    QList<Decimal> parts(all.size());
    const Decimal netAll = netOf(all);
    if (amount.isZero() || netAll.isZero())
        return parts;
    int last = -1;
    bool ungrouped = false;
    Decimal written;
    for (int i = 0; i < all.size(); ++i) {
        if (all[i].group.isEmpty()) {
            ungrouped = true; // its part is never posted
            continue;
        }
        parts[i] = (amount * all[i].net() / netAll).rounded(decimals);
        written += parts[i];
        last = i;
    }
    // The remainder of the rounding goes on the last posted row, so that the
    // rows add up to the amount exactly; lines without a group keep their
    // part out of every folio.
    if (last >= 0 && !ungrouped)
        parts[last] += amount - written;
    return parts;
}

QList<FolioRow> FolioPosting::revenueRows(const QList<RevenueBucket>& all, const QList<int>& posted,
                                          Decimal amount, Decimal total, int decimals,
                                          const FolioRow& base)
{
    QList<FolioRow> rows;
    if (amount.isZero() || total.isZero())
        return rows;
    const QList<Decimal> parts = spread(all, amount, decimals);
    for (int i : posted) {
        const RevenueBucket& b = all[i];
        FolioRow row = base;
        row.group = b.group;
        row.isReturn = b.gross <= Decimal();
        row.amount = parts[i];
        row.discounts = (b.discounts * amount / total).rounded(decimals);
        rows << row;
    }
    return rows;
}

QList<RevenueBucket> FolioPosting::byGroup(const QList<RevenueBucket>& all)
{
    QMap<QString, RevenueBucket> merged;
    for (const RevenueBucket& b : all) {
        if (b.group.isEmpty())
            continue;
        RevenueBucket& m = merged[b.group];
        m.group = b.group;
        m.gross += b.gross;
        m.discounts += b.discounts;
    }
    QList<RevenueBucket> out = merged.values();
    // Lines without a group stay in the division, as one bucket at the end.
    RevenueBucket rest;
    bool any = false;
    for (const RevenueBucket& b : all) {
        if (!b.group.isEmpty())
            continue;
        any = true;
        rest.gross += b.gross;
        rest.discounts += b.discounts;
    }
    if (any)
        out << rest;
    return out;
}

QList<int> FolioPosting::withGroup(const QList<RevenueBucket>& all, std::optional<bool> free)
{
    QList<int> out;
    for (int i = 0; i < all.size(); ++i) {
        if (!all[i].group.isEmpty() && (!free || all[i].free == *free))
            out << i;
    }
    return out;
}

} // namespace kavro
