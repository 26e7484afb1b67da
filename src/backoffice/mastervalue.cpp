/*
 * Converts between the text of a master-data file cell and the typed value of a column. `read`
 * trims the cell, dispatches on the column type and either sets a value or returns a refusal
 * message. `write` produces text that `read` accepts back: plain numbers, ISO dates, and times
 * with seconds only when they are not zero. `readNumber` takes the plain form when there is no
 * comma, treats a single thousands-style group as ambiguous, and otherwise defers to
 * `TurkishNumber`. Whole-number columns settle an ambiguous cell by its whole reading.
 */
#include "backoffice/mastervalue.h"

#include "data/turkishnumber.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <limits>

namespace kavro {

namespace {

// Happy-hour times live on the client's day zero.
const QDate kDayZero(1899, 12, 30);

// Formats are tried in order and the first valid date wins; the ISO form is the one `write`
// produces.
QDate readDate(const QString& text)
{
    for (const char* format : {"yyyy-MM-dd", "dd.MM.yyyy", "d.M.yyyy"}) {
        const QDate d = QDate::fromString(text, QString::fromLatin1(format));
        if (d.isValid())
            return d;
    }
    return {};
}

QTime readTime(const QString& text)
{
    for (const char* format : {"H:mm", "H:mm:ss"}) {
        const QTime t = QTime::fromString(text, QString::fromLatin1(format));
        if (t.isValid())
            return t;
    }
    return {};
}

QDateTime readDateTime(const QString& text)
{
    // The ISO "T" becomes a blank. Without a blank the text is a date at the start of its day;
    // with one, both the date and the time must be valid.
    const QString t = QString(text).replace(u'T', u' ');
    const qsizetype blank = t.indexOf(u' ');
    if (blank < 0) {
        const QDate d = readDate(t);
        return d.isValid() ? d.startOfDay() : QDateTime();
    }
    const QDate d = readDate(t.left(blank));
    const QTime time = readTime(t.mid(blank + 1).trimmed());
    return d.isValid() && time.isValid() ? QDateTime(d, time) : QDateTime();
}

// Counts the digits after the first point: "12.50" gives 2 and "12" gives 0.
int decimalsOf(const QString& plain)
{
    const qsizetype point = plain.indexOf(u'.');
    return point < 0 ? 0 : int(plain.size() - point - 1);
}

} // namespace

MasterValue::Number MasterValue::readNumber(const QString& text)
{
    Number n;
    const QString t = text.trimmed();
    // One point after one to three digits: a plain decimal or a Turkish
    // thousands group, and nothing tells which.
    static const QRegularExpression oneGroup(QStringLiteral("^[+-]?[0-9]{1,3}\\.[0-9]{3}$"));
    // The plain form is an optional sign, digits, and an optional point followed by digits:
    // "1500.50" matches, while "1.500" was already caught as ambiguous.
    static const QRegularExpression plain(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]+)?$"));
    if (!t.contains(u',')) {
        if (oneGroup.match(t).hasMatch()) {
            n.ambiguous = true;
            return n;
        }
        if (plain.match(t).hasMatch()) {
            // A leading "+" is removed before parsing. A fraction longer than the Decimal scale is
            // refused rather than rounded.
            const std::optional<Decimal> d = Decimal::parse(t.startsWith(u'+') ? t.mid(1) : t);
            n.ok = d.has_value() && decimalsOf(t) <= Decimal::kScale;
            if (n.ok)
                n.value = *d;
            return n;
        }
    }
    // The Turkish form, with its own judgement of "1,500" at two decimals;
    // a longer fraction that is no such case is read to the full scale.
    TurkishNumber::Reading r = TurkishNumber::read(t, 2);
    // A reading that is invalid at two decimals is tried again at the full scale, so a longer
    // fraction still gets a reading.
    if (r.verdict == TurkishNumber::Verdict::Invalid)
        r = TurkishNumber::read(t, Decimal::kScale);
    n.ok = r.ok();
    n.ambiguous = r.verdict == TurkishNumber::Verdict::Ambiguous;
    n.value = r.value;
    return n;
}

QString MasterValue::writeNumber(Decimal value)
{
    QString text = value.toShortString();
    // "1.125" would read as a thousands group; a trailing zero keeps it a
    // decimal.
    if (decimalsOf(text) == 3)
        text += u'0';
    return text;
}

MasterValue::Reading MasterValue::read(const QString& cell, const ColumnDef& column, bool timeOfDay)
{
    Reading r;
    const QString text = cell.trimmed();
    // Text columns keep the trimmed text, empty included. Over-long text is refused, yet the value
    // is still set.
    if (column.type == ColumnType::Text || column.type == ColumnType::LongText) {
        if (column.length > 0 && text.size() > column.length)
            r.refusal = QStringLiteral("%1 en fazla %2 karakter olabilir.")
                            .arg(column.name)
                            .arg(column.length);
        r.value = text;
        return r;
    }
    // An empty cell of any other type gives a null value and no refusal.
    if (text.isEmpty())
        return r;
    switch (column.type) {
    case ColumnType::Identity:
    case ColumnType::Integer:
    case ColumnType::SmallInt:
    case ColumnType::BigInt: {
        Number n = readNumber(text);
        if (n.ambiguous) {
            // "1.500" cannot be one and a half here: a whole number only
            // has the thousands reading.
            const TurkishNumber::Reading whole = TurkishNumber::read(text, 0);
            if (whole.ok()) {
                n.ok = true;
                n.ambiguous = false;
                n.value = whole.value;
            }
        }
        // The limit is 32767 for SmallInt and 2147483647 otherwise, compared with the absolute
        // value.
        const qint64 limit = column.type == ColumnType::SmallInt
                                 ? std::numeric_limits<qint16>::max()
                                 : std::numeric_limits<qint32>::max();
        // A value is whole when its units divide evenly by `kUnit`; "12,5" leaves a remainder and
        // is refused.
        if (n.ambiguous)
            r.refusal = QStringLiteral("%1 değeri iki türlü okunabilir: %2").arg(column.name, text);
        else if (!n.ok || n.value.units() % Decimal::kUnit != 0 ||
                 n.value.abs() > Decimal::fromInt(limit))
            r.refusal = QStringLiteral("%1 tam sayı olmalı: %2").arg(column.name, text);
        else
            r.value = qlonglong(n.value.units() / Decimal::kUnit);
        return r;
    }
    case ColumnType::Float: {
        const Number n = readNumber(text);
        if (n.ambiguous)
            r.refusal = QStringLiteral("%1 değeri iki türlü okunabilir: %2 (\"1.500,00\" ya da "
                                       "\"1500.00\" yazınız)")
                            .arg(column.name, text);
        else if (!n.ok)
            r.refusal = QStringLiteral("%1 sayı olmalı: %2").arg(column.name, text);
        else
            r.value = n.value.toDouble();
        return r;
    }
    case ColumnType::Date: {
        const QDate d = readDate(text);
        if (!d.isValid())
            r.refusal = QStringLiteral("%1 tarih olmalı (GG.AA.YYYY): %2").arg(column.name, text);
        else
            r.value = d;
        return r;
    }
    case ColumnType::DateTime: {
        // "14:30" reads directly. If the cell is instead a full date and time, only its time is
        // kept. Either way the time is stored on `kDayZero`.
        if (timeOfDay) {
            QTime t = readTime(text);
            if (!t.isValid())
                t = readDateTime(text).time();
            if (!t.isValid())
                r.refusal = QStringLiteral("%1 saat olmalı (SS:DD): %2").arg(column.name, text);
            else
                r.value = QDateTime(kDayZero, t);
            return r;
        }
        const QDateTime dt = readDateTime(text);
        if (!dt.isValid())
            r.refusal = QStringLiteral("%1 tarih ve saat olmalı: %2").arg(column.name, text);
        else
            r.value = dt;
        return r;
    }
    case ColumnType::Blob:
    case ColumnType::Text:
    case ColumnType::LongText:
        break;
    }
    // Reached only by Blob columns, because text columns returned earlier.
    r.refusal = QStringLiteral("%1 dosyadan okunamaz.").arg(column.name);
    return r;
}

QString MasterValue::write(const QVariant& value, const ColumnDef& column, bool timeOfDay)
{
    // A missing value becomes an empty cell, which `read` turns back into null for non-text
    // columns.
    if (!value.isValid() || value.isNull())
        return {};
    switch (column.type) {
    case ColumnType::Identity:
    case ColumnType::Integer:
    case ColumnType::SmallInt:
    case ColumnType::BigInt:
        return QString::number(value.toLongLong());
    case ColumnType::Float:
        // Going through Decimal lets `writeNumber` avoid the three-decimal form that `read` would
        // refuse.
        return writeNumber(Decimal::fromDouble(value.toDouble()));
    case ColumnType::Date:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case ColumnType::DateTime: {
        const QDateTime dt = value.toDateTime();
        // Seconds are written only when they are not zero, and both forms are ones `readTime`
        // accepts.
        if (timeOfDay)
            return dt.time().toString(dt.time().second() ? QStringLiteral("HH:mm:ss")
                                                         : QStringLiteral("HH:mm"));
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case ColumnType::Blob:
        return {};
    case ColumnType::Text:
    case ColumnType::LongText:
        break;
    }
    return value.toString();
}

} // namespace kavro
