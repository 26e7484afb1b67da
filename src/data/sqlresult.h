#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kavro {

// The rows of a SELECT, read to the end. Column names are upper case whatever
// the engine returned, and are found without regard to case.
class SqlResult
{
public:
    SqlResult() = default;
    SqlResult(QStringList columns, QList<QVariantList> rows, QList<QMetaType> types = {});

    // On a temporary result these return copies, so that
    // `for (row : db.query(...).rows())` is safe.
    const QStringList& columns() const& { return m_columns; }
    QStringList columns() && { return std::move(m_columns); }
    const QList<QVariantList>& rows() const& { return m_rows; }
    QList<QVariantList> rows() && { return std::move(m_rows); }
    // The value type the engine reports for each column (may be invalid).
    QMetaType columnType(int column) const { return m_types.value(column); }
    int size() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    int columnIndex(const QString& name) const;
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }

    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& column) const;
    // First field of the first row, or an invalid variant for no rows.
    QVariant scalar() const { return value(0, 0); }
    QString text(int row, const QString& column) const { return value(row, column).toString(); }

private:
    QStringList m_columns;
    QList<QVariantList> m_rows;
    QList<QMetaType> m_types;
};

} // namespace kavro
