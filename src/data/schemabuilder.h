#pragma once

#include "data/tabledef.h"

#include <QSet>
#include <QString>

namespace kavro {

class TNorvaneDB;
struct SqlDialect;

// Creates and completes tables, columns, indexes and views. Every operation
// looks before it acts, so running it again (or after a half-finished run)
// only adds what is missing.
class SchemaBuilder
{
public:
    explicit SchemaBuilder(TNorvaneDB& db);

    static QString columnType(const SqlDialect& dialect, const ColumnDef& column);
    static QString columnSql(const SqlDialect& dialect, const ColumnDef& column);
    static QString createTableSql(const SqlDialect& dialect, const TableDef& table);

    // Creates the table when missing, then adds the columns and indexes it
    // lacks. Returns true when anything was changed.
    bool EnsureTable(const TableDef& table);
    bool EnsureColumn(const QString& table, const ColumnDef& column);
    bool EnsureIndex(const QString& table, const IndexDef& index);
    // Drops and creates the view when `replace`, else creates it when missing.
    bool EnsureView(const QString& name, const QString& select, bool replace);

    TNorvaneDB& db() { return m_db; }
    // Statements run through this builder, for callers that count changes.
    int changes() const { return m_changes; }

private:
    QSet<QString> existingIndexes();
    TNorvaneDB& m_db;
    int m_changes = 0;
};

} // namespace kavro
