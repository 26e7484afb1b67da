/*
 * Builds SQL conditions with bound values from what a person sets in a list: the filter row, the
 * grid's nested filter groups, a date range and a tab caption. The public entry points look up
 * columns in m_columns and call compare(). It either works on the column itself or wraps a lookup
 * column's condition in a "key IN (SELECT ...)" subquery. compareOn() turns entries into typed
 * values with typedValue() and picks the SQL shape from the operator and the value kind. A bad
 * entry comes back as an Outcome with a refusal text, while a column or table name that is not a
 * plain identifier makes columnSql() throw UserRefusal.
 */
#include "forms/listfilter.h"

#include "data/ddsetfield.h"
#include "data/sqldialect.h"
#include "data/turkishnumber.h"
#include "data/userrefusal.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QTime>

namespace kavro {

namespace {

// A typed value brought to its column's kind. Dates without a time stand
// for the whole day; a time without a date compares the time of day.
struct Typed
{
    // Plain values are compared as they are; a Day becomes the span from its midnight to the next;
    // a TimeOfDay is compared against the dialect's time-of-day text of the column.
    enum Kind { Plain, Day, TimeOfDay };
    QVariant value;
    Kind kind = Plain;
};

// Refusal texts; %1 is the column's label (its name for kRefuseColumn), %2 the entry as the person
// typed it.
const QString kRefuseNumber = QStringLiteral("%1 Alanı İçin Geçerli Bir Sayı Giriniz : %2");
const QString kRefuseDate = QStringLiteral("%1 : Tarihi Lütfen Tam Giriniz ! (%2)");
const QString kRefuseBoolean = QStringLiteral("%1 Alanı İçin Evet veya Hayır Giriniz : %2");
const QString kRefuseColumn = QStringLiteral("%1 Alanına Göre Süzme Yapılamaz");
const QString kRefuseOperator = QStringLiteral("%1 Alanında Bu Karşılaştırma Yapılamaz");

QDate readDate(const QString& text)
{
    // Formats are tried in order and the first valid reading wins, so "d.M.yyyy" takes precedence
    // over the two-digit year.
    static const char* formats[] = {"d.M.yyyy", "d.M.yy", "yyyy-MM-dd", "d/M/yyyy", "d-M-yyyy"};
    for (const char* f : formats) {
        QDate d = QDate::fromString(text, QString::fromLatin1(f));
        if (d.isValid()) {
            // Only when the two-digit "d.M.yy" format matched are years read below 1950 moved a
            // century on; a year read as 1924 becomes 2024 while 1975 stays.
            if (d.year() < 1950 && QString::fromLatin1(f).endsWith(QLatin1String(".yy")))
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

QDateTime readDateTime(const QString& text)
{
    static const char* formats[] = {"d.M.yyyy H:mm", "d.M.yyyy H:mm:ss", "yyyy-MM-dd H:mm",
                                    "yyyy-MM-dd H:mm:ss", "yyyy-MM-ddTH:mm:ss"};
    for (const char* f : formats) {
        const QDateTime dt = QDateTime::fromString(text, QString::fromLatin1(f));
        if (dt.isValid())
            return dt;
    }
    return {};
}

// Returns nullopt when the value does not fit `kind`; compareOn() turns that into the refusal text
// matching the kind. `hasTime` lets a date-time column accept a time of day whatever the entry's
// length.
std::optional<Typed> typedValue(const QVariant& raw, FieldKind kind, bool hasTime)
{
    const int type = raw.metaType().id();
    const bool isText = type == QMetaType::QString;
    const QString text = isText ? raw.toString().trimmed() : QString();
    switch (kind) {
    case FieldKind::Integer: {
        if (!isText) {
            bool ok = false;
            const double d = raw.toDouble(&ok);
            // A non-text number must be whole: 3.0 gives 3, while 3.5 is refused.
            if (!ok || d != double(qlonglong(d)))
                return std::nullopt;
            return Typed{qlonglong(d)};
        }
        // At most 18 digits, so the text always fits a qlonglong; "+42" gives 42, while "1.000" or
        // "4,5" is refused.
        static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]{1,18}$"));
        if (!integer.match(text).hasMatch())
            return std::nullopt;
        return Typed{text.toLongLong()};
    }
    case FieldKind::Number: {
        if (!isText) {
            bool ok = false;
            const double d = raw.toDouble(&ok);
            return ok ? std::optional<Typed>(Typed{d}) : std::nullopt;
        }
        QString t = text;
        // The sign is taken off before TurkishNumber::read() and put back on the double;
        // "-1.250,5" is read as 1.250,5 and then negated.
        const bool negative = t.startsWith(QLatin1Char('-'));
        if (negative || t.startsWith(QLatin1Char('+')))
            t = t.mid(1);
        const TurkishNumber::Reading r = TurkishNumber::read(t, 6);
        if (!r.ok())
            return std::nullopt;
        const double d = r.value.toDouble();
        return Typed{negative ? -d : d};
    }
    case FieldKind::Date:
    case FieldKind::DateTime: {
        if (type == QMetaType::QDate)
            return raw.toDate().isValid() ? std::optional<Typed>(Typed{raw.toDate(), Typed::Day})
                                          : std::nullopt;
        if (type == QMetaType::QDateTime) {
            const QDateTime dt = raw.toDateTime();
            if (!dt.isValid())
                return std::nullopt;
            // On a Date column, and for any midnight value, only the date counts, so that value
            // matches the whole day.
            if (kind == FieldKind::Date || dt.time() == QTime(0, 0))
                return Typed{dt.date(), Typed::Day};
            return Typed{dt, Typed::Plain};
        }
        if (!isText)
            return std::nullopt;
        // A date is tried before a date-time, so "5.3.2024" under a date-time column still means
        // the whole day.
        if (const QDate d = readDate(text); d.isValid())
            return Typed{d, Typed::Day};
        if (kind == FieldKind::DateTime) {
            if (const QDateTime dt = readDateTime(text); dt.isValid())
                return Typed{dt, Typed::Plain};
            // A short entry under a date-time column is a time of day.
            if (hasTime || text.size() < 6) {
                // A time entry such as "9:30" (four characters) becomes a time of day; "H:mm" is
                // the only time format read here.
                const QTime t = QTime::fromString(text, QStringLiteral("H:mm"));
                if (t.isValid())
                    return Typed{t, Typed::TimeOfDay};
            }
        }
        return std::nullopt;
    }
    case FieldKind::Boolean: {
        if (type == QMetaType::Bool)
            return Typed{raw.toBool()};
        if (!isText) {
            bool ok = false;
            const int n = raw.toInt(&ok);
            return ok ? std::optional<Typed>(Typed{n != 0}) : std::nullopt;
        }
        const QString u = text.toUpper();
        // "-1" counts as yes because stored flags may hold -1 for true, as compareOn() notes.
        static const QStringList yes = {QStringLiteral("1"),    QStringLiteral("-1"),
                                        QStringLiteral("E"),    QStringLiteral("EVET"),
                                        QStringLiteral("TRUE"), QStringLiteral("DOĞRU")};
        static const QStringList no = {QStringLiteral("0"), QStringLiteral("H"),
                                       QStringLiteral("HAYIR"), QStringLiteral("FALSE"),
                                       QStringLiteral("YANLIŞ")};
        if (yes.contains(u))
            return Typed{true};
        if (no.contains(u))
            return Typed{false};
        return std::nullopt;
    }
    case FieldKind::Text:
        return Typed{isText ? raw.toString() : raw.toString()};
    // Other kinds have no typed form; compareOn() refuses them before this point, except for Blank
    // and NotBlank.
    case FieldKind::Other:
        return std::nullopt;
    }
    return std::nullopt;
}

QString sqlOperator(FilterOperator op)
{
    // Only the six ordering operators have an SQL symbol; the empty result is what isOrdering()
    // tests.
    switch (op) {
    case FilterOperator::Equal:
        return QStringLiteral("=");
    case FilterOperator::NotEqual:
        return QStringLiteral("<>");
    case FilterOperator::Less:
        return QStringLiteral("<");
    case FilterOperator::LessOrEqual:
        return QStringLiteral("<=");
    case FilterOperator::Greater:
        return QStringLiteral(">");
    case FilterOperator::GreaterOrEqual:
        return QStringLiteral(">=");
    default:
        return {};
    }
}

bool isOrdering(FilterOperator op)
{
    return !sqlOperator(op).isEmpty();
}

// The next minute as "HH:mm:ss" text; after 23:59 comes "24:00:00", which
// still sorts after every time of the day.
QString nextMinute(const QTime& t)
{
    // addSecs(60) would wrap 23:59 round to 00:00, which sorts before every time of day and would
    // make the upper bound empty.
    if (t.hour() == 23 && t.minute() == 59)
        return QStringLiteral("24:00:00");
    // The seconds are always written as 00 so the bound is the start of the next minute; 10:15
    // gives "10:16:00".
    return t.addSecs(60).toString(QStringLiteral("HH:mm:00"));
}

// The candidates of a text pattern are exact up to the first %: at every
// position of a letter the engines fold differently, the character there
// must be one of its forms. Past a % the positions are unknown, and such a
// letter matches any one character.
SqlCondition textMatch(const QString& col, const QString& text)
{
    const QString upper = QStringLiteral("UPPER(") + col + QLatin1Char(')');
    // The LIKE pattern is anchored at the start (no leading %), so a character's place in `text`
    // is also its place in the column, which the SUBSTR checks below rely on.
    SqlCondition c{upper + QStringLiteral(" LIKE ? ESCAPE '\\'"),
                   {ListFilter::likePattern(text, true)}};
    // Counts from 1, as SQL SUBSTR does.
    int position = 0;
    for (const QChar ch : text) {
        if (ch == QLatin1Char('%'))
            break;
        ++position;
        if (ch.unicode() < 0x80 && ch.toUpper() != QLatin1Char('I'))
            continue;
        QStringList forms;
        // Any I-like character (I, i and the dotted and dotless forms) accepts all three
        // upper-case-looking forms, because the engines fold them differently.
        if (ch.toUpper() == QLatin1Char('I') || ch == QChar(0x0130) || ch == QChar(0x0131))
            forms = {QStringLiteral("I"), QString(QChar(0x0130)), QString(QChar(0x0131))};
        else
            forms = {QString(ch.toLower()), QString(ch.toUpper())};
        forms.removeDuplicates();
        QStringList marks;
        for (const QString& f : forms) {
            marks << QStringLiteral("?");
            // The parameters are appended in the order of the "?" marks, after the LIKE pattern's
            // own parameter.
            c.params << f;
        }
        // For "şi" the pattern is "__%", followed by SUBSTR(...,1,1) IN (ş,Ş) and SUBSTR(...,2,1)
        // IN (I,İ,ı).
        c.sql += QStringLiteral(" AND SUBSTR(") + upper + QStringLiteral(", ") +
                 QString::number(position) + QStringLiteral(", 1) IN (") +
                 marks.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    return c;
}

} // namespace

// Only references are kept, so the columns and the dialect must outlive this filter.
ListFilter::ListFilter(const FormColumns& columns, const SqlDialect& dialect)
    : m_columns(columns)
    , m_dialect(dialect)
{
}

QPair<QString, QString> ListFilter::splitOperator(const QString& entry)
{
    const QString t = entry.trimmed();
    // Two-character operators are checked first; otherwise ">=5" would be read as ">" with the
    // value "=5".
    for (const char* two : {">=", "<=", "<>"}) {
        if (t.startsWith(QLatin1String(two)))
            return {QString::fromLatin1(two), t.mid(2).trimmed()};
    }
    for (const char* one : {"<", "=", ">"}) {
        if (t.startsWith(QLatin1String(one)))
            return {QString::fromLatin1(one), t.mid(1).trimmed()};
    }
    return {QString(), t};
}

QString ListFilter::likePattern(const QString& text, bool keepPercent)
{
    QString pattern;
    for (const QChar c : text) {
        // With `keepPercent` the person's % stays a wildcard; otherwise it is escaped to match a
        // literal %.
        if (c == QLatin1Char('%') && keepPercent)
            pattern += c;
        else if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            pattern += QLatin1Char('\\') + c;
        else if (c.unicode() < 0x80 && c.toUpper() != QLatin1Char('I'))
            pattern += c.toUpper();
        else
            pattern += QLatin1Char('_');
    }
    // A % is added unless the pattern already ends with an unescaped one; "ab" gives "AB%", and
    // "a%" without keepPercent gives "A\%%".
    if (!pattern.endsWith(QLatin1Char('%')) || pattern.endsWith(QLatin1String("\\%")))
        pattern += QLatin1Char('%');
    return pattern;
}

QString ListFilter::columnSql(const QString& name) const
{
    // This refuses by throwing rather than through an Outcome, so a bad name aborts every caller,
    // including lookup table and key names.
    if (!isPlainIdentifier(name))
        throw UserRefusal(kRefuseColumn.arg(name));
    return m_dialect.id(name.toUpper());
}

ListFilter::Outcome ListFilter::filterRow(const QList<QPair<QString, QString>>& entries) const
{
    QList<SqlCondition> parts;
    for (const auto& [name, text] : entries) {
        // Empty entries do not filter. A present entry on an unknown or hidden column refuses the
        // whole row.
        if (text.trimmed().isEmpty())
            continue;
        const FormColumn* column = m_columns.find(name);
        if (!column || column->hidden())
            return {{}, kRefuseColumn.arg(name)};
        Outcome o = entry(*column, text);
        if (!o.ok())
            return o;
        // An entry that is only an operator, such as ">=", gives an empty condition here.
        parts << o.condition;
    }
    return {SqlCondition::allOf(parts), {}};
}

ListFilter::Outcome ListFilter::entry(const FormColumn& column, const QString& text) const
{
    const auto [op, value] = splitOperator(text);
    // ">=" alone leaves nothing to compare, so the result is an empty condition with no refusal.
    if (value.isEmpty())
        return {};
    static const QHash<QString, FilterOperator> ops = {
        {QStringLiteral(">="), FilterOperator::GreaterOrEqual},
        {QStringLiteral("<="), FilterOperator::LessOrEqual},
        {QStringLiteral("<>"), FilterOperator::NotEqual},
        {QStringLiteral("<"), FilterOperator::Less},
        {QStringLiteral("="), FilterOperator::Equal},
        {QStringLiteral(">"), FilterOperator::Greater}};
    // Without an operator a text column lists the rows that begin with the
    // entry; with one it compares the whole text as typed.
    const FilterOperator f = op.isEmpty() ? FilterOperator::Equal : ops.value(op);
    // ops.value() always finds `op`, because splitOperator() returns only these six or an empty
    // text. "abc" is a prefix match, "=abc" the exact text.
    return compare(column, f, {value}, !op.isEmpty());
}

ListFilter::Outcome ListFilter::compare(const FormColumn& column, FilterOperator op,
                                        const QVariantList& values, bool exactText) const
{
    if (!column.lookup)
        return compareOn(columnSql(column.name), column.label(), column.kind, column.hoursMinutes,
                         op, values, exactText);
    const ListLookup& lk = *column.lookup;
    // The two key lists are paired by position to build a tuple comparison, so they must be
    // non-empty and the same length.
    if (lk.keyFields.isEmpty() || lk.keyFields.size() != lk.lookupKeyFields.size())
        throw UserRefusal(kRefuseColumn.arg(column.name));
    // The lookup's result field is compared inside the lookup's own table, using the lookup's kind
    // and never as a time column.
    Outcome inner = compareOn(columnSql(lk.resultField), column.label(), lk.resultKind, false, op,
                              values, exactText);
    // An empty inner condition yields no subquery at all, and a refusal is passed on unchanged.
    if (!inner.ok() || inner.condition.isEmpty())
        return inner;
    QStringList keys, lookupKeys;
    for (const QString& k : lk.keyFields)
        keys << columnSql(k);
    for (const QString& k : lk.lookupKeyFields)
        lookupKeys << columnSql(k);
    // With keys A,B and lookup keys X,Y in T this gives "(A,B) IN (SELECT X,Y FROM T WHERE ...)".
    const QString left = keys.size() == 1
                             ? keys[0]
                             : QLatin1Char('(') + keys.join(QLatin1Char(',')) + QLatin1Char(')');
    return {{left + QStringLiteral(" IN (SELECT ") + lookupKeys.join(QLatin1Char(',')) +
                 QStringLiteral(" FROM ") + columnSql(lk.table) + QStringLiteral(" WHERE ") +
                 inner.condition.sql + QLatin1Char(')'),
             inner.condition.params},
            {}};
}

ListFilter::Outcome ListFilter::compareOn(const QString& col, const QString& label, FieldKind kind,
                                          bool hasTime, FilterOperator op,
                                          const QVariantList& values, bool exactText) const
{
    const bool isText = kind == FieldKind::Text;
    // Blank and NotBlank are handled before the kind checks and need no values, so they work on
    // any column, Other included.
    if (op == FilterOperator::Blank || op == FilterOperator::NotBlank) {
        // An empty text is as blank to a person as a missing one.
        SqlCondition blank =
            isText
                ? SqlCondition{col + QStringLiteral(" IS NULL OR ") + col + QStringLiteral(" = ''"),
                               {}}
                : SqlCondition{col + QStringLiteral(" IS NULL"), {}};
        return {op == FilterOperator::Blank ? blank.bracketed() : blank.negated(), {}};
    }
    if (kind == FieldKind::Other)
        return {{}, kRefuseOperator.arg(label)};

    QList<Typed> typed;
    for (const QVariant& v : values) {
        // Null and whitespace-only values are skipped; if every value is skipped, the result is an
        // empty condition with no refusal.
        if (v.isNull() ||
            (v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty()))
            continue;
        const std::optional<Typed> t = typedValue(v, kind, hasTime);
        if (!t) {
            const QString shown = v.toString();
            if (kind == FieldKind::Date || kind == FieldKind::DateTime)
                return {{}, kRefuseDate.arg(label, shown)};
            if (kind == FieldKind::Boolean)
                return {{}, kRefuseBoolean.arg(label, shown)};
            // Integer and Number fall through to the number text; a Text value never fails
            // typedValue().
            return {{}, kRefuseNumber.arg(label, shown)};
        }
        typed << *t;
    }
    if (typed.isEmpty())
        return {};

    const Typed& first = typed.first();
    const QString falseValue = m_dialect.falseLiteral;

    if (kind == FieldKind::Boolean) {
        if (op != FilterOperator::Equal && op != FilterOperator::NotEqual)
            return {{}, kRefuseOperator.arg(label)};
        // Stored as 0/1 (older rows may hold -1 for true): anything but 0 is true.
        const bool wanted = first.value.toBool() == (op == FilterOperator::Equal);
        return {wanted ? SqlCondition{col + QStringLiteral(" <> ") + falseValue, {}}
                       : SqlCondition{col + QStringLiteral(" IS NULL OR ") + col +
                                          QStringLiteral(" = ") + falseValue,
                                      {}}
                             .bracketed(),
                {}};
    }

    switch (op) {
    case FilterOperator::InList:
    case FilterOperator::NotInList: {
        QStringList marks;
        QVariantList params;
        for (const Typed& t : typed) {
            // A day is a span, so on a date-time column it cannot be a single list item; a time of
            // day is refused here on any column.
            if (t.kind != Typed::Plain && kind != FieldKind::Date)
                return {{}, kRefuseOperator.arg(label)};
            marks << QStringLiteral("?");
            params << t.value;
        }
        const QString in =
            op == FilterOperator::InList ? QStringLiteral(" IN (") : QStringLiteral(" NOT IN (");
        return {{col + in + marks.join(QLatin1Char(',')) + QLatin1Char(')'), params}, {}};
    }
    case FilterOperator::Between:
    case FilterOperator::NotBetween: {
        // Only the first two values are used; any further ones are ignored.
        if (typed.size() < 2)
            return {{}, kRefuseOperator.arg(label)};
        const Typed& second = typed.at(1);
        SqlCondition range;
        // Two days cover their whole span: 1.3.2024 to 3.3.2024 gives ">= 2024-03-01 AND <
        // 2024-03-04".
        if (first.kind == Typed::Day && second.kind == Typed::Day)
            range = {col + QStringLiteral(" >= ? AND ") + col + QStringLiteral(" < ?"),
                     {first.value, second.value.toDate().addDays(1)}};
        else if (first.kind == Typed::TimeOfDay || second.kind == Typed::TimeOfDay)
            return {{}, kRefuseOperator.arg(label)};
        else
            range = {col + QStringLiteral(" BETWEEN ? AND ?"), {first.value, second.value}};
        return {op == FilterOperator::Between ? range.bracketed() : range.negated(), {}};
    }
    case FilterOperator::Like:
    case FilterOperator::NotLike: {
        if (!isText)
            return {{}, kRefuseOperator.arg(label)};
        // Only the first value is used, with the person's % kept as the wildcard.
        const SqlCondition like = textMatch(col, first.value.toString());
        return {op == FilterOperator::Like ? like.bracketed() : like.negated(), {}};
    }
    default:
        break;
    }
    // Operators without a branch above and without an SQL symbol are refused here.
    if (!isOrdering(op))
        return {{}, kRefuseOperator.arg(label)};

    // Grid conditions reach this point with exactText false, so a grid "equals" on text is also a
    // prefix match; only a filter-row entry with an explicit "=" or "<>" compares the whole text.
    if (isText && !exactText && (op == FilterOperator::Equal || op == FilterOperator::NotEqual)) {
        // The grid's "equals" on a text lists the rows that begin with it,
        // whatever the letter case; "not equal" the others.
        const SqlCondition starts = textMatch(col, first.value.toString());
        return {op == FilterOperator::Equal ? starts.bracketed() : starts.negated(), {}};
    }

    if (first.kind == Typed::Day) {
        // A day is the span from its midnight to the next, so a date-time
        // column compares the same way as a date column.
        const QDate day = first.value.toDate();
        const QDate next = day.addDays(1);
        switch (op) {
        case FilterOperator::Equal:
            return {SqlCondition{col + QStringLiteral(" >= ? AND ") + col + QStringLiteral(" < ?"),
                                 {day, next}}
                        .bracketed(),
                    {}};
        case FilterOperator::NotEqual:
            return {SqlCondition{col + QStringLiteral(" < ? OR ") + col + QStringLiteral(" >= ?"),
                                 {day, next}}
                        .bracketed(),
                    {}};
        case FilterOperator::Less:
            return {{col + QStringLiteral(" < ?"), {day}}, {}};
        case FilterOperator::LessOrEqual:
            // "<=5.3.2024" must include that whole day, so it becomes "< 2024-03-06"; likewise ">"
            // starts at the next midnight.
            return {{col + QStringLiteral(" < ?"), {next}}, {}};
        case FilterOperator::Greater:
            return {{col + QStringLiteral(" >= ?"), {next}}, {}};
        case FilterOperator::GreaterOrEqual:
            return {{col + QStringLiteral(" >= ?"), {day}}, {}};
        default:
            break;
        }
    }
    // Comparisons work at minute granularity: "=9:30" gives a time of day ">= '09:30:00' AND <
    // '09:31:00'".
    if (first.kind == Typed::TimeOfDay) {
        const QTime t = first.value.toTime();
        const QString time = m_dialect.timeOf(col);
        const QString from = t.toString(QStringLiteral("HH:mm:00"));
        const QString to = nextMinute(t);
        switch (op) {
        case FilterOperator::Equal:
            return {
                SqlCondition{time + QStringLiteral(" >= ? AND ") + time + QStringLiteral(" < ?"),
                             {from, to}}
                    .bracketed(),
                {}};
        case FilterOperator::NotEqual:
            return {SqlCondition{time + QStringLiteral(" < ? OR ") + time + QStringLiteral(" >= ?"),
                                 {from, to}}
                        .bracketed(),
                    {}};
        case FilterOperator::Less:
            return {{time + QStringLiteral(" < ?"), {from}}, {}};
        case FilterOperator::LessOrEqual:
            return {{time + QStringLiteral(" < ?"), {to}}, {}};
        case FilterOperator::Greater:
            return {{time + QStringLiteral(" >= ?"), {to}}, {}};
        case FilterOperator::GreaterOrEqual:
            return {{time + QStringLiteral(" >= ?"), {from}}, {}};
        default:
            break;
        }
    }
    // Any remaining case (a plain number, text with exactText, an exact date-time) binds the first
    // value with the plain SQL operator.
    return {{col + QLatin1Char(' ') + sqlOperator(op) + QStringLiteral(" ?"), {first.value}}, {}};
}

ListFilter::Outcome ListFilter::condition(const GridFilterCondition& c) const
{
    const FormColumn* column = m_columns.find(c.column);
    // The column must exist and be visible; its lookup, if any, is resolved in compare().
    if (!column || column->hidden())
        return {{}, kRefuseColumn.arg(c.column)};
    return compare(*column, c.op, c.values);
}

ListFilter::Outcome ListFilter::group(const GridFilterGroup& g) const
{
    QList<SqlCondition> parts;
    // Conditions come before subgroups, and the first refusal anywhere in the tree stops the whole
    // filter.
    for (const GridFilterCondition& c : g.conditions) {
        Outcome o = condition(c);
        if (!o.ok())
            return o;
        parts << o.condition;
    }
    for (const GridFilterGroup& sub : g.groups) {
        Outcome o = group(sub);
        if (!o.ok())
            return o;
        parts << o.condition;
    }
    SqlCondition joined = g.join == GridFilterGroup::Join::And ? SqlCondition::allOf(parts)
                                                               : SqlCondition::anyOf(parts);
    // A negated group is wrapped as a whole; otherwise it is bracketed so it nests safely inside
    // the parent's AND or OR.
    return {g.negated ? joined.negated() : joined.bracketed(), {}};
}

ListFilter::Outcome ListFilter::grid(const GridFilterGroup& g) const
{
    return group(g);
}

ListFilter::Outcome ListFilter::dateRange(const QString& column, const QDate& from,
                                          const QDate& to) const
{
    const FormColumn* c = m_columns.find(column);
    if (!c || (c->kind != FieldKind::Date && c->kind != FieldKind::DateTime))
        return {{}, kRefuseColumn.arg(column)};
    // An invalid bound refuses with an empty value in the refusal text, since there is no typed
    // text to show.
    if (!from.isValid() || !to.isValid())
        return {{}, kRefuseDate.arg(c->label(), QString())};
    const QString col = columnSql(c->name);
    // Both days are included: from 1.3 to 3.3 binds 2024-03-01 and 2024-03-04 with "<".
    return {SqlCondition{col + QStringLiteral(" >= ? AND ") + col + QStringLiteral(" < ?"),
                         {from, to.addDays(1)}}
                .bracketed(),
            {}};
}

ListFilter::Outcome ListFilter::tab(const QString& column, const QString& caption) const
{
    QString c = caption;
    // The "::" mark is noted before cutting, since the cuts below remove it. "&3 12:: Merkez"
    // gives "12", read as a number; "&2 IZMIR" gives "IZMIR".
    const bool numeric = c.contains(QLatin1String("::"));
    if (const int blank = c.indexOf(QLatin1Char(' ')); blank >= 0)
        c = c.mid(blank + 1);
    if (const int cut = c.indexOf(QLatin1String(":: ")); cut >= 0)
        c = c.left(cut);
    if (const int cut = c.indexOf(QLatin1String(": ")); cut >= 0)
        c = c.left(cut);
    c.remove(QLatin1String("::"));
    c = c.trimmed();
    const QString upper = c.toUpper();
    // The all-rows tab adds no condition.
    if (upper.startsWith(QLatin1String("HEPS")) || upper.startsWith(QLatin1String("ALL")))
        return {};
    const FormColumn* col = m_columns.find(column);
    if (!col)
        return {{}, kRefuseColumn.arg(column)};
    const QString sql = columnSql(col->name);
    // A column named TARIH is read as a date even when its kind says otherwise; the date check
    // comes before the numeric one.
    if (col->kind == FieldKind::Date || col->kind == FieldKind::DateTime ||
        col->name == QLatin1String("TARIH")) {
        const QDate d = readDate(c);
        if (!d.isValid())
            return {{}, kRefuseDate.arg(col->label(), c)};
        return {SqlCondition{sql + QStringLiteral(" >= ? AND ") + sql + QStringLiteral(" < ?"),
                             {d, d.addDays(1)}}
                    .bracketed(),
                {}};
    }
    if (numeric) {
        const std::optional<Typed> n = typedValue(c, FieldKind::Integer, false);
        if (!n)
            return {{}, kRefuseNumber.arg(col->label(), c)};
        return {{sql + QStringLiteral(" = ?"), {n->value}}, {}};
    }
    // Any other caption is compared as the exact text, not as a prefix.
    return {{sql + QStringLiteral(" = ?"), {c}}, {}};
}

} // namespace kavro
