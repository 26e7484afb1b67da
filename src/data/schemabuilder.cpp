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
    return d.longTextType;
}

QString SchemaBuilder::columnSql(const SqlDialect& d, const ColumnDef& c)
{
    QString sql = d.id(c.name) + QLatin1Char(' ') + columnType(d, c);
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
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(key.join(QLatin1Char(',')));
    }
    return QStringLiteral("CREATE TABLE %1 (%2)")
        .arg(d.id(t.name), parts.join(QStringLiteral(", ")));
}

bool SchemaBuilder::EnsureTable(const TableDef& table)
{
    const SqlDialect& d = m_db.dialect();
    bool changed = false;
    if (!m_db.tableExists(table.name)) {
        m_db.execute(createTableSql(d, table));
        ++m_changes;
        changed = true;
    } else {
        const QStringList present = m_db.columnNames(table.name);
        for (const ColumnDef& c : table.columns) {
            if (!present.contains(c.name.toUpper()))
                changed |= EnsureColumn(table.name, c);
        }
    }
    for (const IndexDef& index : table.indexes)
        changed |= EnsureIndex(table.name, index);
    return changed;
}

bool SchemaBuilder::EnsureColumn(const QString& table, const ColumnDef& column)
{
    if (m_db.columnNames(table).contains(column.name.toUpper()))
        return false;
    const SqlDialect& d = m_db.dialect();
    ColumnDef c = column;
    // An identity cannot be added to a filled table on every engine; a plain
    // integer keeps the rows, and the key is filled by the caller.
    if (c.type == ColumnType::Identity)
        c.type = ColumnType::Integer;
    m_db.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(d.id(table), columnSql(d, c)));
    ++m_changes;
    return true;
}

QSet<QString> SchemaBuilder::existingIndexes()
{
    const SqlDialect& d = m_db.dialect();
    const QString sql = d.engine == SqlDialect::Engine::Sqlite
                            ? QStringLiteral("SELECT name FROM sqlite_master WHERE type='index'")
                            : QStringLiteral("SELECT indexname FROM pg_indexes "
                                             "WHERE schemaname = current_schema()");
    QSet<QString> out;
    for (const QVariantList& row : m_db.query(sql).rows())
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
    if (!index.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + index.where;
    m_db.execute(sql);
    ++m_changes;
    return true;
}

bool SchemaBuilder::EnsureView(const QString& name, const QString& select, bool replace)
{
    const bool exists = m_db.viewNames().contains(name.toUpper());
    if (exists && !replace)
        return false;
    if (exists)
        m_db.execute(QStringLiteral("DROP VIEW %1").arg(name));
    m_db.execute(QStringLiteral("CREATE VIEW %1 AS\n%2").arg(name, select));
    ++m_changes;
    return true;
}

} // namespace kavro
