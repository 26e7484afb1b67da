#pragma once

#include "data/sqlresult.h"

#include <QSet>
#include <QString>
#include <QVariant>

namespace kavro {

// The record source of a template fill: the master record of the plain lines
// or the detail records of a block. It is either absent ("no dataset": a
// block line then prints one blank line) or a set of rows with a current row.
class TemplateData
{
public:
    enum class ValueKind { Text, Integer, Float, Money, DateTime, Missing };

    TemplateData() = default; // no dataset
    explicit TemplateData(SqlResult rows);

    // A single record built by hand ("DEPADI" = "Restoran", ...).
    static TemplateData record(const QList<QPair<QString, QVariant>>& fields);

    bool isOpen() const { return m_open; }
    int rowCount() const { return m_rows.size(); }
    int columnCount() const { return int(m_rows.columns().size()); }
    QString columnName(int column) const { return m_rows.columns().value(column); }
    // -1 when there is no such column (the name is matched without regard to case).
    int columnIndex(const QString& name) const { return m_rows.columnIndex(name); }
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }

    int currentRow() const { return m_current; }
    void setCurrentRow(int row) { m_current = row; }
    void first() { m_current = 0; }
    void next() { ++m_current; }
    bool atEnd() const { return m_current >= rowCount(); }

    // Values of the current row; an invalid variant out of range.
    QVariant value(int column) const;
    QVariant value(const QString& name) const;

    // Floating-point columns are money only when marked so (the database
    // keeps money in plain floating-point columns).
    void setMoneyColumns(const QStringList& names);
    bool isMoneyColumn(int column) const;
    // What kind of value a column holds, from the engine's type or else the
    // value of the current row.
    ValueKind kindOf(int column) const;

    const SqlResult& rows() const { return m_rows; }

private:
    SqlResult m_rows;
    bool m_open = false;
    int m_current = 0;
    QSet<QString> m_money;
};

} // namespace kavro
