/*
 * Formats one value into a report column from a printf-like pattern. `parse` splits the pattern
 * into the literal text before and after its single conversion, plus the alignment, width,
 * precision and upper-cased conversion letter. `number` or `text` then builds the body for that
 * letter, and `padded` sets the body in its column between the literal parts.
 */
#include "reportformat.h"

#include "data/turkishnumber.h"

namespace kavro {

namespace {

// One parsed conversion; a precision of -1 means the pattern gave none.
struct Pattern
{
    QString before;
    QString after;
    bool left = false;
    int width = 0;
    int precision = -1;
    QChar kind;
};

// Only the literal parts pass through here, so "%%" there becomes one percent sign.
QString percents(QString s)
{
    return s.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

// "%13.2N" gives width 13, precision 2 and kind N with empty literals; "%5.0F%%" gives width 5,
// precision 0, kind F and after "%".
Pattern parse(const QString& pattern)
{
    Pattern out;
    int i = 0;
    // The conversion is the first "%" not doubled.
    while (i < pattern.size()) {
        if (pattern[i] == QLatin1Char('%') && i + 1 < pattern.size() &&
            pattern[i + 1] == QLatin1Char('%'))
            i += 2;
        else if (pattern[i] == QLatin1Char('%'))
            break;
        else
            ++i;
    }
    out.before = percents(pattern.left(i));
    ++i;
    if (i < pattern.size() && pattern[i] == QLatin1Char('-')) {
        out.left = true;
        ++i;
    }
    while (i < pattern.size() && pattern[i].isDigit())
        out.width = out.width * 10 + pattern[i++].digitValue();
    if (i < pattern.size() && pattern[i] == QLatin1Char('.')) {
        ++i;
        out.precision = 0;
        while (i < pattern.size() && pattern[i].isDigit())
            out.precision = out.precision * 10 + pattern[i++].digitValue();
    }
    if (i < pattern.size())
        out.kind = pattern[i++].toUpper();
    out.after = percents(pattern.mid(i));
    return out;
}

QString padded(const Pattern& s, const QString& body)
{
    // Justifying without truncation leaves a body wider than the width whole.
    const QString cell = s.left ? body.leftJustified(s.width) : body.rightJustified(s.width);
    return s.before + cell + s.after;
}

} // namespace

QString ReportFormat::number(const QString& pattern, Decimal value)
{
    const Pattern s = parse(pattern);
    QString body;
    if (s.kind == QLatin1Char('N')) {
        body = TurkishNumber::format(value, s.precision < 0 ? 2 : s.precision);
    } else if (s.kind == QLatin1Char('F')) {
        const int decimals = s.precision < 0 ? 2 : s.precision;
        const Decimal r = value.rounded(decimals);
        // A value that rounds to zero is written from a default Decimal instead of the rounded
        // one.
        body = (r.isZero() ? Decimal() : r).toString(decimals);
        body.replace(QLatin1Char('.'), QLatin1Char(','));
    } else if (s.kind == QLatin1Char('G')) {
        body = TurkishNumber::quantity(value);
        // G keeps the decimal comma but drops the dot grouping, so 1.234,5 prints as 1234,5.
        body.remove(QLatin1Char('.'));
    } else {
        // Any other letter, or none, formats the shortest quantity as text, so a precision there
        // cuts characters.
        return text(pattern, TurkishNumber::quantity(value));
    }
    return padded(s, body);
}

QString ReportFormat::text(const QString& pattern, const QString& value)
{
    const Pattern s = parse(pattern);
    return padded(s, s.precision < 0 ? value : value.left(s.precision));
}

} // namespace kavro
