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
    // Drops the index when it exists; true when it was there.
    bool dropIndex(const QString& name);
    // Drops and creates the view when `replace`, else creates it when missing.
    bool EnsureView(const QString& name, const QString& select, bool replace);
    bool dropView(const QString& name);

    // A table that receives the rows of `source` with INSERT ... SELECT *:
    // made from the live source table, so that its columns stand in the
    // same order even when the source has grown by upgrades or came from an
    // older database. A copy whose columns have drifted is rebuilt with its
    // rows; `dependentViews` are dropped first (the caller creates them
    // again).
    bool EnsureCopyOf(const QString& copy, const TableDef& source, const QList<IndexDef>& indexes,
                      const QStringList& dependentViews);

    // Adds an auto-numbered key column to a filled table (existing rows get
    // numbers). On engines that cannot add one in place the table is rebuilt
    // from `table` with its rows.
    bool addIdentityColumn(const TableDef& table, const QString& column,
                           const QStringList& dependentViews = {});
    // Makes a text column at least `column.length` characters wide.
    bool widenText(const QString& table, const ColumnDef& column);

    TNorvaneDB& db() { return m_db; }
    // Statements run through this builder, for callers that count changes.
    int changes() const { return m_changes; }

private:
    QSet<QString> existingIndexes();
    void createCopy(const QString& copy, const TableDef& source);
    void rebuildCopy(const QString& copy, const TableDef& source, const QStringList& views);
    void rebuildTable(const TableDef& table, const QStringList& views);
    void copyCommonRows(const QString& from, const QString& to);
    void dropViews(const QStringList& views);
    void run(const QString& sql);
    TNorvaneDB& m_db;
    int m_changes = 0;
};

} // namespace kavro
