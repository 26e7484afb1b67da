/*
 * Wraps a query result with a current-row cursor, so callers can read values, walk the rows and
 * classify columns for template filling. Reads outside the rows or columns return an invalid
 * variant. kindOf decides number versus text from the engine's type, or from the current row's
 * value when that type says nothing, so its answer can change from row to row.
 */
#include "printing/templatedata.h"

namespace kavro {

// A result with no rows is still open; atEnd is then true right away.
TemplateData::TemplateData(SqlResult rows)
    : m_rows(std::move(rows))
    , m_open(true)
{
}

// Column names are upper-cased and each type comes from its value, so a null QVariant gives an
// invalid type.
TemplateData TemplateData::record(const QList<QPair<QString, QVariant>>& fields)
{
    QStringList columns;
    QVariantList row;
    QList<QMetaType> types;
    for (const auto& [name, value] : fields) {
        columns << name.toUpper();
        row << value;
        types << value.metaType();
    }
    return TemplateData(SqlResult(columns, {row}, types));
}

QVariant TemplateData::value(int column) const
{
    if (column < 0 || column >= columnCount() || m_current < 0 || m_current >= rowCount())
        return {};
    return m_rows.value(m_current, column);
}

QVariant TemplateData::value(const QString& name) const
{
    return value(columnIndex(name));
}

// Names are stored upper-cased and compared upper-cased, so case does not matter.
void TemplateData::setMoneyColumns(const QStringList& names)
{
    for (const QString& name : names)
        m_money.insert(name.toUpper());
}

bool TemplateData::isMoneyColumn(int column) const
{
    return m_money.contains(columnName(column).toUpper());
}

TemplateData::ValueKind TemplateData::kindOf(int column) const
{
    if (column < 0 || column >= columnCount())
        return ValueKind::Missing;
    QMetaType type = m_rows.columnType(column);
    // SQLite reports types per value; a column type that says nothing is
    // read from the value itself.
    const QVariant v = value(column);
    // Example: a column typed as string whose current value is a double is reported as Float, or
    // as Money if it is marked as a money column.
    if (!type.isValid() || type.id() == QMetaType::QString || type.id() == QMetaType::UnknownType) {
        if (v.isValid() && !v.isNull())
            type = v.metaType();
    }
    switch (type.id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return isMoneyColumn(column) ? ValueKind::Money : ValueKind::Float;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return ValueKind::Integer;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
    case QMetaType::QTime:
        return ValueKind::DateTime;
    default:
        return ValueKind::Text;
    }
}

} // namespace kavro
