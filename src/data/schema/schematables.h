#pragma once

#include "data/tabledef.h"

#include <QString>

namespace kavro {

struct SqlDialect;

// Every table and view the programme uses, as data. The numbered upgrade
// steps (schemasteps.cpp) create them; business code only needs the names.
namespace schema {

// Table definitions name hundreds of columns; they are all plain ASCII.
inline QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// A view whose text depends on the engine only through the dialect (quoted
// reserved names). `version` goes into its upkeep marker: a new text needs a
// new version so that databases with the old text replace it.
struct ViewDef
{
    QString name;
    QString version;
    QString select;
};

// Archive tables are filled with INSERT ... SELECT * from the day's tables, so
// they are made from the live table itself and keep its column order
// (SchemaBuilder::EnsureCopyOf).
struct MirrorDef
{
    QString name;
    QList<IndexDef> indexes;
};

// System: settings, counters, audit log, currencies, programme date.
TableDef configTable();       // CONFIG
TableDef countersTable();     // SAYACLAR
TableDef logTable();          // LOG
TableDef currencyTable();     // DOVIZ
TableDef currencyRateTable(); // DOVIZISL
IndexDef currencyRateCodeIndex();
TableDef programDateTable();                    // PTARIH
ViewDef logListView(const SqlDialect& dialect); // LOGLISTESI

// Users, rights, access, the hotel and its branches.
TableDef userTable();       // USER
TableDef userRightsTable(); // USERD
TableDef accessTable();     // ERISIM
TableDef hotelTable();      // OTEL
TableDef branchTable();     // SUBELER
// The module columns of USER that an upgrade opens (1) where they are empty.
QStringList userModulesOpenedByUpgrade();
// The columns the access step adds to an OTEL table of an older shape.
QList<ColumnDef> hotelColumnsOfAccessStep();

// Forms, menus, help pages, messages and the address book.
TableDef formTable();             // FORMLAR
TableDef formFieldTable();        // FORMDETAY
TableDef menuTable();             // TDMENU
TableDef connectionStringTable(); // TDCONNSTR
TableDef manualTable();           // MANUAL
TableDef messageTable();          // MESAJ
TableDef addressBookTable();      // REHBER
// The columns the form-table upgrade adds to a FORMLAR of an older shape.
QList<ColumnDef> formColumnsOfFormUpgrade();

// Translation tables of the setup database.
TableDef languageTable();                   // LANGCODE
TableDef sentenceTable();                   // LANGSENT
TableDef translationTable();                // LANGSENTD
QList<QPair<QString, QString>> languages(); // code, name

// Master data of the outlet.
TableDef productGroupTable();     // STOKGRUP
TableDef productTable();          // STOK
TableDef revenueGroupTable();     // GELIRGRUP
TableDef departmentTable();       // DEPART
TableDef diningTableTable();      // MASALAR
TableDef waiterGroupTable();      // GARSONGRUP
TableDef waiterTable();           // GARSON
TableDef waiterGroupRightTable(); // GARSONGRUPYETKI
TableDef happyHourTable();        // HHOUR
TableDef departmentPriceTable();  // UFIYAT
TableDef extraTable();            // OZELLIK
TableDef discountTable();         // INDTANIM

// Checks, their lines, the archive and the stored X reports.
TableDef checkTable();     // ADISYON
TableDef checkLineTable(); // ADSSATIR
MirrorDef checkArchive();  // FISARSIV, a copy of ADISYON
MirrorDef lineArchive();   // FSSTRARV, a copy of ADSSATIR
ViewDef allChecksView();   // TUMADS: the day's and the archived checks
ViewDef allLinesView();    // TUMADSSTR
TableDef xReportTable();   // XRAP
// The partial unique index that keeps one open check per department and table.
IndexDef openCheckIndex();
// The condition that makes a check row open, on the table number column
// given (an alias may come with it). Statements that look for open checks
// write exactly this text: the engines use a partial index only for a
// statement that repeats its condition.
QString openCheckCondition(const QString& tableNoColumn = QStringLiteral("MASANO"));
// Finished products without a revenue group are never posted to a folio; the
// terminal warns about them at every start, through the small partial index
// of this condition.
QString withoutRevenueGroupCondition();
// The check index of the first schema, whose condition no statement repeats.
QString formerOpenCheckIndexName();
// The products by group and kind, and those without a revenue group.
IndexDef sellableByGroupIndex();
IndexDef withoutRevenueGroupIndex();

// Stays, guests, folios and current accounts.
TableDef stayTable();               // RES
TableDef stayNumberTable();         // KNO
TableDef stayPersonTable();         // REZKISI
TableDef guestTable();              // MISAFIR
TableDef folioTable();              // FOLYOISL
TableDef accountTable();            // CARI
TableDef accountTransactionTable(); // CARIISL
TableDef customerTable();           // MUSTERI
TableDef customerMovementTable();   // MUSTISL
TableDef cashBookTable();           // TPKASA
TableDef paymentPlanTable();        // PLAN
TableDef ledgerAccountTable();      // UCHESAP: ledger accounts that accounts link to
TableDef invoiceGroupTable();       // FATGRUP: special codes of transactions
ViewDef inHouseView();              // CIN: the stays that are checked in
ViewDef accountMovementView();      // CARIISLEM: both sides of every CARIISL row
ViewDef staffFolioView();           // PERSFOLYO

// Stores, stock slips and recipes.
TableDef storeTable();         // DEPO
TableDef stockSlipTable();     // DEPOFIS
TableDef stockSlipLineTable(); // DEPOFISISL
TableDef recipeTable();        // RECETE

// Printing: the durable queue of raw print jobs.
TableDef printJobTable(); // PRINTJOB
// The check lines each order ticket carries.
TableDef printJobLineTable(); // PRINTJOBSATIR

// Checks taken back by a negative copy, each at most once.
TableDef checkReversalTable(); // ADSIPTAL

// Helpers for the definitions.
inline ColumnDef zeroByDefault(ColumnDef c)
{
    return col::withDefault(std::move(c), QStringLiteral("0"));
}
// The column names of a definition, in order, joined with ",".
QString columnList(const TableDef& table);
// The definitions of the named columns, in the order of `names`.
QList<ColumnDef> columnsNamed(const TableDef& table, const QStringList& names);

} // namespace schema
} // namespace kavro
