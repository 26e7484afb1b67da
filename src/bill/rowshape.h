#pragma once

#include "data/tabledef.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kavro {

// The columns of one of our tables as the programme holds them: every value
// read back is turned into the same type whatever the engine returned (SQLite
// gives dates as text, PostgreSQL as dates), and every text written is cut to
// the width of its column, so that an over-long note or table number never
// turns into a database error on the engines that enforce widths.
class RowShape
{
public:
    explicit RowShape(const TableDef& table);

    static const RowShape& checks(); // ADISYON
    static const RowShape& lines();  // ADSSATIR

    const QString& tableName() const { return m_table; }
    const QStringList& columnNames() const { return m_names; }
    bool has(const QString& column) const { return m_columns.contains(column.toUpper()); }
    const ColumnDef* column(const QString& name) const;
    // The width of a text column; 0 for other columns.
    int width(const QString& column) const;

    // Integers as qlonglong, floating point as double, dates as QDate,
    // date-times as QDateTime, texts as QString; NULL stays an invalid
    // variant. Columns we do not know are returned as they came.
    QVariant normalised(const QString& column, const QVariant& raw) const;
    // A text cut to the column's width (other values unchanged).
    QVariant fitted(const QString& column, const QVariant& value) const;

    static QDate toDate(const QVariant& raw);
    static QDateTime toDateTime(const QVariant& raw);

private:
    QString m_table;
    QStringList m_names;
    QHash<QString, ColumnDef> m_columns;
};

} // namespace kavro
