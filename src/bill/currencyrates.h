#pragma once

#include "data/decimal.h"

#include <QString>

namespace kavro {

class TFSDM;
struct TerminalState;

// The day's rates the terminal prices and shows with (table DOVIZISL,
// local currency per unit of the foreign one).
class CurrencyRates
{
public:
    // The rate a price in `currency` is multiplied by: KUR4 of the programme
    // date. Local currency (empty or the local code) is 1. A rate that is
    // missing, zero, negative or unreadable counts as 1; a positive rate below
    // 1 is a currency worth less than the local unit and is used as it is.
    static Decimal lineRate(TFSDM& sys, const QString& currency);
    static Decimal mendLineRate(double raw);

    // The two display currencies of the check total, read at start-up: KUR3
    // or KUR4 by option, 1 where there is no usable rate.
    static void LoadDisplayRates(TFSDM& sys, TerminalState& state);
};

} // namespace kavro
