/*
 * Checks one row of a master-data table against the table's shared rules and against reference
 * codes held in the database. The constructor reads, once and only for the table by name, the sets
 * and pairs that table's checks compare with. `check` first tests the mandatory and non-negative
 * columns and, only when those pass, runs the one table-specific check picked by table name.
 * `columnsNeeded` lists the columns those checks read, so a stored row loaded with them can be
 * checked the same way as a file row.
 */
#include "backoffice/masterrowrules.h"

#include "bill/checkrow.h"
#include "data/norvanedb.h"
#include "tables/tabledefinitions.h"

namespace kavro {

namespace {

// A missing column yields an invalid QVariant, so this returns an empty string rather than
// failing.
QString textOf(const MasterRowRules::Row& row, const char* column)
{
    return row.value(QString::fromLatin1(column)).toString().trimmed();
}

// Empty covers an invalid value, a null value and text made only of blanks, so a cell of spaces
// counts as not filled.
bool isEmpty(const QVariant& v)
{
    return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty();
}

bool is(const MasterTable& t, const char* name)
{
    return t.name == QLatin1String(name);
}

} // namespace

// Order is kept and duplicates are dropped: the id column first, then the key, mandatory and
// non-negative columns, then the extra columns read by the table-specific checks.
QStringList MasterRowRules::columnsNeeded(const MasterTable& table)
{
    QStringList out;
    if (!table.idColumn.isEmpty())
        out << table.idColumn;
    for (const QString& c : table.naturalKey + table.mandatory + table.nonNegative) {
        if (!out.contains(c))
            out << c;
    }
    QStringList more;
    if (is(table, "STOK"))
        more = {QStringLiteral("SDEPART"), QStringLiteral("GGRUP"), QStringLiteral("HYERI")};
    else if (is(table, "HHOUR"))
        more = {QStringLiteral("GUNLER")};
    else if (is(table, "GARSON"))
        more = {QStringLiteral("DEPKODU"), QStringLiteral("GGRUPID")};
    for (const QString& c : more) {
        if (!out.contains(c))
            out << c;
    }
    return out;
}

MasterRowRules::MasterRowRules(TNorvaneDB& db, const MasterTable& table)
    : m_db(db)
    , m_table(table)
{
    // Only what this table's rows refer to is read.
    if (is(table, "STOK")) {
        m_groups = codes(QStringLiteral("SELECT KODU FROM STOKGRUP"));
        m_revenueGroups = codes(QStringLiteral("SELECT KODU FROM GELIRGRUP"));
    }
    // Departments are loaded for the four tables whose checks look them up; other tables leave the
    // set empty.
    if (is(table, "STOK") || is(table, "UFIYAT") || is(table, "HHOUR") || is(table, "MASALAR"))
        m_departments = codes(QStringLiteral("SELECT KODU FROM DEPART"));
    if (is(table, "UFIYAT") || is(table, "HHOUR"))
        m_products = codes(QStringLiteral("SELECT STOKID FROM STOK"));
    if (is(table, "GARSON"))
        m_waiterGroups = codes(QStringLiteral("SELECT GGRUPID FROM GARSONGRUP"));
    if (is(table, "MASALAR")) {
        // Each waiter is kept as a pair of code and departments, so `checkTable` can compare a
        // table number with the waiters of that department.
        for (const QVariantList& r :
             db.query(QStringLiteral("SELECT GKODU,DEPKODU FROM GARSON")).rows())
            m_waiters << QStringList{r.value(0).toString().trimmed(), r.value(1).toString()};
    }
    if (is(table, "GARSON")) {
        for (const QVariantList& r :
             db.query(QStringLiteral("SELECT DEPART,MASANO FROM MASALAR")).rows())
            m_tables << QStringList{r.value(0).toString().trimmed(),
                                    r.value(1).toString().trimmed()};
    }
}

// Only the first column of each result row is kept, trimmed, so stored codes padded with blanks
// still match the trimmed text from `textOf`.
QSet<QString> MasterRowRules::codes(const QString& sql) const
{
    QSet<QString> out;
    for (const QVariantList& r : m_db.query(sql).rows())
        out.insert(r.value(0).toString().trimmed());
    return out;
}

QStringList MasterRowRules::check(const Row& row) const
{
    QStringList reasons;
    for (const QString& c : m_table.mandatory) {
        if (isEmpty(row.value(c)))
            reasons << QStringLiteral("%1 boş olamaz.").arg(c);
    }
    for (const QString& c : m_table.nonNegative) {
        const QVariant v = row.value(c);
        if (!isEmpty(v) && v.toDouble() < 0)
            reasons << QStringLiteral("%1 eksi olamaz: %2").arg(c, v.toString());
    }
    // The specific checks read mandatory columns as present, so they run only on a row with no
    // such reason.
    if (!reasons.isEmpty())
        return reasons; // the rules below build on the mandatory columns
    if (is(m_table, "STOK"))
        reasons << checkProduct(row);
    else if (is(m_table, "UFIYAT") || is(m_table, "HHOUR"))
        reasons << checkPricedProduct(row);
    else if (is(m_table, "MASALAR"))
        reasons << checkTable(row);
    else if (is(m_table, "GARSON"))
        reasons << checkWaiter(row);
    return reasons;
}

QStringList MasterRowRules::checkProduct(const Row& row) const
{
    QStringList reasons;
    const QString group = textOf(row, "GRUP");
    if (!m_groups.contains(group))
        reasons << QStringLiteral("Ürün grubu bulunamadı: %1").arg(group);
    // The sales departments are whole codes separated by commas.
    for (const QString& code : textOf(row, "SDEPART").split(u',', Qt::SkipEmptyParts)) {
        if (!m_departments.contains(code.trimmed()))
            reasons << QStringLiteral("Satış departmanı bulunamadı: %1").arg(code.trimmed());
    }
    const QString revenue = textOf(row, "GGRUP");
    // An empty revenue group passes; only a filled one must exist.
    if (!revenue.isEmpty() && !m_revenueGroups.contains(revenue))
        reasons << QStringLiteral("Gelir grubu bulunamadı: %1").arg(revenue);
    const QVariant place = row.value(QStringLiteral("HYERI"));
    if (!isEmpty(place) && (place.toInt() < 0 || place.toInt() > 4))
        reasons << QStringLiteral("Hazırlama yeri 1 ile 4 arasında olmalı: %1").arg(place.toInt());
    return reasons;
}

QStringList MasterRowRules::checkPricedProduct(const Row& row) const
{
    QStringList reasons;
    const QString department = textOf(row, "DEPART");
    if (!m_departments.contains(department))
        reasons << QStringLiteral("Departman bulunamadı: %1").arg(department);
    const QString product = textOf(row, "STOKID");
    if (!m_products.contains(product))
        reasons << QStringLiteral("Ürün bulunamadı: STOKID %1").arg(product);
    // GUNLER must hold each digit from 1 to 7 at most once: "135" passes, "1351" stops at the
    // second "1". Only one reason is added, however many characters are wrong.
    if (is(m_table, "HHOUR")) {
        const QString days = textOf(row, "GUNLER");
        QSet<QChar> seen;
        for (const QChar d : days) {
            if (d < u'1' || d > u'7' || seen.contains(d)) {
                reasons << QStringLiteral("GUNLER yalnız 1 (Pazar) ile 7 (Cumartesi) arası "
                                          "rakamlardan, her biri bir kez: %1")
                               .arg(days);
                break;
            }
            seen.insert(d);
        }
    }
    return reasons;
}

QStringList MasterRowRules::checkTable(const Row& row) const
{
    QStringList reasons;
    const QString department = textOf(row, "DEPART");
    const QString number = textOf(row, "MASANO");
    if (!m_departments.contains(department))
        reasons << QStringLiteral("Departman bulunamadı: %1").arg(department);
    // `tableNoRefusal` gives an optional refusal text for the number, judged against the longest
    // table number the definitions allow.
    if (const auto refusal = CheckRow::tableNoRefusal(number, TableDefinitions::longestNumber()))
        reasons << *refusal;
    // A table may not share its number with a waiter whose departments, as judged by `worksIn`,
    // include this table's department.
    for (const QStringList& waiter : m_waiters) {
        if (waiter.value(0) == number && TableDefinitions::worksIn(waiter.value(1), department)) {
            reasons << QStringLiteral("Masa No bu departmanın bir garson koduyla aynı olamaz: %1")
                           .arg(number);
            break;
        }
    }
    return reasons;
}

QStringList MasterRowRules::checkWaiter(const Row& row) const
{
    QStringList reasons;
    const QString code = textOf(row, "GKODU");
    // His own check is numbered with his code.
    if (CheckRow::tableNoRefusal(code, code.size()))
        reasons << QStringLiteral("Garson kodu Z harfi ile başlayamaz.");
    const QVariant group = row.value(QStringLiteral("GGRUPID"));
    // An empty group or a group of 0 means none and passes; any other id must be among the stored
    // waiter groups.
    if (!isEmpty(group) && group.toLongLong() != 0 && !m_waiterGroups.contains(group.toString()))
        reasons << QStringLiteral("Garson grubu bulunamadı: %1").arg(group.toString());
    const QString departments = textOf(row, "DEPKODU");
    // The mirror of the table rule: the code may not equal the number of a table in a department
    // the waiter works in.
    for (const QStringList& table : m_tables) {
        if (table.value(1) == code && TableDefinitions::worksIn(departments, table.value(0))) {
            reasons << QStringLiteral(
                           "Garson kodu departmanındaki bir masa numarasıyla aynı olamaz: %1")
                           .arg(code);
            break;
        }
    }
    return reasons;
}

} // namespace kavro
