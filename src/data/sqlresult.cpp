/*
 * Holds a result that has been read in full: column names, one value list per row, and the type of
 * each column. Values are fetched by position or by a column name compared without regard to case.
 */
#include "data/sqlresult.h"

namespace kavro {

SqlResult::SqlResult(QStringList columns, QList<QVariantList> rows, QList<QMetaType> types)
    : m_columns(std::move(columns))
    , m_rows(std::move(rows))
    , m_types(std::move(types))
{
}

int SqlResult::columnIndex(const QString& name) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant SqlResult::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const QVariantList& r = m_rows[row];
    if (column < 0 || column >= r.size())
        return {};
    return r[column];
}

QVariant SqlResult::value(int row, const QString& column) const
{
    // An unknown name gives -1, and value(int, int) rejects that, so a missing column reads as an
    // invalid QVariant.
    return value(row, columnIndex(column));
}

} // namespace kavro
