/*
 * Implements the text rules that template filling uses. number rounds through fixedText: Decimal
 * below 9e12 and within its scale, printf otherwise. It then strips the sign, groups the whole
 * part in threes with "." and joins the fraction with ",". aligned cuts the value, blanks control
 * characters and printer-code markers through printable, pads to the width and blanks brackets.
 * valueText picks a format by the variant's type and also turns ISO date text into the same
 * formats through isoDateTime.
 */
#include "printing/templateformat.h"

#include "data/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include <cmath>
#include <cstdio>

namespace kavro::templateformat {

namespace {

// Example: "1234567" has n = 7, so dots go before i = 1 (6 left) and i = 4 (3 left), giving
// "1.234.567".
QString groupThousands(const QString& digits)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char('.');
        out += digits.at(i);
    }
    return out;
}

// Money columns are floating point: a stored 2.675 means 2.675, so rounding
// works on the value taken to the nearest millionth, not on its binary twin.
QString fixedText(double value, int decimals)
{
    // Outside this range, or with more decimals than Decimal::kScale, printf's %f rounds the
    // binary value instead.
    if (std::fabs(value) < 9.0e12) {
        const Decimal d = Decimal::fromDouble(value);
        if (decimals <= Decimal::kScale)
            return d.toString(decimals);
    }
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return QString::fromLatin1(buffer);
}

} // namespace

QString number(double value, int decimals)
{
    // NaN and infinities print as zero. The decimals are clamped to 0..9, so printf's output stays
    // short.
    if (!std::isfinite(value))
        value = 0;
    decimals = qBound(0, decimals, 9);
    QString text = fixedText(value, decimals);
    // Example: -1234.5 with 2 decimals gives "-1234.50". The sign is taken off, the whole part
    // "1234" becomes "1.234" and the fraction "50" follows, so the result is "-1.234,50".
    bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    // "-0,00" reads as a debt where there is none.
    if (negative && !text.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        negative = false;
    QString out = negative ? QStringLiteral("-") : QString();
    out += groupThousands(whole);
    // With 0 decimals no comma is written and the fraction is dropped.
    if (decimals > 0)
        out += QLatin1Char(',') + fraction;
    return out;
}

QString shortest(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Zero is handled on its own, so a negative zero prints as "0" and not "-0".
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

bool readNumber(const QString& text, double* value)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    // Both "2,5" and "2.5" read as 2.5. Text with both signs, such as "1.234,5", becomes "1.234.5"
    // and fails, and then *value is left untouched.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

QString printable(QString value)
{
    for (QChar& c : value) {
        const char16_t u = c.unicode();
        // Blanks characters below 0x20, DEL, and the U+F700 to U+F7FF printer-code markers. The
        // length never changes, so the width counted in aligned still holds.
        if (u < 0x20 || u == 0x7F || (u >= 0xF700 && u <= 0xF7FF))
            c = QLatin1Char(' ');
    }
    return value;
}

QString aligned(const QString& value, int width, Align align)
{
    if (width <= 0)
        return {};
    // For Centre, the odd blank goes to the left. For example, "ABC" in width 6 gives two blanks
    // in front and one behind: "  ABC ".
    QString v = printable(value.left(width));
    const qsizetype length = v.size();
    if (align == Align::Right)
        v = QString(width - length, QLatin1Char(' ')) + v;
    else if (align == Align::Centre)
        v = QString((width - length + 1) / 2, QLatin1Char(' ')) + v;
    if (v.size() < width)
        v += QString(width - v.size(), QLatin1Char(' '));
    // fillPlainLine searches again from the start of the line after each replacement, so the
    // filled text must hold no brackets.
    v.replace(QLatin1Char('['), QLatin1Char(' '));
    v.replace(QLatin1Char(']'), QLatin1Char(' '));
    return v;
}

QString shortDate(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString longTime(const QTime& time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}

namespace {

QDateTime isoDateTime(const QString& text)
{
    // Accepts "yyyy-MM-dd", optionally followed by "T" or a blank and "HH:mm" or "HH:mm:ss". A
    // fractional second is matched but dropped.
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})(?:[T ](\\d{2}:\\d{2}(?::\\d{2})?)(?:\\.\\d+)?)?$"));
    const QRegularExpressionMatch m = iso.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    const QDate date = QDate::fromString(m.captured(1), Qt::ISODate);
    if (!date.isValid())
        return {};
    QTime time(0, 0);
    if (m.hasCaptured(2) && !m.captured(2).isEmpty())
        time = QTime::fromString(m.captured(2), m.captured(2).size() == 5
                                                    ? QStringLiteral("HH:mm")
                                                    : QStringLiteral("HH:mm:ss"));
    return time.isValid() ? QDateTime(date, time) : QDateTime();
}

QString dateTimeText(const QDateTime& dt)
{
    // A date-time at exactly midnight prints as a date alone, like a QDate.
    if (dt.time() == QTime(0, 0))
        return shortDate(dt.date());
    return shortDate(dt.date()) + QLatin1Char(' ') + longTime(dt.time());
}

} // namespace

QString valueText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return shortDate(value.toDate());
    case QMetaType::QTime:
        return longTime(value.toTime());
    case QMetaType::QDateTime:
        return dateTimeText(value.toDateTime());
    case QMetaType::Double:
    case QMetaType::Float:
        return shortest(value.toDouble());
    case QMetaType::Bool:
        // Printed in English whatever languageCode says.
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QString: {
        const QString text = value.toString();
        // SQLite hands dates over as ISO text; show them as the other engine does.
        if (text.size() >= 10 && text.size() <= 26 && text.at(4) == QLatin1Char('-')) {
            const QDateTime dt = isoDateTime(text);
            if (dt.isValid())
                return dateTimeText(dt);
        }
        return text;
    }
    default:
        return value.toString();
    }
}

QString hourMinute(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().time().toString(QStringLiteral("HH:mm"));
    if (value.metaType().id() == QMetaType::QTime)
        return value.toTime().toString(QStringLiteral("HH:mm"));
    // For text, the two characters before the first colon and three from it are taken. "12:34:56"
    // gives "12:34", while "9:30" has its colon at index 1 and gives nothing.
    const QString text = value.toString();
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon >= 2)
        return text.mid(colon - 2, 5);
    return {};
}

} // namespace kavro::templateformat
