/*
 * Writes one dataset row back to its table as an INSERT, UPDATE or DELETE with bound parameters.
 * Rows are value lists in the order of the field list. keyFields picks the fields that identify a
 * stored row, and whereKey turns them into a condition. INSERT and UPDATE return every in-table
 * field, and merged copies those stored values into the returned row, so generated ids and
 * defaults come back. An update or delete that matches no row or several rows throws DbError.
 */
#include "data/ddsetwriter.h"

#include "data/dberror.h"
#include "data/norvanedb.h"
#include "data/secretvalue.h"
#include "data/sqldialect.h"

#include <QStringList>

#include <algorithm>

namespace kavro {

namespace {

const QString kGone =
    QStringLiteral("Kayıt bulunamadı; başka bir kullanıcı tarafından değiştirilmiş "
                   "ya da silinmiş olabilir. Listeyi yenileyiniz.");
const QString kNotUnique = QStringLiteral("Kayıt anahtarı birden çok kayda uyuyor; değişiklik "
                                          "yapılmadı.");

} // namespace

DDSetWriter::DDSetWriter(TNorvaneDB& db, const QString& table, const QList<DDSetField>& fields,
                         int tableKeyColumns)
    : m_db(db)
    , m_table(table)
    , m_fields(fields)
    , m_tableKeyColumns(tableKeyColumns)
{
}

bool DDSetWriter::hasWritableFields() const
{
    return std::any_of(m_fields.begin(), m_fields.end(),
                       [](const DDSetField& f) { return f.inTable; });
}

// The primary-key fields are used only when all of the table's key columns are present, sorted
// into key order: with key positions 1 and 2 held by fields 3 and 0, the result is 3 then 0.
// Otherwise field 0 stands for the row if it belongs to the table; if not, DbError is thrown.
QList<int> DDSetWriter::keyFields() const
{
    QList<int> key;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].inTable && m_fields[i].keyPosition > 0)
            key << i;
    }
    if (m_tableKeyColumns > 0 && key.size() == m_tableKeyColumns) {
        std::sort(key.begin(), key.end(), [this](int a, int b) {
            return m_fields[a].keyPosition < m_fields[b].keyPosition;
        });
        return key;
    }
    // No primary key among the fields: the first field stands for the row.
    if (!m_fields.isEmpty() && m_fields[0].inTable)
        return {0};
    throw DbError(QStringLiteral("%1 tablosunda kaydı belirleyen alan bulunamadı.").arg(m_table));
}

QVariant DDSetWriter::bound(int field, const QVariant& value) const
{
    // Only non-null string values of secret columns are replaced by what secret() returns;
    // everything else is bound as given.
    if (isSecretColumn(m_fields[field].name) && value.isValid() && !value.isNull() &&
        value.metaType().id() == QMetaType::QString)
        return secret(value.toString());
    return value;
}

QString DDSetWriter::whereKey(const QVariantList& row, QVariantList& params) const
{
    const SqlDialect& d = m_db.dialect();
    QStringList parts;
    for (int i : keyFields()) {
        parts << d.id(m_fields[i].name) + QStringLiteral(" = ?");
        // Key values are appended after any parameters already in the list, matching the order of
        // the ? marks in the final statement.
        params << bound(i, row.value(i));
    }
    return parts.join(QStringLiteral(" AND "));
}

QString DDSetWriter::returningList() const
{
    const SqlDialect& d = m_db.dialect();
    QStringList columns;
    for (const DDSetField& f : m_fields) {
        if (f.inTable)
            columns << d.id(f.name);
    }
    return columns.join(QLatin1Char(','));
}

QVariantList DDSetWriter::merged(const QVariantList& row, const SqlResult& stored) const
{
    QVariantList out = row;
    for (int i = 0; i < m_fields.size(); ++i) {
        // Each value is looked up by name, so fields missing from the result or outside the table
        // keep their row values.
        const int c = stored.columnIndex(m_fields[i].name);
        if (m_fields[i].inTable && c >= 0)
            out[i] = normalizedValue(stored.value(0, c), m_fields[i].type);
    }
    return out;
}

QVariantList DDSetWriter::insert(const QVariantList& row)
{
    const SqlDialect& d = m_db.dialect();
    QStringList columns;
    QStringList marks;
    QVariantList params;
    for (int i = 0; i < m_fields.size(); ++i) {
        const DDSetField& f = m_fields[i];
        const QVariant v = row.value(i);
        // Empty columns are left out so that the table's defaults apply.
        if (!f.inTable || !v.isValid() || v.isNull())
            continue;
        columns << d.id(f.name);
        marks << QStringLiteral("?");
        params << bound(i, v);
    }
    const QString target = d.id(m_table);
    // With every column empty, the statement falls back to DEFAULT VALUES.
    const QString sql = columns.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING %2")
                                  .arg(target, returningList())
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                                  .arg(target, columns.join(QLatin1Char(',')),
                                       marks.join(QLatin1Char(',')), returningList());
    const SqlResult stored = m_db.query(sql, params);
    return merged(row, stored);
}

QVariantList DDSetWriter::update(const QVariantList& before, const QVariantList& after)
{
    const SqlDialect& d = m_db.dialect();
    QStringList sets;
    QVariantList params;
    for (int i = 0; i < m_fields.size(); ++i) {
        const DDSetField& f = m_fields[i];
        // Only in-table columns whose value text differs are set; when none differ, no statement
        // runs and the row comes back as given.
        if (!f.inTable || sameValue(before.value(i), after.value(i), f.type))
            continue;
        sets << d.id(f.name) + QStringLiteral(" = ?");
        params << bound(i, after.value(i));
    }
    if (sets.isEmpty())
        return after;
    // The key comes from the row before the edit, so a changed key still finds the stored row.
    const QString where = whereKey(before, params);
    const SqlResult stored =
        m_db.query(QStringLiteral("UPDATE %1 SET %2 WHERE %3 RETURNING %4")
                       .arg(d.id(m_table), sets.join(QLatin1Char(',')), where, returningList()),
                   params);
    if (stored.isEmpty())
        throw DbError(kGone);
    if (stored.size() > 1)
        throw DbError(kNotUnique);
    return merged(after, stored);
}

void DDSetWriter::remove(const QVariantList& row)
{
    QVariantList params;
    const QString where = whereKey(row, params);
    // execute returns the number of rows removed, and anything but exactly one throws.
    const int n = m_db.execute(
        QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_db.dialect().id(m_table), where), params);
    if (n == 0)
        throw DbError(kGone);
    if (n > 1)
        throw DbError(kNotUnique);
}

} // namespace kavro
