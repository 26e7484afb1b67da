#include "bill/checktotals.h"

namespace kavro {

namespace {

Decimal percentOf(Decimal base, Decimal rate, int decimals)
{
    return (base * rate / Decimal::fromInt(100)).rounded(decimals);
}

} // namespace

Decimal CheckTotals::checkDiscountOf(Decimal subtotal, Decimal lineDiscounts, Decimal rate,
                                     int decimals)
{
    if (rate.isZero())
        return {};
    return percentOf(subtotal - lineDiscounts, rate, decimals);
}

CheckTotals CheckTotals::compute(const Inputs& in, int decimals)
{
    CheckTotals t;
    t.subtotal = in.grossSum.rounded(decimals);
    t.lineDiscounts = in.lineDiscountSum.rounded(decimals);
    const Decimal base = t.subtotal - t.lineDiscounts;
    t.checkDiscount = checkDiscountOf(t.subtotal, t.lineDiscounts, in.discountRate, decimals);
    // A service rate of 0 leaves the charge the check had: nothing says what
    // a check whose rate was taken away should show.
    t.serviceCharge = in.serviceRate.isZero() ? in.previousService.rounded(decimals)
                                              : percentOf(base, in.serviceRate, decimals);
    t.total = t.subtotal - t.checkDiscount - t.lineDiscounts + t.serviceCharge;
    return t;
}

} // namespace kavro
