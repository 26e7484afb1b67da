#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kavro {

// A table as data; the schema builder writes it in each engine's words.
enum class ColumnType {
    Identity, // auto-numbered integer key
    Integer,
    SmallInt, // flags (0/1) and small codes
    BigInt,
    Float, // money is stored rounded, in floating point
    Text,  // with a length
    LongText,
    Date,
    DateTime,
    Blob,
};

struct ColumnDef
{
    QString name;
    ColumnType type = ColumnType::Text;
    int length = 0;
    bool notNull = false;
    QString defaultValue; // SQL text, as written after DEFAULT
};

struct IndexDef
{
    QString name;
    QStringList columns; // may hold expressions
    bool unique = false;
    QString where; // a partial index: only the rows matching this
};

struct TableDef
{
    QString name;
    QList<ColumnDef> columns;
    QStringList primaryKey; // empty when an Identity column is the key
    QList<IndexDef> indexes;
};

// Short helpers for writing table definitions.
namespace col {
inline ColumnDef identity(const QString& n)
{
    return {n, ColumnType::Identity, 0, true, {}};
}
inline ColumnDef integer(const QString& n)
{
    return {n, ColumnType::Integer, 0, false, {}};
}
inline ColumnDef smallint(const QString& n)
{
    return {n, ColumnType::SmallInt, 0, false, {}};
}
inline ColumnDef bigint(const QString& n)
{
    return {n, ColumnType::BigInt, 0, false, {}};
}
inline ColumnDef real(const QString& n)
{
    return {n, ColumnType::Float, 0, false, {}};
}
inline ColumnDef text(const QString& n, int len)
{
    return {n, ColumnType::Text, len, false, {}};
}
inline ColumnDef longText(const QString& n)
{
    return {n, ColumnType::LongText, 0, false, {}};
}
inline ColumnDef date(const QString& n)
{
    return {n, ColumnType::Date, 0, false, {}};
}
inline ColumnDef dateTime(const QString& n)
{
    return {n, ColumnType::DateTime, 0, false, {}};
}
inline ColumnDef blob(const QString& n)
{
    return {n, ColumnType::Blob, 0, false, {}};
}
inline ColumnDef notNull(ColumnDef c)
{
    c.notNull = true;
    return c;
}
inline ColumnDef withDefault(ColumnDef c, const QString& sql)
{
    c.defaultValue = sql;
    return c;
}
} // namespace col

} // namespace kavro
