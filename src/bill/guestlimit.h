#pragma once

#include "data/decimal.h"

#include <QString>

namespace kavro {

// The spending limit of a guest: what the folio already holds plus this
// check, against the stay's limit (a red warning) and the guest maximum,
// the limit raised by "Misafir Limiti Asma Yuzde Orani" (a refusal).
class GuestLimit
{
public:
    struct Verdict
    {
        bool refused = false;
        QString text; // the refusal, or the warning; empty when within the limit
    };

    // Only for sales above 0 and not on the cash room; the caller knows the
    // switch "Misafir Limit Kontrolu Devrede".
    static Verdict check(Decimal total, Decimal spent, Decimal limit, Decimal maximum);

    static QString refusalText()
    {
        return QStringLiteral("Harcama Limitiniz Max Sınırını Aştı; İşlem Iptal Edildi...");
    }
};

} // namespace kavro
