/*
 * Builds, once and on first use, the fixed list of tables that master-data import and export may
 * touch. Each entry starts from its schema definition and adds the guarding form, the id and key
 * columns, the mandatory, non-negative and time-of-day columns, and the defaults for new rows.
 * Lookups by name ignore case and trim the name. The returned pointers point into the static list,
 * so they stay valid for the life of the program.
 */
#include "backoffice/masterdatacatalogue.h"

#include "data/ddsetfield.h"
#include "data/schema/schematables.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace kavro {

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// The table definitions hold the columns and their types; the catalogue adds
// what the import needs to know of them.
MasterTable fromSchema(const TableDef& def, const char* caption, const char* idColumn,
                       QStringList naturalKey)
{
    // Empty caption or id text gives an empty field; an empty idColumn means rows are found by
    // their natural key only.
    MasterTable t;
    t.name = def.name;
    t.formCaption = s(caption);
    t.idColumn = s(idColumn);
    t.naturalKey = std::move(naturalKey);
    for (const ColumnDef& c : def.columns) {
        // Secret columns go to writeOnly instead of columns, so columnNames(), and every SELECT
        // built from it, never names them.
        if (isSecretColumn(c.name))
            t.writeOnly << c.name;
        else
            t.columns << c;
    }
    return t;
}

// Happy-hour times are kept as a time on the client's day zero.
QVariant timeOfDay(int hour, int minute)
{
    return QDateTime(QDate(1899, 12, 30), QTime(hour, minute));
}

QList<MasterTable> build()
{
    QList<MasterTable> list;

    // Product groups have no system id, so a file row finds its group by KODU alone.
    MasterTable groups = fromSchema(schema::productGroupTable(), "Ürün Giriş", "", {s("KODU")});
    groups.mandatory = {s("KODU"), s("ADI")};
    list << groups;

    MasterTable products = fromSchema(schema::productTable(), "Ürün Giriş", "STOKID", {s("KODU")});
    products.mandatory = {s("KODU"), s("ADI"), s("GRUP")};
    products.nonNegative = {s("SFIYAT1"), s("SFIYAT2"), s("SFIYAT3"),
                            s("SFIYAT4"), s("SFIYAT5"), s("MALIYET")};
    // What the product form gives a new card: a product sold at the terminal.
    products.newRowDefaults.insert(s("TURU"), s("Mamul"));
    list << products;

    // A price row is found either by UFIYATID or by the DEPART and STOKID pair.
    MasterTable prices = fromSchema(schema::departmentPriceTable(), "Departman Ürün Fiyat Listesi",
                                    "UFIYATID", {s("DEPART"), s("STOKID")});
    prices.mandatory = {s("DEPART"), s("STOKID"), s("FIYAT")};
    prices.nonNegative = {s("FIYAT")};
    list << prices;

    // The natural key is empty, so a file row finds a stored happy hour only by HHOURID, and the
    // header check asks for no key columns.
    MasterTable happy =
        fromSchema(schema::happyHourTable(), "Happy Hour Fiyat Bilgileri", "HHOURID", {});
    happy.mandatory = {s("STOKID"), s("DEPART")};
    happy.timeOfDay = {s("HBASSAAT"), s("HBITSAAT")};
    happy.nonNegative = {s("HFIYAT"), s("HORAN")};
    // A new happy hour whose time cells are empty runs from 17:00 to 19:00.
    happy.newRowDefaults.insert(s("HBASSAAT"), timeOfDay(17, 0));
    happy.newRowDefaults.insert(s("HBITSAAT"), timeOfDay(19, 0));
    happy.newRowDefaults.insert(s("GUNLER"), s("1234567"));
    list << happy;

    MasterTable departments =
        fromSchema(schema::departmentTable(), "Salon Masa ve Garson Tanımları", "", {s("KODU")});
    departments.mandatory = {s("KODU"), s("ADI")};
    // A new department sells at the terminal at once, as one made on the
    // hall form does; without ISLEMTURU the waiter login would not offer it.
    departments.newRowDefaults.insert(s("TUR"), s("B"));
    departments.newRowDefaults.insert(s("YI"), 1);
    departments.newRowDefaults.insert(s("ISLEMTURU"), 1);
    list << departments;

    MasterTable tables = fromSchema(schema::diningTableTable(), "Salon Masa ve Garson Tanımları",
                                    "MASAID", {s("DEPART"), s("MASANO")});
    tables.mandatory = {s("DEPART"), s("MASANO")};
    tables.newRowDefaults.insert(s("STATU"), 0);
    list << tables;

    // Waiters are found by ID or by GKODU; their secret columns were already moved to writeOnly by
    // fromSchema.
    MasterTable waiters =
        fromSchema(schema::waiterTable(), "Salon Masa ve Garson Tanımları", "ID", {s("GKODU")});
    waiters.mandatory = {s("GKODU"), s("GADI")};
    list << waiters;

    return list;
}

} // namespace

// The pointer points into columns, so it lives as long as this MasterTable; a write-only column is
// never found here.
const ColumnDef* MasterTable::column(const QString& name) const
{
    for (const ColumnDef& c : columns) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

QStringList MasterTable::columnNames() const
{
    QStringList out;
    for (const ColumnDef& c : columns)
        out << c.name;
    return out;
}

const QList<MasterTable>& MasterDataCatalogue::tables()
{
    // A function-local static is built on the first call and shared by every later one.
    static const QList<MasterTable> list = build();
    return list;
}

const MasterTable* MasterDataCatalogue::find(const QString& name)
{
    for (const MasterTable& t : tables()) {
        // Only the argument is trimmed; the catalogue's names are compared as they are.
        if (t.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

QStringList MasterDataCatalogue::names()
{
    QStringList out;
    for (const MasterTable& t : tables())
        out << t.name;
    return out;
}

QString MasterDataCatalogue::unknownTableText(const QString& name)
{
    // The message lists every table the catalogue holds.
    return QStringLiteral("Bu tablo aktarılamaz: %1 (aktarılabilen tablolar: %2)")
        .arg(name, names().join(QStringLiteral(", ")));
}

} // namespace kavro
