#include "data/decimal.h"

#include <QLocale>

#include <cmath>
#include <stdexcept>

namespace kavro {

namespace {

using i128 = __int128;

// Divides, rounding half away from zero.
std::int64_t divideRounded(i128 numerator, i128 denominator)
{
    // Moving the sign onto the numerator lets the rounding below look only at its sign; operator/
    // reaches here with a negative divisor.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const i128 half = denominator / 2;
    // Rounds the magnitude and then restores the sign, so halves go away from zero: −2345000 over
    // 10000 gives −((2345000+5000)/10000) = −235.
    const i128 q =
        numerator >= 0 ? (numerator + half) / denominator : -((-numerator + half) / denominator);
    return static_cast<std::int64_t>(q);
}

std::int64_t pow10(int n)
{
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

Decimal Decimal::fromDouble(double value)
{
    return fromUnits(static_cast<std::int64_t>(std::llround(value * double(kUnit))));
}

std::optional<Decimal> Decimal::parse(const QString& text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (t.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    const int dot = t.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? t : t.left(dot);
    QString fraction = dot < 0 ? QString() : t.mid(dot + 1);
    // A bare sign or point has no digits. More than 12 whole digits are refused, so the whole part
    // times kUnit stays within 64 bits.
    if ((whole.isEmpty() && fraction.isEmpty()) || whole.size() > 12)
        return std::nullopt;
    for (QChar c : whole + fraction) {
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    }
    // Digits beyond the sixth decimal are rounded, half away from zero.
    bool roundUp = false;
    if (fraction.size() > kScale) {
        // Only the seventh digit decides: "0.1234565" keeps 123456 and adds one, giving 123457
        // units. The sign is applied afterwards, so negative text also rounds away from zero.
        roundUp = fraction[kScale].unicode() >= u'5';
        fraction.truncate(kScale);
    }
    std::int64_t units = whole.isEmpty() ? 0 : whole.toLongLong() * kUnit;
    // The fraction is padded on the right to six digits, so "12.5" adds 500000 to 12000000.
    units += fraction.leftJustified(kScale, QLatin1Char('0')).toLongLong();
    if (roundUp)
        ++units;
    return fromUnits(negative ? -units : units);
}

double Decimal::toDouble() const
{
    // Through the shortest decimal text, so 49.35 is stored as the double
    // closest to 49.35.
    return toShortString().toDouble();
}

Decimal Decimal::rounded(int decimals) const
{
    if (decimals >= kScale)
        return *this;
    const std::int64_t step = pow10(kScale - decimals);
    // rounded(2) of 2.345: the step is 10000, 2345000 rounds to 235 steps, and the result is
    // 2350000 units.
    return fromUnits(divideRounded(m_units, step) * step);
}

std::int64_t Decimal::roundedToEvenInteger() const
{
    // Division truncates toward zero, so −2.5 gives whole −2 and rest −500000. An exact half moves
    // only from an odd whole: 3.5 → 4, −3.5 → −4, −2.5 stays −2.
    const std::int64_t whole = m_units / kUnit;
    const std::int64_t rest = m_units % kUnit;
    const std::int64_t half = kUnit / 2;
    if (std::llabs(rest) > half || (std::llabs(rest) == half && (whole % 2) != 0))
        return whole + (m_units < 0 ? -1 : 1);
    return whole;
}

Decimal Decimal::operator*(Decimal o) const
{
    // The raw product of two unit counts has twelve decimals and can exceed 64 bits, so it is
    // formed in 128 bits. For example, 1.5 × 2 is 1500000 × 2000000 / 1000000 = 3000000.
    return fromUnits(divideRounded(i128(m_units) * o.m_units, kUnit));
}

Decimal Decimal::operator/(Decimal o) const
{
    if (o.m_units == 0)
        throw std::domain_error("division by zero");
    // The dividend is scaled by kUnit so the quotient stays in millionths: 1 / 3 is 10^12 /
    // 3000000, rounded to 333333.
    return fromUnits(divideRounded(i128(m_units) * kUnit, o.m_units));
}

QString Decimal::toString(int decimals) const
{
    const Decimal r = rounded(decimals);
    // The sign comes from the rounded value, so −0.001 shown with two decimals prints "0.00"
    // without a minus.
    const std::int64_t a = std::llabs(r.m_units);
    QString text = QString::number(a / kUnit);
    if (decimals > 0) {
        const QString fraction =
            QString::number(a % kUnit).rightJustified(kScale, QLatin1Char('0')).left(decimals);
        text += QLatin1Char('.') + fraction.leftJustified(decimals, QLatin1Char('0'));
    }
    return r.m_units < 0 ? QLatin1Char('-') + text : text;
}

QString Decimal::toShortString() const
{
    QString text = toString(kScale);
    // 49.35 prints as "49.350000" and loses its zeros; 3 becomes "3." and then "3".
    while (text.contains(QLatin1Char('.')) && text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

} // namespace kavro
