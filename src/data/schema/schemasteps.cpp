#include "data/norvanedb.h"
#include "data/schema/schematables.h"
#include "data/schemastep.h"
#include "data/schemaupkeep.h"
#include "data/sqldialect.h"

#include <tuple>

namespace kavro {

namespace {

using namespace schema;

void ensureTables(SchemaUpkeep& u, const QList<TableDef>& tables)
{
    for (const TableDef& t : tables)
        u.builder().EnsureTable(t);
}

void ensureView(SchemaUpkeep& u, const ViewDef& v)
{
    u.EnsureView(v.version, v.name, v.select, true);
}

// 1: settings, counters, audit log, currencies and the programme date.
void systemTables(SchemaUpkeep& u)
{
    ensureTables(u, {configTable(), countersTable(), logTable(), currencyTable(),
                     currencyRateTable(), programDateTable()});
    ensureView(u, logListView(u.db().dialect()));
}

// 2: users and rights, access tracking, the hotel and its branches.
void usersAndAccess(SchemaUpkeep& u)
{
    SchemaBuilder& b = u.builder();
    TNorvaneDB& db = u.db();
    const TableDef user = userTable();
    const QString userTableName = db.dialect().id(user.name);

    u.markedStep(QStringLiteral("User Tablosu 4Guncellendi"), [&] {
        // A USER table of an older programme lacks the row id; it gets one
        // with its rows numbered, then the columns it misses.
        if (db.tableExists(user.name))
            b.addIdentityColumn(user, QStringLiteral("USERID"));
        b.EnsureTable(user);
        // Users of such a table keep the programmes they could use.
        for (const QString& module : userModulesOpenedByUpgrade())
            db.execute(
                QStringLiteral("UPDATE %1 SET %2=1 WHERE %2 IS NULL").arg(userTableName, module));
    });
    b.EnsureTable(userRightsTable());

    u.markedStep(QStringLiteral("ERISIM Tablosu 1Yaratildi"), [&] {
        b.EnsureTable(accessTable());
        u.EnsureTable(hotelTable());
        u.EnsureColumns(hotelTable().name, hotelColumnsOfAccessStep());
    });
    b.EnsureTable(branchTable());
}

// 3: the catalogue and settings of forms, menus, help pages, messages and
// the address book.
void formsAndMessages(SchemaUpkeep& u)
{
    const TableDef forms = formTable();
    u.EnsureTable(forms);
    u.markedStep(QStringLiteral("Formlar Tablosu Yenilendi"), [&] {
        const QList<ColumnDef> added = formColumnsOfFormUpgrade();
        u.EnsureColumns(forms.name, added);
        // An older, narrower filter column is widened with its contents.
        for (const ColumnDef& c : added) {
            if (c.name == QLatin1String("EFILTER"))
                u.builder().widenText(forms.name, c);
        }
        u.db().execute(
            QStringLiteral("UPDATE FORMLAR SET TASARIMAKTIF=1 WHERE TASARIMAKTIF IS NULL"));
    });
    u.EnsureTable(formFieldTable());
    u.EnsureTable(menuTable());
    u.EnsureTable(connectionStringTable());
    ensureTables(u, {manualTable(), messageTable(), addressBookTable()});
}

// 4: the outlet's master data.
void masterData(SchemaUpkeep& u)
{
    ensureTables(u, {productGroupTable(), productTable(), revenueGroupTable(), departmentTable(),
                     diningTableTable(), waiterGroupTable(), waiterTable(), waiterGroupRightTable(),
                     happyHourTable(), departmentPriceTable(), extraTable(), discountTable(),
                     storeTable(), recipeTable()});
}

// 5: checks and lines, their archive, stored X reports and stock slips.
void checksAndArchive(SchemaUpkeep& u)
{
    const TableDef checks = checkTable();
    const TableDef lines = checkLineTable();
    ensureTables(u, {checks, lines});
    const ViewDef allChecks = allChecksView();
    const ViewDef allLines = allLinesView();
    for (const auto& [mirror, source, view] : {std::tuple{checkArchive(), checks, allChecks.name},
                                               std::tuple{lineArchive(), lines, allLines.name}})
        u.builder().EnsureCopyOf(mirror.name, source, mirror.indexes, {view});
    ensureView(u, allChecks);
    ensureView(u, allLines);
    ensureTables(u, {xReportTable(), stockSlipTable(), stockSlipLineTable()});
}

// 6: stays and guests, folios, current accounts and the restaurant's own
// customer book.
void staysAndAccounts(SchemaUpkeep& u)
{
    ensureTables(u, {stayTable(), stayNumberTable(), stayPersonTable(), guestTable(), folioTable(),
                     accountTable(), accountTransactionTable(), customerTable(),
                     customerMovementTable(), cashBookTable(), paymentPlanTable(),
                     ledgerAccountTable(), invoiceGroupTable()});
    for (const ViewDef& v : {inHouseView(), accountMovementView(), staffFolioView()})
        ensureView(u, v);
}

void translationTables(SchemaUpkeep& u)
{
    ensureTables(u, {countersTable(), languageTable(), sentenceTable(), translationTable()});
    for (const auto& [code, name] : languages())
        u.db().execute(QStringLiteral("INSERT INTO LANGCODE (LANGCODE,LANGNAME) VALUES (?,?) "
                                      "ON CONFLICT (LANGCODE) DO NOTHING"),
                       {code, name});
}

// 7: one rights row per waiter group and action, and a keypad code that
// finds one waiter. Two terminals asking a new action at once could leave
// twin rows; the most permissive of them stays.
void waiterUniqueness(SchemaUpkeep& u)
{
    TNorvaneDB& db = u.db();
    db.execute(QStringLiteral(
        "DELETE FROM GARSONGRUPYETKI WHERE EXISTS (SELECT 1 FROM GARSONGRUPYETKI O "
        "WHERE O.GGRUPID = GARSONGRUPYETKI.GGRUPID AND O.ISLEMADI = GARSONGRUPYETKI.ISLEMADI "
        "AND (COALESCE(O.YETKIVAR,0) > COALESCE(GARSONGRUPYETKI.YETKIVAR,0) "
        "OR (COALESCE(O.YETKIVAR,0) = COALESCE(GARSONGRUPYETKI.YETKIVAR,0) "
        "AND O.GYETKIID < GARSONGRUPYETKI.GYETKIID)))"));
    u.builder().EnsureIndex(QStringLiteral("GARSONGRUPYETKI"),
                            {QStringLiteral("UX_GARSONGRUPYETKI_ISLEM"),
                             {QStringLiteral("GGRUPID"), QStringLiteral("ISLEMADI")},
                             true,
                             {}});
    // Codes shared by two waiters can only come from an older programme; they
    // cannot be told apart here, so such a database keeps the check of the
    // code service alone.
    const bool shared = !db.query(QStringLiteral("SELECT GSIFRE FROM GARSON WHERE GSIFRE <> '' "
                                                 "GROUP BY GSIFRE HAVING COUNT(*) > 1"))
                             .isEmpty();
    if (!shared)
        u.builder().EnsureIndex(QStringLiteral("GARSON"), {QStringLiteral("UX_GARSON_GSIFRE"),
                                                           {QStringLiteral("GSIFRE")},
                                                           true,
                                                           QStringLiteral("GSIFRE <> ''")});
}

// 8: the queue of raw print jobs, which keeps every ticket until its printer
// has taken it.
void printQueue(SchemaUpkeep& u)
{
    ensureTables(u, {printJobTable()});
}

// 9: which check lines each order ticket carries, so that a line counts as
// sent only once its ticket reached the printer.
void ticketLines(SchemaUpkeep& u)
{
    ensureTables(u, {printJobLineTable()});
}

// 10: currency codes of the rates are matched whatever their letter case, and
// that lookup keeps an index.
void currencyCodesAnyCase(SchemaUpkeep& u)
{
    u.builder().EnsureIndex(QStringLiteral("DOVIZISL"), currencyRateCodeIndex());
}

// 11: indexes for the statements of a busy day. The open-check index takes
// the condition the statements write, so that finding a table's open check
// never reads the day's closed ones; the products get indexes for the group
// page and for the warning at start.
void busyDayIndexes(SchemaUpkeep& u)
{
    SchemaBuilder& b = u.builder();
    b.dropIndex(formerOpenCheckIndexName());
    b.EnsureIndex(checkTable().name, openCheckIndex());
    const QString products = productTable().name;
    b.EnsureIndex(products, sellableByGroupIndex());
    b.EnsureIndex(products, withoutRevenueGroupIndex());
}

// 12: what the print queue knows of a job beyond printed or not: the
// attempts the printer may have printed, the reprint mark, the printer the
// job's name resolved to.
void printJobOutcomes(SchemaUpkeep& u)
{
    ensureTables(u, {printJobTable()});
}

// 13: an order ticket records the quantity of each line it carries, and a
// line is sent from the moment a ticket takes it. Tickets still waiting from
// before hold their lines the same way.
void ticketQuantities(SchemaUpkeep& u)
{
    TNorvaneDB& db = u.db();
    ensureTables(u, {printJobLineTable()});
    db.execute(QStringLiteral("UPDATE PRINTJOBSATIR SET ADET=(SELECT A.ADET FROM ADSSATIR A "
                              "WHERE A.COUNTER=PRINTJOBSATIR.SATIRCOUNTER) WHERE ADET IS NULL"));
    db.execute(
        QStringLiteral("UPDATE ADSSATIR SET SIP=1 WHERE COALESCE(SIP,0)=0 AND EXISTS "
                       "(SELECT 1 FROM PRINTJOBSATIR L WHERE L.SATIRCOUNTER=ADSSATIR.COUNTER "
                       "AND L.TUR=0)"));
}

// 14: the card kinds a payment offers are the departments marked "KK" in
// GRUBU; the discount rules of INDTANIM were there from step 4.
void cardKinds(SchemaUpkeep& u)
{
    ensureTables(u, {departmentTable()});
}

// 15: a closed check is reversed at most once; the reversal is recorded
// with the copy that took it back.
void checkReversals(SchemaUpkeep& u)
{
    ensureTables(u, {checkReversalTable()});
}

} // namespace

QList<SchemaStep> workingSchemaSteps()
{
    return {
        {1, QStringLiteral("Sistem tabloları"), systemTables},
        {2, QStringLiteral("Kullanıcılar, erişim ve otel"), usersAndAccess},
        {3, QStringLiteral("Formlar, menüler ve mesajlar"), formsAndMessages},
        {4, QStringLiteral("Ana kayıtlar"), masterData},
        {5, QStringLiteral("Adisyonlar ve arşiv"), checksAndArchive},
        {6, QStringLiteral("Konaklama ve cari hesaplar"), staysAndAccounts},
        {7, QStringLiteral("Garson şifre ve yetki tekilliği"), waiterUniqueness},
        {8, QStringLiteral("Yazdırma kuyruğu"), printQueue},
        {9, QStringLiteral("Sipariş fişi satırları"), ticketLines},
        {10, QStringLiteral("Döviz kodları harf büyüklüğünden bağımsız"), currencyCodesAnyCase},
        {11, QStringLiteral("Yoğun gün dizinleri"), busyDayIndexes},
        {12, QStringLiteral("Yazdırma işlerinin sonuçları"), printJobOutcomes},
        {13, QStringLiteral("Sipariş fişi satır adetleri"), ticketQuantities},
        {14, QStringLiteral("Kredi kartı türleri"), cardKinds},
        {15, QStringLiteral("Adisyon iptalleri"), checkReversals},
    };
}

QList<SchemaStep> setupSchemaSteps()
{
    return {
        {1, QStringLiteral("Çeviri tabloları"), translationTables},
    };
}

} // namespace kavro
