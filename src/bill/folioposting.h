#pragma once

#include "data/decimal.h"

#include <QList>
#include <QString>

#include <optional>

namespace kavro {

// The lines of a check summed per revenue group and per "free for staff"
// flag, as the postings divide a check.
struct RevenueBucket
{
    QString group;     // GELIRGRUP.KODU; empty: the product has none and is never posted
    bool free = false; // STOK.ODENMEZ: staff and members do not pay it
    Decimal gross;     // sum of quantity × unit price
    Decimal discounts; // sum of the line discounts
    Decimal net() const { return gross - discounts; }
};

// One row of FOLYOISL as a payment writes it.
struct FolioRow
{
    qint64 folio = 0;      // FOLYONO and ILKKNO: the stay number of the folio
    QString group;         // GELIRGRUBU; empty on a payment row
    QString department;    // DEPT
    Decimal amount;        // BORC and DOVIZTUTAR
    Decimal discounts;     // INDTUTAR
    bool isReturn = false; // IADE "E": what stands behind the row is not above 0
    qint64 accountId = 0;  // CARIID on staff-folio rows; 0 writes none
    QString person;        // KISINO

    friend bool operator==(const FolioRow&, const FolioRow&) = default;
};

// The revenue rows of a folio that receives a share of a check.
class FolioPosting
{
public:
    // `amount` of the check's `total` spread over the buckets in proportion
    // to their net amount. The net of every line counts, so the check
    // discount and the service reach each group as they reached the total;
    // a product without a revenue group takes its part with it, unposted.
    // Each row is rounded to `decimals` and the rounding remainder sits on
    // the last posted row, so the rows add up to the amount exactly when
    // every product has a group. Line discounts are the bucket's, scaled by
    // the share. `base` gives the folio, department, account and person.
    static QList<FolioRow> revenueRows(const QList<RevenueBucket>& all, const QList<int>& posted,
                                       Decimal amount, Decimal total, int decimals,
                                       const FolioRow& base);

    // Each bucket's part of `amount`, in proportion to its net; the
    // rounding remainder on the last bucket with a group (0 for buckets
    // without one).
    static QList<Decimal> spread(const QList<RevenueBucket>& all, Decimal amount, int decimals);

    // The buckets of `all` merged per revenue group (free or not), in group
    // order; lines without a group as one bucket at the end.
    static QList<RevenueBucket> byGroup(const QList<RevenueBucket>& all);
    // Indexes of the buckets that have a group and match `free` (all of
    // them when `free` is not given).
    static QList<int> withGroup(const QList<RevenueBucket>& all, std::optional<bool> free = {});
};

} // namespace kavro
