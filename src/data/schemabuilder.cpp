/*
 * Turns TableDef, IndexDef and view text into SQL for the database's dialect and runs it, checking
 * the catalogue first so that each Ensure call only adds what is missing and reports whether it
 * did. Statements go through run, which executes them and counts them in m_changes; the row copy
 * in copyCommonRows is the exception, since it executes directly and is not counted. Copy tables
 * are built from the live column order of their source. When a copy or table must be reshaped, the
 * rebuild helpers drop the given views, make a new table, move the rows of the shared columns and
 * swap the names. Any engine other than SQLite takes the PostgreSQL catalogue path.
 */
#include "data/schemabuilder.h"

#include "data/norvanedb.h"
#include "data/sqldialect.h"

namespace kavro {

SchemaBuilder::SchemaBuilder(TNorvaneDB& db)
    : m_db(db)
{
}

QString SchemaBuilder::columnType(const SqlDialect& d, const ColumnDef& c)
{
    switch (c.type) {
    case ColumnType::Identity:
        return d.identityColumn;
    case ColumnType::Integer:
        return QStringLiteral("INTEGER");
    case ColumnType::SmallInt:
        return d.smallIntType;
    case ColumnType::BigInt:
        return QStringLiteral("BIGINT");
    case ColumnType::Float:
        return d.floatType;
    case ColumnType::Text:
        // A text column without a length becomes 50 characters wide.
        return d.text(c.length > 0 ? c.length : 50);
    case ColumnType::LongText:
        return d.longTextType;
    case ColumnType::Date:
        return d.dateType;
    case ColumnType::DateTime:
        return d.dateTimeType;
    case ColumnType::Blob:
        return d.blobType;
    }
    // Reached only for a type value outside the listed cases, which gets the long text type.
    return d.longTextType;
}

QString SchemaBuilder::columnSql(const SqlDialect& d, const ColumnDef& c)
{
    QString sql = d.id(c.name) + QLatin1Char(' ') + columnType(d, c);
    // The dialect's identity type is taken whole, so no NOT NULL or DEFAULT is appended to it.
    if (c.type == ColumnType::Identity)
        return sql;
    if (c.notNull)
        sql += QStringLiteral(" NOT NULL");
    if (!c.defaultValue.isEmpty())
        sql += QStringLiteral(" DEFAULT ") + c.defaultValue;
    return sql;
}

QString SchemaBuilder::createTableSql(const SqlDialect& d, const TableDef& t)
{
    QStringList parts;
    for (const ColumnDef& c : t.columns)
        parts << columnSql(d, c);
    if (!t.primaryKey.isEmpty()) {
        QStringList key;
        for (const QString& k : t.primaryKey)
            key << d.id(k);
        // A composite key such as {A, B} adds one clause, PRIMARY KEY (A,B), after the column
        // list.
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(key.join(QLatin1Char(',')));
    }
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(d.id(t.name), parts.join(QStringLiteral(", ")));
}

void SchemaBuilder::run(const QString& sql)
{
    m_db.execute(sql);
    ++m_changes;
}

bool SchemaBuilder::EnsureTable(const TableDef& table)
{
    const SqlDialect& d = m_db.dialect();
    bool changed = false;
    if (!m_db.tableExists(table.name)) {
        run(createTableSql(d, table));
        changed = true;
    } else {
        // An existing table only gains its missing columns; columns already there are never
        // altered or dropped, whatever their type.
        const QStringList present = m_db.columnNames(table.name);
        for (const ColumnDef& c : table.columns) {
            if (!present.contains(c.name.toUpper()))
                changed |= EnsureColumn(table.name, c);
        }
    }
    // Indexes are checked on both paths, so an index newly added to the definition also reaches
    // old tables.
    for (const IndexDef& index : table.indexes)
        changed |= EnsureIndex(table.name, index);
    return changed;
}

bool SchemaBuilder::EnsureColumn(const QString& table, const ColumnDef& column)
{
    // Checked again here because callers other than EnsureTable reach this method, such as
    // EnsureCopyOf for its tail columns.
    if (m_db.columnNames(table).contains(column.name.toUpper()))
        return false;
    const SqlDialect& d = m_db.dialect();
    ColumnDef c = column;
    // An identity cannot be added to a filled table on every engine; a plain
    // integer keeps the rows (addIdentityColumn does the real thing).
    if (c.type == ColumnType::Identity)
        c.type = ColumnType::Integer;
    // Existing rows have no value for a new column: it cannot refuse nulls
    // unless it brings a default.
    if (c.notNull && c.defaultValue.isEmpty())
        c.notNull = false;
    run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(d.id(table), columnSql(d, c)));
    return true;
}

QSet<QString> SchemaBuilder::existingIndexes()
{
    const SqlDialect& d = m_db.dialect();
    // Index names are read from the catalogue in upper case on every call, so each EnsureIndex and
    // dropIndex asks the database afresh.
    const QString sql = d.engine == SqlDialect::Engine::Sqlite
                            ? QStringLiteral("SELECT name FROM sqlite_master WHERE type='index'")
                            : QStringLiteral("SELECT indexname FROM pg_indexes "
                                             "WHERE schemaname = current_schema()");
    QSet<QString> out;
    const SqlResult rows = m_db.query(sql);
    for (const QVariantList& row : rows.rows())
        out.insert(row.value(0).toString().toUpper());
    return out;
}

bool SchemaBuilder::EnsureIndex(const QString& table, const IndexDef& index)
{
    if (existingIndexes().contains(index.name.toUpper()))
        return false;
    const SqlDialect& d = m_db.dialect();
    QStringList columns;
    for (const QString& c : index.columns)
        columns << d.id(c);
    QString sql = QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                      .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(), index.name,
                           d.id(table), columns.join(QLatin1Char(',')));
    // A non-empty where makes this a partial index that covers only the rows meeting the
    // condition.
    if (!index.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + index.where;
    run(sql);
    return true;
}

bool SchemaBuilder::dropIndex(const QString& name)
{
    if (!existingIndexes().contains(name.toUpper()))
        return false;
    run(QStringLiteral("DROP INDEX %1").arg(name));
    return true;
}

bool SchemaBuilder::EnsureView(const QString& name, const QString& select, bool replace)
{
    const bool exists = m_db.viewNames().contains(name.toUpper());
    if (exists && !replace)
        return false;
    if (exists)
        run(QStringLiteral("DROP VIEW %1").arg(name));
    run(QStringLiteral("CREATE VIEW %1 AS\n%2").arg(name, select));
    return true;
}

bool SchemaBuilder::dropView(const QString& name)
{
    if (!m_db.viewNames().contains(name.toUpper()))
        return false;
    run(QStringLiteral("DROP VIEW %1").arg(name));
    return true;
}

void SchemaBuilder::dropViews(const QStringList& views)
{
    // Views that are already gone are skipped without error, so the list may name views that do
    // not exist.
    for (const QString& v : views)
        dropView(v);
}

void SchemaBuilder::copyCommonRows(const QString& from, const QString& to)
{
    const SqlDialect& d = m_db.dialect();
    const QStringList target = m_db.columnNames(to);
    QStringList common;
    // Only columns present in both tables are copied, in the source's order. For example, copying
    // from (A,B,C) into (A,C,D) moves A and C and leaves D null or at its default.
    for (const QString& c : m_db.columnNames(from)) {
        if (target.contains(c))
            common << d.id(c);
    }
    if (common.isEmpty())
        return;
    const QString list = common.join(QLatin1Char(','));
    // Runs through execute rather than run, so the row copy is not counted in changes().
    m_db.execute(
        QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(d.id(to), list, d.id(from)));
}

bool SchemaBuilder::EnsureCopyOf(const QString& copy, const TableDef& source,
                                 const QList<IndexDef>& indexes, const QStringList& dependentViews)
{
    const SqlDialect& d = m_db.dialect();
    bool changed = false;
    if (!m_db.tableExists(copy)) {
        createCopy(copy, source);
        changed = true;
    } else {
        const QStringList wanted = m_db.columnNames(source.name);
        const QStringList present = m_db.columnNames(copy);
        // The columns are compared as ordered lists, so a change of order alone counts as drift.
        // For example, a copy (A,B) against a source (A,B,C) is append-only with tail C, while a
        // copy (A,C) against (A,B,C) fails the prefix test and is rebuilt.
        if (present != wanted) {
            // Columns the source gained at its end are simply added; any
            // other difference needs the copy made again.
            bool appendOnly =
                present.size() < wanted.size() && wanted.mid(0, present.size()) == present;
            QList<ColumnDef> tail;
            for (const QString& name : wanted.mid(present.size())) {
                bool known = false;
                for (ColumnDef c : source.columns) {
                    if (c.name.toUpper() == name) {
                        // Cleared as in createCopy, so that EnsureColumn adds these as plain
                        // nullable columns.
                        c.notNull = false;
                        c.defaultValue.clear();
                        tail << c;
                        known = true;
                    }
                }
                // A live column that the definition does not know forces a rebuild, since its type
                // cannot be taken from the definition.
                appendOnly &= known;
            }
            if (appendOnly) {
                for (const ColumnDef& c : tail)
                    EnsureColumn(copy, c);
            } else {
                rebuildCopy(copy, source, dependentViews);
            }
            changed = true;
        }
    }
    // The listed indexes are checked on every path, including after a rebuild, whose old indexes
    // went away with the dropped table.
    for (const IndexDef& index : indexes)
        changed |= EnsureIndex(copy, index);
    return changed;
}

void SchemaBuilder::createCopy(const QString& copy, const TableDef& source)
{
    const SqlDialect& d = m_db.dialect();
    // The columns in the order the live table has them, with the declared
    // types of the definition; a copy holds values, so no key, identity,
    // default or not-null rule comes along.
    TableDef def;
    def.name = copy;
    // Walks the source's live column names and matches them against the upper-cased definition
    // names, so the copy keeps the live order rather than the definition's.
    for (const QString& name : m_db.columnNames(source.name)) {
        bool known = false;
        for (ColumnDef c : source.columns) {
            if (c.name.toUpper() != name)
                continue;
            if (c.type == ColumnType::Identity)
                c.type = ColumnType::Integer;
            c.notNull = false;
            c.defaultValue.clear();
            def.columns << c;
            known = true;
            break;
        }
        if (!known) {
            // A column of another programme: the engine copies its type.
            run(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2 WHERE 1=0")
                    .arg(d.id(copy), d.id(source.name)));
            // The engine-made copy replaces the whole definition, so the known columns also take
            // their types from the live table and createTableSql is not run.
            return;
        }
    }
    run(createTableSql(d, def));
}

void SchemaBuilder::rebuildCopy(const QString& copy, const TableDef& source,
                                const QStringList& views)
{
    const SqlDialect& d = m_db.dialect();
    // The old copy is parked under its name with _ESKI appended while its rows are moved.
    const QString old = copy + QStringLiteral("_ESKI");
    // The views are dropped before the rename and the drop, since they would otherwise still refer
    // to the old table. The caller creates them again.
    dropViews(views);
    run(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(d.id(copy), d.id(old)));
    createCopy(copy, source);
    copyCommonRows(old, copy);
    // Its indexes go with it, which frees their names for the new copy.
    run(QStringLiteral("DROP TABLE %1").arg(d.id(old)));
}

void SchemaBuilder::rebuildTable(const TableDef& table, const QStringList& views)
{
    const SqlDialect& d = m_db.dialect();
    TableDef fresh = table;
    // The new table takes the _YENI suffix and no indexes, because index names are schema-wide and
    // the old table still holds them until it is dropped.
    fresh.name = table.name + QStringLiteral("_YENI");
    fresh.indexes.clear();
    dropViews(views);
    run(createTableSql(d, fresh));
    // A column the old table lacks gets its default or, for an identity column, the engine's
    // numbering. This is how addIdentityColumn numbers the existing rows on SQLite.
    copyCommonRows(table.name, fresh.name);
    run(QStringLiteral("DROP TABLE %1").arg(d.id(table.name)));
    run(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(d.id(fresh.name), d.id(table.name)));
    // Created only after the rename, so the indexes land on the table under its real name.
    for (const IndexDef& index : table.indexes)
        EnsureIndex(table.name, index);
}

bool SchemaBuilder::addIdentityColumn(const TableDef& table, const QString& column,
                                      const QStringList& dependentViews)
{
    // Nothing is done when the column is already there, so running the step again changes nothing.
    if (m_db.columnNames(table.name).contains(column.toUpper()))
        return false;
    const SqlDialect& d = m_db.dialect();
    // On SQLite the definition passed in must already include the new identity column, since the
    // rebuilt table takes its columns from that definition.
    if (d.engine == SqlDialect::Engine::Sqlite) {
        // SQLite has no way to add a key column to a table: make it anew.
        rebuildTable(table, dependentViews);
        return true;
    }
    // PostgreSQL numbers the existing rows itself.
    const bool hasKey =
        m_db.scalar(
                QStringLiteral("SELECT 1 FROM information_schema.table_constraints "
                               "WHERE table_schema = current_schema() AND table_name = LOWER(?) "
                               "AND constraint_type = 'PRIMARY KEY'"),
                {table.name})
            .isValid();
    // An existing primary key is kept; only a table without one gets the new column as its key.
    run(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 INTEGER GENERATED BY DEFAULT AS IDENTITY%3")
            .arg(d.id(table.name), d.id(column),
                 hasKey ? QString() : QStringLiteral(" PRIMARY KEY")));
    return true;
}

bool SchemaBuilder::widenText(const QString& table, const ColumnDef& column)
{
    const SqlDialect& d = m_db.dialect();
    // SQLite keeps any length in a text column; only the server checks it.
    if (d.engine == SqlDialect::Engine::Sqlite)
        return false;
    const QVariant length = m_db.scalar(
        QStringLiteral("SELECT character_maximum_length FROM information_schema.columns "
                       "WHERE table_schema = current_schema() AND table_name = LOWER(?) "
                       "AND column_name = LOWER(?)"),
        {table, column.name});
    // A null length (no such column, or text without a limit) or a column already wide enough is
    // left as it is. For example, a 50-wide column asked for 100 is altered, but a 100-wide one
    // asked for 50 is kept, so columns are never narrowed.
    if (length.isNull() || length.toInt() >= column.length)
        return false;
    run(QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3")
            .arg(d.id(table), d.id(column.name), d.text(column.length)));
    return true;
}

} // namespace kavro
