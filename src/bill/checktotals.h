#pragma once

#include "data/decimal.h"

namespace kavro {

// The money of a check, each part rounded to the local currency's decimals
// and the total made of exactly those parts, so that what is stored and
// printed always adds up: TOPLAM = STOPLAM − ALTINDIRIM − INDTOPLAM +
// SERVISTUTAR. Discount and service are both taken on the subtotal after the
// line discounts; the service is not discounted.
struct CheckTotals
{
    Decimal subtotal;      // STOPLAM: the sum of quantity × unit price
    Decimal lineDiscounts; // INDTOPLAM
    Decimal checkDiscount; // ALTINDIRIM (not stored; shown)
    Decimal serviceCharge; // SERVISTUTAR
    Decimal total;         // TOPLAM

    struct Inputs
    {
        Decimal grossSum;        // exact sum of the lines' amounts
        Decimal lineDiscountSum; // exact sum of the lines' discounts
        Decimal discountRate;    // INDORAN of the check, per cent
        Decimal serviceRate;     // SERVISORAN, per cent
        Decimal previousService; // the stored SERVISTUTAR, kept at a service rate of 0
    };

    static CheckTotals compute(const Inputs& in, int decimals);

    // The check discount as shown: taken on the stored (rounded) subtotal
    // and line discounts, so the figure shown is the one the total was made
    // with.
    static Decimal checkDiscountOf(Decimal subtotal, Decimal lineDiscounts, Decimal rate,
                                   int decimals);
};

} // namespace kavro
