#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace kavro {

// An exact decimal number for money, quantities and rates: a 64-bit integer
// of millionths. Sums are exact; products and quotients are rounded to a
// millionth, half away from zero. Rounding to the currency's decimals is
// always asked for by the caller (`rounded`), as totals are stored.
class Decimal
{
public:
    static constexpr int kScale = 6;
    static constexpr std::int64_t kUnit = 1'000'000;

    constexpr Decimal() = default;
    static constexpr Decimal fromUnits(std::int64_t units)
    {
        Decimal d;
        d.m_units = units;
        return d;
    }
    static Decimal fromInt(std::int64_t value) { return fromUnits(value * kUnit); }
    // Database columns are floating point; values read back are taken to the
    // nearest millionth (2.675 stays 2.675, not 2.67499999…).
    static Decimal fromDouble(double value);
    // "12.50", "12,50", "-3", " 7 ". Nothing for other text.
    static std::optional<Decimal> parse(const QString& text);

    std::int64_t units() const { return m_units; }
    double toDouble() const;
    // With a point and exactly `decimals` digits (after rounding).
    QString toString(int decimals) const;
    // The shortest text: "49.35", "3", "-0.125".
    QString toShortString() const;

    // Half away from zero: 2.345 → 2.35, −2.345 → −2.35.
    Decimal rounded(int decimals) const;
    // To the nearest whole number, a half to the even neighbour (2.5 → 2,
    // 3.5 → 4), as quantities of returned lines are rounded.
    std::int64_t roundedToEvenInteger() const;

    Decimal operator-() const { return fromUnits(-m_units); }
    Decimal operator+(Decimal o) const { return fromUnits(m_units + o.m_units); }
    Decimal operator-(Decimal o) const { return fromUnits(m_units - o.m_units); }
    Decimal operator*(Decimal o) const;
    // Throws std::domain_error for a zero divisor.
    Decimal operator/(Decimal o) const;
    Decimal& operator+=(Decimal o) { return *this = *this + o; }
    Decimal& operator-=(Decimal o) { return *this = *this - o; }
    Decimal abs() const { return m_units < 0 ? -*this : *this; }
    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }

    friend bool operator==(Decimal a, Decimal b) { return a.m_units == b.m_units; }
    friend auto operator<=>(Decimal a, Decimal b) { return a.m_units <=> b.m_units; }

private:
    std::int64_t m_units = 0;
};

} // namespace kavro
