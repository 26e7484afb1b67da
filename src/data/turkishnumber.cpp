/*
 * Reads and writes decimal numbers in the Turkish convention. read splits the text at its single
 * comma and checks the whole part for dot-grouped thousands and the fraction for length. It
 * returns Ambiguous for forms another convention would read differently. format and quantity take
 * Decimal's plain "-1234.5" text and regroup it with dots and a comma.
 */
#include "data/turkishnumber.h"

#include <QRegularExpression>

namespace kavro {

namespace {

bool digitsOnly(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

// "1.234.567": one to three digits, then groups of exactly three.
bool groupedThousands(const QString& text)
{
    static const QRegularExpression grouped(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{3})+$"));
    return grouped.match(text).hasMatch();
}

} // namespace

TurkishNumber::Reading TurkishNumber::read(const QString& text, int decimals)
{
    Reading r;
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.startsWith(u'-');
        t.remove(0, 1);
    }
    const qsizetype comma = t.indexOf(u',');
    if (comma != t.lastIndexOf(u','))
        return r; // "1,2,3"
    QString whole = comma < 0 ? t : t.left(comma);
    const QString fraction = comma < 0 ? QString() : t.mid(comma + 1);

    if (whole.contains(u'.')) {
        // "12.5" has one dot between digits, so it is Ambiguous; "1.2.3" has two dots and is
        // Invalid; "1.200" passes and loses its dot below.
        if (!groupedThousands(whole)) {
            // "12.5" or "1234.56": a decimal point of the other convention,
            // or a slip of the finger; either way not ours to guess.
            r.verdict =
                comma < 0 && digitsOnly(QString(whole).remove(u'.')) && whole.count(u'.') == 1
                    ? Verdict::Ambiguous
                    : Verdict::Invalid;
            return r;
        }
        whole.remove(u'.');
    } else if (!whole.isEmpty() && !digitsOnly(whole)) {
        return r;
    }
    if (comma >= 0) {
        if (!digitsOnly(fraction) || whole.isEmpty())
            return r;
        // With decimals 2, "1,500" is Ambiguous, but "1.000,500" is Invalid because its dotted
        // whole part can only be Turkish. With decimals 3, "1,500" reads as 1.5.
        if (fraction.size() > decimals) {
            // "1,500" is one and a half here, fifteen hundred elsewhere.
            r.verdict = fraction.size() == 3 && !t.left(comma).contains(u'.') ? Verdict::Ambiguous
                                                                              : Verdict::Invalid;
            return r;
        }
    }
    // Catches an empty whole part without a comma, such as "" or a lone "-".
    if (!digitsOnly(whole))
        return r;
    const std::optional<Decimal> value =
        Decimal::parse(fraction.isEmpty() ? whole : whole + u'.' + fraction);
    if (!value)
        return r;
    r.verdict = Verdict::Number;
    // The sign was stripped before the checks, so Decimal::parse only sees digits and at most one
    // point.
    r.value = negative ? -*value : *value;
    return r;
}

namespace {

// "1234567" -> "1.234.567"
QString grouped(const QString& digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A dot goes before each position with a multiple of three digits left: for "1234567" (n =
        // 7), before indexes 1 and 4.
        if (i > 0 && (n - i) % 3 == 0)
            out += u'.';
        out += digits.at(i);
    }
    return out;
}

QString turkish(const QString& plain)
{
    // Decimal writes "-1234.5": sign, whole part, point, decimals.
    const bool negative = plain.startsWith(u'-');
    const QString body = negative ? plain.mid(1) : plain;
    const qsizetype point = body.indexOf(u'.');
    const QString whole = point < 0 ? body : body.left(point);
    // "-1234.5" becomes "-1.234,5": only the whole part is grouped, and the decimals follow the
    // comma unchanged.
    QString out = grouped(whole);
    if (point >= 0)
        out += u',' + body.mid(point + 1);
    return negative ? u'-' + out : out;
}

} // namespace

QString TurkishNumber::format(Decimal value, int decimals)
{
    const Decimal r = value.rounded(decimals);
    // Never "-0,00".
    return turkish((r.isZero() ? Decimal() : r).toString(decimals));
}

QString TurkishNumber::quantity(Decimal value)
{
    // The decimals are whatever Decimal's short form keeps; only the separators change.
    return turkish(value.toShortString());
}

} // namespace kavro
