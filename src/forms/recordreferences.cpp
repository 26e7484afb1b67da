/*
 * Finds what still refers to a row about to be deleted, by two routes. The built-in catalogue plus
 * the caller's extra references are checked first, with a one-row SELECT per reference into the
 * table being deleted from. When the engine itself rejects a delete, its foreign-key error is
 * recognised by code or text, and the referring tables are read from the engine's own catalogue
 * through a query chosen by dialect name. The refusal text then names whatever was found.
 */
#include "forms/recordreferences.h"

#include "data/dberror.h"
#include "data/ddsetfield.h"
#include "data/norvanedb.h"
#include "data/sqldialect.h"

#include <QHash>

namespace kavro {

namespace {

RecordReference ref(const char* table, const char* column, const char* referencedTable,
                    const char* referencedColumn)
{
    return {QString::fromLatin1(table), QString::fromLatin1(column),
            QString::fromLatin1(referencedTable), QString::fromLatin1(referencedColumn)};
}

// The engines' catalogues of declared foreign keys: one column, the
// referring tables; bound: the referenced table.
QString declaredReferrersQuery(const SqlDialect& d)
{
    // The queries are keyed by the dialect's name; any other name yields an empty string, which
    // declaredReferrers takes as "no list".
    static const QHash<QString, QString> queries = {
        {QStringLiteral("sqlite"),
         QStringLiteral(
             "SELECT DISTINCT m.name FROM sqlite_master m, pragma_foreign_key_list(m.name) f "
             "WHERE m.type = 'table' AND UPPER(f.\"table\") = UPPER(?) ORDER BY 1")},
        {QStringLiteral("postgresql"),
         QStringLiteral(
             "SELECT DISTINCT c.relname FROM pg_constraint k "
             "JOIN pg_class c ON c.oid = k.conrelid JOIN pg_class r ON r.oid = k.confrelid "
             "WHERE k.contype = 'f' AND UPPER(r.relname) = UPPER(?) ORDER BY 1")}};
    return queries.value(d.name);
}

} // namespace

const QList<RecordReference>& RecordReferences::catalogue()
{
    // The list is built once, on the first call.
    static const QList<RecordReference> list = {
        ref("STOK", "GRUP", "STOKGRUP", "KODU"),
        ref("STOK", "GGRUP", "GELIRGRUP", "KODU"),
        ref("ADSSATIR", "STOKID", "STOK", "STOKID"),
        ref("FSSTRARV", "STOKID", "STOK", "STOKID"),
        ref("UFIYAT", "STOKID", "STOK", "STOKID"),
        ref("HHOUR", "STOKID", "STOK", "STOKID"),
        ref("OZELLIK", "STOKID", "STOK", "STOKID"),
        ref("MASALAR", "DEPART", "DEPART", "KODU"),
        ref("UFIYAT", "DEPART", "DEPART", "KODU"),
        ref("HHOUR", "DEPART", "DEPART", "KODU"),
        ref("ADISYON", "DEPKODU", "DEPART", "KODU"),
        ref("FISARSIV", "DEPKODU", "DEPART", "KODU"),
        ref("GARSON", "GGRUPID", "GARSONGRUP", "GGRUPID"),
        ref("GARSONGRUPYETKI", "GGRUPID", "GARSONGRUP", "GGRUPID"),
        ref("ADSSATIR", "GARSONKODU", "GARSON", "GKODU"),
    };
    return list;
}

QString RecordReferences::referringTable(TNorvaneDB& db, const QString& table,
                                         const std::function<QVariant(const QString&)>& valueOf,
                                         const QList<RecordReference>& extra)
{
    const SqlDialect& d = db.dialect();
    // This is a copy, so `extra` is appended without touching the static list; catalogue entries
    // are checked before the extra ones, so the first match among them wins.
    QList<RecordReference> all = catalogue();
    all += extra;
    for (const RecordReference& r : all) {
        if (r.referencedTable.compare(table, Qt::CaseInsensitive) != 0)
            continue;
        // The table and column names are written into the SQL text rather than bound, so an entry
        // whose names fail isPlainIdentifier is skipped.
        if (!isPlainIdentifier(r.table) || !isPlainIdentifier(r.column))
            continue;
        // The key is read from the referenced column of the row being deleted. A null or
        // empty-string key means no row can refer to it, so the reference is passed over.
        const QVariant key = valueOf(r.referencedColumn);
        if (key.isNull() || (key.metaType().id() == QMetaType::QString && key.toString().isEmpty()))
            continue;
        // An absent table is skipped before querying, so an optional table that this database
        // lacks raises no error.
        if (!db.tableExists(r.table))
            continue;
        // Whole values are compared: department "1" is not part of "11".
        const QVariant found = db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?%3")
                                             .arg(d.id(r.table), d.id(r.column), d.limit(1)),
                                         {key});
        // A valid result means at least one referring row exists; the first such table is returned
        // and the rest go unchecked.
        if (found.isValid())
            return r.table;
    }
    return {};
}

bool RecordReferences::isForeignKeyViolation(const DbError& error)
{
    // PostgreSQL: SQLSTATE 23503. SQLite: extended code 787; older drivers
    // give only the text.
    const QString code = error.nativeCode();
    return code == QLatin1String("23503") || code == QLatin1String("787") ||
           error.message().contains(QLatin1String("FOREIGN KEY constraint failed"),
                                    Qt::CaseInsensitive);
}

QStringList RecordReferences::declaredReferrers(TNorvaneDB& db, const QString& table)
{
    const QString sql = declaredReferrersQuery(db.dialect());
    // For an engine with no catalogue query, the result is an empty list and the refusal carries
    // no table name.
    if (sql.isEmpty())
        return {};
    QStringList out;
    try {
        // The table name is bound as the parameter and matched by UPPER on both sides; the names
        // returned are upper-cased.
        for (const QVariantList& row : db.query(sql, {table}).rows())
            out << row.value(0).toString().toUpper();
    } catch (const DbError&) {
        // The refusal is still given, only without the table's name.
    }
    return out;
}

QString RecordReferences::refusal(const QString& table)
{
    // The caller may pass a comma-joined list of tables or an empty string, which leaves the text
    // ending after "İlişkili tablo: ".
    return QStringLiteral("Silinen kayıtla ilişkili kayıtlar olduğu için kayıt silinemiyor! "
                          "İlişkili tablo: ") +
           table;
}

} // namespace kavro
