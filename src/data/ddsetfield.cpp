/*
 * Converts values between three forms, keyed by a column's ColumnType: what a database engine
 * returns, what code or a grid supplies, and the text shown to users. columnTypeFromDeclared and
 * columnTypeFromMeta decide the kind. normalizedValue brings engine values to one C++ type per
 * kind without ever throwing. coercedValue checks incoming values and throws DbError through
 * refuse when they do not fit. valueText gives display text, and sameValue compares values through
 * that same text, so display and equality agree. The anonymous date helpers parse day-first dotted
 * forms and ISO forms and serve both conversion paths.
 */
#include "data/ddsetfield.h"

#include "data/dberror.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QStringList>

namespace kavro {

namespace {

// Identity counts as an integer here, unlike in isPlainInteger below.
bool isIntegerType(ColumnType t)
{
    return t == ColumnType::Identity || t == ColumnType::Integer || t == ColumnType::SmallInt ||
           t == ColumnType::BigInt;
}

QDate parseDate(const QString& text)
{
    const QString s = text.trimmed();
    // Each format is tried on the first ten characters only, so a trailing time part is ignored
    // and a dotted date followed by a time still yields its date; dotted day-first forms are tried
    // before ISO.
    for (const char* format : {"dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(s.left(10), QString::fromLatin1(format));
        if (d.isValid())
            return d;
    }
    // Tried on the whole trimmed text; when nothing matches the result is an invalid QDate, which
    // callers test with isValid.
    return QDate::fromString(s, QStringLiteral("d.M.yyyy"));
}

QDateTime parseDateTime(const QString& text)
{
    QString s = text.trimmed();
    // Formats with seconds come before those without, and padded before unpadded; the whole
    // trimmed text must match one of them.
    for (const char* format : {"dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm", "d.M.yyyy H:mm:ss",
                               "d.M.yyyy H:mm", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm"}) {
        const QDateTime dt = QDateTime::fromString(s, QString::fromLatin1(format));
        if (dt.isValid())
            return dt;
    }
    // replace changes s in place, turning a space-separated ISO value into the T form that
    // ISODateWithMs expects, which also admits milliseconds and a zone.
    const QDateTime iso =
        QDateTime::fromString(s.replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODateWithMs);
    if (iso.isValid())
        return QDateTime(iso.date(), iso.time());
    // Uses the untouched text, since s now holds T in place of spaces; a date with no time becomes
    // the start of that day.
    const QDate d = parseDate(text);
    return d.isValid() ? d.startOfDay() : QDateTime();
}

// The thrown DbError carries the offending text and the name of the expected kind.
[[noreturn]] void refuse(const QString& text, const QString& what)
{
    throw DbError(QStringLiteral("'%1' geçerli bir %2 değil.").arg(text, what));
}

} // namespace

bool DDSetField::isNumeric() const
{
    return isIntegerType(type) || type == ColumnType::Float;
}

bool DDSetField::isPlainInteger() const
{
    return type == ColumnType::Integer || type == ColumnType::SmallInt ||
           type == ColumnType::BigInt;
}

// Length is kept only for Text and is 0 for every other kind. Examples: VARCHAR(50) gives Text and
// 50, NUMERIC(10,2) reads 10 and then clears it as Float, TIME gives Text and 8, and VARCHAR with
// no length gives LongText.
void columnTypeFromDeclared(const QString& declared, ColumnType* type, int* length)
{
    const QString t = declared.trimmed().toUpper();
    // The base is everything before the first parenthesis, so DOUBLE PRECISION and CHARACTER
    // VARYING keep their inner spaces.
    const QString base = t.section(QLatin1Char('('), 0, 0).trimmed();
    *length = 0;
    // Only the first number inside the parentheses counts, so a precision,scale pair yields its
    // precision.
    if (const int open = t.indexOf(QLatin1Char('(')); open >= 0) {
        const int close = t.indexOf(QLatin1Char(')'), open);
        *length = t.mid(open + 1, close - open - 1).section(QLatin1Char(','), 0, 0).toInt();
    }
    static const QStringList bigInts = {QStringLiteral("BIGINT"), QStringLiteral("INT8")};
    static const QStringList smallInts = {QStringLiteral("SMALLINT"), QStringLiteral("INT2"),
                                          QStringLiteral("TINYINT"),  QStringLiteral("BOOLEAN"),
                                          QStringLiteral("BOOL"),     QStringLiteral("BIT")};
    static const QStringList ints = {QStringLiteral("INTEGER"), QStringLiteral("INT"),
                                     QStringLiteral("INT4"), QStringLiteral("MEDIUMINT")};
    static const QStringList floats = {
        QStringLiteral("REAL"),    QStringLiteral("FLOAT"),
        QStringLiteral("DOUBLE"),  QStringLiteral("DOUBLE PRECISION"),
        QStringLiteral("NUMERIC"), QStringLiteral("DECIMAL"),
        QStringLiteral("MONEY"),   QStringLiteral("FLOAT8"),
        QStringLiteral("FLOAT4")};
    static const QStringList blobs = {QStringLiteral("BLOB"), QStringLiteral("BYTEA"),
                                      QStringLiteral("IMAGE"), QStringLiteral("VARBINARY"),
                                      QStringLiteral("BINARY")};
    // Each list is matched against the exact base word; BOOLEAN, BOOL and BIT are stored as
    // SmallInt. TIMESTAMP is tested before TIME, because TIME would also match it by prefix.
    if (bigInts.contains(base))
        *type = ColumnType::BigInt;
    else if (smallInts.contains(base))
        *type = ColumnType::SmallInt;
    else if (ints.contains(base))
        *type = ColumnType::Integer;
    else if (floats.contains(base))
        *type = ColumnType::Float;
    else if (blobs.contains(base))
        *type = ColumnType::Blob;
    else if (base == QLatin1String("DATE"))
        *type = ColumnType::Date;
    else if (base == QLatin1String("DATETIME") || base.startsWith(QLatin1String("TIMESTAMP")))
        *type = ColumnType::DateTime;
    else if (base.startsWith(QLatin1String("TIME"))) {
        *type = ColumnType::Text;
        *length = 8;
    } else if (*length > 0 && base.contains(QLatin1String("CHAR")))
        *type = ColumnType::Text;
    else
        *type = ColumnType::LongText;
    // A CHAR type without a length has already fallen to LongText above; this clears the length
    // parsed for numeric and other kinds.
    if (*type != ColumnType::Text)
        *length = 0;
}

// Bool maps to Integer, and anything unlisted, strings included, maps to LongText.
ColumnType columnTypeFromMeta(QMetaType meta)
{
    switch (meta.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return ColumnType::Integer;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return ColumnType::BigInt;
    case QMetaType::Double:
    case QMetaType::Float:
        return ColumnType::Float;
    case QMetaType::QDate:
        return ColumnType::Date;
    case QMetaType::QDateTime:
        return ColumnType::DateTime;
    case QMetaType::QByteArray:
        return ColumnType::Blob;
    default:
        return ColumnType::LongText;
    }
}

// A numeric value that cannot be converted is returned unchanged, while unparsable text for Date
// or DateTime becomes an invalid date.
QVariant normalizedValue(const QVariant& value, ColumnType type)
{
    // Null and invalid variants both become an invalid QVariant, the single null form used
    // throughout.
    if (!value.isValid() || value.isNull())
        return {};
    bool ok = false;
    switch (type) {
    case ColumnType::Identity:
    case ColumnType::Integer:
    case ColumnType::SmallInt:
    case ColumnType::BigInt: {
        const qlonglong n = value.toLongLong(&ok);
        if (ok)
            return n;
        // Text such as 12.5 fails toLongLong, parses as a double and is truncated toward zero to
        // 12.
        const double d = value.toDouble(&ok);
        return ok ? QVariant(qlonglong(d)) : value;
    }
    case ColumnType::Float: {
        const double d = value.toDouble(&ok);
        return ok ? QVariant(d) : value;
    }
    case ColumnType::Date:
        if (value.metaType().id() == QMetaType::QDate)
            return value;
        if (value.metaType().id() == QMetaType::QDateTime)
            return value.toDateTime().date();
        // Engine text is read as ISO year-month-day from its first ten characters, so a timestamp
        // string yields its date.
        return QDate::fromString(value.toString().left(10), QStringLiteral("yyyy-MM-dd"));
    case ColumnType::DateTime:
        if (value.metaType().id() == QMetaType::QDateTime)
            return value;
        if (value.metaType().id() == QMetaType::QDate)
            return value.toDate().startOfDay();
        return parseDateTime(value.toString());
    case ColumnType::Blob:
        return value.toByteArray();
    case ColumnType::Text:
    case ColumnType::LongText:
        return value.toString();
    }
    return value;
}

// Unlike normalizedValue, this refuses what it cannot convert, and for Text it enforces the
// field's length.
QVariant coercedValue(const QVariant& value, const DDSetField& field)
{
    if (!value.isValid() || value.isNull())
        return {};
    // Only real strings are trimmed and parsed by hand; other variant types use QVariant's own
    // conversions.
    const bool isText = value.metaType().id() == QMetaType::QString;
    const QString text = isText ? value.toString() : QString();
    const ColumnType type = field.type;
    // Blank text for a non-text kind means null, so clearing a cell empties it instead of failing;
    // for Text and LongText, blank text is kept as it is.
    if (isText && text.trimmed().isEmpty() && type != ColumnType::Text &&
        type != ColumnType::LongText)
        return {};
    bool ok = false;
    switch (type) {
    case ColumnType::Identity:
    case ColumnType::Integer:
    case ColumnType::SmallInt:
    case ColumnType::BigInt: {
        // A string such as 12.5 or 1e3 is refused here rather than truncated.
        const qlonglong n = isText ? text.trimmed().toLongLong(&ok) : value.toLongLong(&ok);
        if (!ok)
            refuse(value.toString(), QStringLiteral("tam sayı"));
        return n;
    }
    case ColumnType::Float: {
        // A decimal comma is turned into a point before parsing with the C locale: 3,5 gives 3.5,
        // but 1.234,5 becomes 1.234.5 and is refused.
        const double d = isText
                             ? QLocale::c().toDouble(
                                   text.trimmed().replace(QLatin1Char(','), QLatin1Char('.')), &ok)
                             : value.toDouble(&ok);
        if (!ok)
            refuse(value.toString(), QStringLiteral("sayı"));
        return d;
    }
    case ColumnType::Date: {
        QDate d;
        if (value.metaType().id() == QMetaType::QDate)
            d = value.toDate();
        else if (value.metaType().id() == QMetaType::QDateTime)
            d = value.toDateTime().date();
        else
            d = parseDate(value.toString());
        if (!d.isValid())
            refuse(value.toString(), QStringLiteral("tarih"));
        return d;
    }
    case ColumnType::DateTime: {
        QDateTime dt;
        if (value.metaType().id() == QMetaType::QDateTime)
            dt = value.toDateTime();
        else if (value.metaType().id() == QMetaType::QDate)
            dt = value.toDate().startOfDay();
        else
            dt = parseDateTime(value.toString());
        if (!dt.isValid())
            refuse(value.toString(), QStringLiteral("tarih"));
        return dt;
    }
    case ColumnType::Text: {
        // The length is counted in QString units; a field length of 0 means no limit.
        const QString s = value.toString();
        // A longer text would be cut on one engine and refused on the other.
        if (field.length > 0 && s.size() > field.length)
            throw DbError(QStringLiteral("%1 alanı en fazla %2 karakter alabilir.")
                              .arg(field.label())
                              .arg(field.length));
        return s;
    }
    case ColumnType::LongText:
        return value.toString();
    case ColumnType::Blob:
        return value.toByteArray();
    }
    return value;
}

// Floats are written in shortest fixed notation with a point, so 2.50 becomes 2.5. Dates are
// day-first with dots, date-times include seconds and blobs show a placeholder. A value whose
// variant type does not fit its kind falls through to plain toString.
QString valueText(const QVariant& value, ColumnType type)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (type) {
    case ColumnType::Float: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (ok)
            return QLocale::c().toString(d, 'f', QLocale::FloatingPointShortest);
        break;
    }
    case ColumnType::Date:
        if (value.metaType().id() == QMetaType::QDate ||
            value.metaType().id() == QMetaType::QDateTime)
            return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        break;
    case ColumnType::DateTime:
        if (value.metaType().id() == QMetaType::QDateTime)
            return value.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        break;
    case ColumnType::Blob:
        return QStringLiteral("(BLOB)");
    default:
        break;
    }
    // Bools print as True or False rather than QVariant's lower-case text.
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value.toString();
}

// Two nulls are equal, and a null never equals a value. Blobs compare byte for byte; other kinds
// compare by valueText, so the integer 5 matches the string 5, and 2.5 matches 2.50 for a Float
// field.
bool sameValue(const QVariant& a, const QVariant& b, ColumnType type)
{
    const bool aNull = !a.isValid() || a.isNull();
    const bool bNull = !b.isValid() || b.isNull();
    if (aNull || bNull)
        return aNull == bNull;
    if (type == ColumnType::Blob)
        return a.toByteArray() == b.toByteArray();
    return valueText(a, type) == valueText(b, type);
}

// Matching is on upper-cased substrings, so SIFRE_HASH or USERPWD count. PIN is matched only as
// the whole name, so a name merely containing those letters, such as OPINION, does not.
bool isSecretColumn(const QString& name)
{
    static const QStringList marks = {QStringLiteral("SIFRE"),    QStringLiteral("PAROLA"),
                                      QStringLiteral("PASSWORD"), QStringLiteral("PASSWD"),
                                      QStringLiteral("PSWD"),     QStringLiteral("PWD"),
                                      QStringLiteral("HASH"),     QStringLiteral("KEYPAD"),
                                      QStringLiteral("PINKOD"),   QStringLiteral("PINCODE")};
    const QString n = name.toUpper();
    if (n == QLatin1String("PIN"))
        return true;
    for (const QString& m : marks) {
        if (n.contains(m))
            return true;
    }
    return false;
}

bool isPlainIdentifier(const QString& name)
{
    // QChar::isLetter accepts any Unicode letter, so non-ASCII letters pass; a leading digit or an
    // empty name fails.
    if (name.isEmpty() || !(name[0].isLetter() || name[0] == QLatin1Char('_')))
        return false;
    for (const QChar c : name) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')))
            return false;
    }
    return true;
}

} // namespace kavro
