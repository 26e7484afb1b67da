#pragma once

#include "data/decimal.h"

#include <QString>

namespace kavro {

// A number typed the way the terminal shows numbers: the Turkish way, with
// dots grouping the thousands and a comma before the decimals ("1.500" is one
// thousand five hundred, "1.200,50", "12,5"). A form that a person used to the
// other convention would write with another meaning ("12.5", "1,500") is
// refused as ambiguous instead of being guessed.
class TurkishNumber
{
public:
    enum class Verdict { Number, Ambiguous, Invalid };

    struct Reading
    {
        Verdict verdict = Verdict::Invalid;
        Decimal value; // set for Verdict::Number
        bool ok() const { return verdict == Verdict::Number; }
    };

    // `decimals`: the most digits allowed after the comma (the currency's
    // decimals for a price).
    static Reading read(const QString& text, int decimals);

    // "1.234,50": the value rounded half away from zero to `decimals`.
    static QString format(Decimal value, int decimals);
    // A quantity without needless decimals ("3", "0,5", "1.250").
    static QString quantity(Decimal value);
};

} // namespace kavro
