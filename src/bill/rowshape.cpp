/*
 * Turns values read from a table into one type per column and cuts texts to be written to their
 * column's width. The rules come from the TableDef given to the constructor, which fills a map
 * keyed by upper-cased column name. checks() and lines() each build their shape once, on first
 * use, and hand back that same instance afterwards. normalised uses toDate and toDateTime for date
 * columns. fitted uses width, which is 0 for every column that is not Text, so only text columns
 * get cut.
 */
#include "bill/rowshape.h"

#include "data/schema/schematables.h"
#include "data/textcut.h"

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace kavro {

RowShape::RowShape(const TableDef& table)
    : m_table(table.name)
{
    // Names are upper-cased so that column() and has() match any spelling. A duplicate name
    // replaces the earlier definition in the map but appears twice in m_names.
    for (const ColumnDef& c : table.columns) {
        m_names << c.name.toUpper();
        m_columns.insert(c.name.toUpper(), c);
    }
}

const RowShape& RowShape::checks()
{
    // A function-local static is built on the first call and shared by all later callers.
    static const RowShape shape(schema::checkTable());
    return shape;
}

const RowShape& RowShape::lines()
{
    static const RowShape shape(schema::checkLineTable());
    return shape;
}

const ColumnDef* RowShape::column(const QString& name) const
{
    const auto it = m_columns.constFind(name.toUpper());
    return it == m_columns.constEnd() ? nullptr : &it.value();
}

int RowShape::width(const QString& name) const
{
    const ColumnDef* c = column(name);
    return c && c->type == ColumnType::Text ? c->length : 0;
}

QDate RowShape::toDate(const QVariant& raw)
{
    if (raw.isNull() || !raw.isValid())
        return {};
    if (raw.metaType().id() == QMetaType::QDate)
        return raw.toDate();
    if (raw.metaType().id() == QMetaType::QDateTime)
        return raw.toDateTime().date();
    // A text is read by its first ten characters only, so a date-time string yields its date part.
    // A text that does not parse gives an invalid QDate.
    return QDate::fromString(raw.toString().left(10), QStringLiteral("yyyy-MM-dd"));
}

QDateTime RowShape::toDateTime(const QVariant& raw)
{
    if (raw.isNull() || !raw.isValid())
        return {};
    if (raw.metaType().id() == QMetaType::QDateTime)
        return raw.toDateTime();
    if (raw.metaType().id() == QMetaType::QDate)
        return QDateTime(raw.toDate(), QTime(0, 0));
    // "yyyy-MM-dd HH:mm:ss" as we bind it, or with a "T" and fractions.
    QString text = raw.toString().trimmed();
    // A space at index 10 becomes "T" so that Qt::ISODate accepts it. left(19) then drops
    // fractions and any zone suffix.
    if (text.size() > 10 && (text[10] == QLatin1Char('T') || text[10] == QLatin1Char(' ')))
        text[10] = QLatin1Char('T');
    QDateTime dt = QDateTime::fromString(text.left(19), Qt::ISODate);
    // If the text is not a date-time, the value is read as a plain date at midnight. If that fails
    // too, the result stays invalid.
    if (!dt.isValid())
        dt = QDateTime(toDate(raw), QTime(0, 0));
    return dt;
}

QVariant RowShape::normalised(const QString& name, const QVariant& raw) const
{
    const ColumnDef* c = column(name);
    if (!c)
        return raw;
    if (!raw.isValid() || raw.isNull())
        return QVariant();
    switch (c->type) {
    case ColumnType::Identity:
    case ColumnType::Integer:
    case ColumnType::SmallInt:
    case ColumnType::BigInt:
        // Doubles are rounded to the nearest integer, with halves going away from zero: 2.5 gives
        // 3 and -2.5 gives -3.
        if (raw.metaType().id() == QMetaType::Double)
            return QVariant(qlonglong(std::llround(raw.toDouble())));
        return QVariant(raw.toLongLong());
    case ColumnType::Float:
        return QVariant(raw.toDouble());
    case ColumnType::Date: {
        const QDate d = toDate(raw);
        // A date that does not parse becomes NULL (an invalid variant) instead of an invalid
        // QDate.
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case ColumnType::DateTime: {
        const QDateTime dt = toDateTime(raw);
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    case ColumnType::Text:
    case ColumnType::LongText:
        return QVariant(raw.toString());
    case ColumnType::Blob:
        return raw;
    }
    return raw;
}

QVariant RowShape::fitted(const QString& name, const QVariant& value) const
{
    const int w = width(name);
    // Nulls, non-strings and columns of width 0 pass through untouched.
    if (w <= 0 || value.isNull() || value.metaType().id() != QMetaType::QString)
        return value;
    const QString text = value.toString();
    // Length is measured with TextCut::characters, not QString::size. A text within the width
    // keeps its original variant.
    return TextCut::characters(text) > w ? QVariant(TextCut::toWidth(text, w)) : value;
}

} // namespace kavro
