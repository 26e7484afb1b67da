/*
 * Refuses a check that takes the guest above the maximum; between limit and maximum it warns with
 * the excess, written with two decimals.
 */
#include "bill/guestlimit.h"

#include "data/turkishnumber.h"

namespace kavro {

GuestLimit::Verdict GuestLimit::check(Decimal total, Decimal spent, Decimal limit, Decimal maximum)
{
    Verdict v;
    const Decimal after = total + spent;
    if (after > maximum) {
        v.refused = true;
        v.text = refusalText();
    } else if (after > limit) {
        v.text = TurkishNumber::format(after - limit, 2) + QStringLiteral(" Hesap Limiti Aşıldı ");
    }
    return v;
}

} // namespace kavro
