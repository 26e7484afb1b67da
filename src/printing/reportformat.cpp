#include "reportformat.h"

#include "data/turkishnumber.h"

namespace kavro {

namespace {

struct Spec
{
    QString before;
    QString after;
    bool left = false;
    int width = 0;
    int precision = -1;
    QChar kind;
};

QString percents(QString s)
{
    return s.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

Spec parse(const QString& spec)
{
    Spec out;
    int i = 0;
    // The conversion is the first "%" not doubled.
    while (i < spec.size()) {
        if (spec[i] == QLatin1Char('%') && i + 1 < spec.size() && spec[i + 1] == QLatin1Char('%'))
            i += 2;
        else if (spec[i] == QLatin1Char('%'))
            break;
        else
            ++i;
    }
    out.before = percents(spec.left(i));
    ++i;
    if (i < spec.size() && spec[i] == QLatin1Char('-')) {
        out.left = true;
        ++i;
    }
    while (i < spec.size() && spec[i].isDigit())
        out.width = out.width * 10 + spec[i++].digitValue();
    if (i < spec.size() && spec[i] == QLatin1Char('.')) {
        ++i;
        out.precision = 0;
        while (i < spec.size() && spec[i].isDigit())
            out.precision = out.precision * 10 + spec[i++].digitValue();
    }
    if (i < spec.size())
        out.kind = spec[i++].toUpper();
    out.after = percents(spec.mid(i));
    return out;
}

QString padded(const Spec& s, const QString& body)
{
    const QString cell = s.left ? body.leftJustified(s.width) : body.rightJustified(s.width);
    return s.before + cell + s.after;
}

} // namespace

QString ReportFormat::number(const QString& spec, Decimal value)
{
    const Spec s = parse(spec);
    QString body;
    if (s.kind == QLatin1Char('N')) {
        body = TurkishNumber::format(value, s.precision < 0 ? 2 : s.precision);
    } else if (s.kind == QLatin1Char('F')) {
        const int decimals = s.precision < 0 ? 2 : s.precision;
        const Decimal r = value.rounded(decimals);
        body = (r.isZero() ? Decimal() : r).toString(decimals);
        body.replace(QLatin1Char('.'), QLatin1Char(','));
    } else if (s.kind == QLatin1Char('G')) {
        body = TurkishNumber::quantity(value);
        body.remove(QLatin1Char('.'));
    } else {
        return text(spec, TurkishNumber::quantity(value));
    }
    return padded(s, body);
}

QString ReportFormat::text(const QString& spec, const QString& value)
{
    const Spec s = parse(spec);
    return padded(s, s.precision < 0 ? value : value.left(s.precision));
}

} // namespace kavro
