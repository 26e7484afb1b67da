// kavro-test: db
// Master data to and from files: a good file inserts and updates through
// the dataset with its LOG rows; one bad row and nothing is written, every
// bad row named by its line; hostile strings stay values; Windows-1254
// files; the rights of the forms; export and import back changing nothing;
// waiters that never travel with their keypad codes.
#include "backoffice/masterdatacatalogue.h"
#include "backoffice/masterdataexport.h"
#include "backoffice/masterdataimport.h"
#include "data/codepage.h"
#include "data/norvanedb.h"
#include "data/sqldialect.h"
#include "data/useraccounts.h"
#include "data/userlogin.h"
#include "data/userrefusal.h"
#include "support/testsystem.h"
#include "support/zipentries.h"
#include "tables/waitercodes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kavro;
using kavro::test::TestSystem;

namespace {

// One password for both test users, so logIn needs only the code.
const QString kPassword = QStringLiteral("Mudur-Sifre-1");

// An outlet with two departments, two product groups, two products, a
// waiter group and two back-office users: a manager and a trainee (level 1).
class Outlet
{
public:
    // Seeds the rows the imports refer to, then logs the level-7 manager in, so every test starts
    // signed in as that user.
    Outlet()
    {
        // Both departments carry TUR 'B' and ISLEMTURU 1, the values a department added by import
        // is expected to get as well.
        exec("INSERT INTO DEPART (KODU,ADI,TUR,YI,ISLEMTURU) VALUES ('01','Restoran','B',1,1),"
             "('02','Bar','B',1,1)");
        exec("INSERT INTO STOKGRUP (KODU,ADI) VALUES ('10','Çorbalar'),('20','İçecekler')");
        exec("INSERT INTO GELIRGRUP (KODU,ADI) VALUES ('YIY','Yiyecek')");
        // The products take STOKID 1 and 2, so an imported new card must get an id above 2.
        exec("INSERT INTO STOK (STOKID,KODU,ADI,GRUP,SFIYAT1,TURU,SDEPART) VALUES "
             "(1,'1001','Mercimek','10',45,'Mamul','01'),(2,'1002','Ezogelin','10',50,'Mamul','01'"
             ")");
        // The waiter group's id comes back through RETURNING and is kept for the GARSON files.
        waiterGroup = db().query(QStringLiteral("INSERT INTO GARSONGRUP (GRUPADI) VALUES "
                                                "('Garsonlar') RETURNING GGRUPID"))
                          .scalar()
                          .toInt();
        UserAccounts users(db());
        users.addUser({QStringLiteral("MUDUR"), QStringLiteral("Müdür"), QString(), 7});
        users.setPassword(QStringLiteral("MUDUR"), kPassword);
        // The trainee has level 1, which rightsOfTheForms relies on.
        users.addUser({QStringLiteral("STAJ"), QStringLiteral("Stajyer"), QString(), 1});
        users.setPassword(QStringLiteral("STAJ"), kPassword);
        logIn(QStringLiteral("MUDUR"));
    }

    TNorvaneDB& db() { return t.sys().DB(); }
    void exec(const char* sql) { db().execute(QString::fromUtf8(sql)); }
    // Reads the first value of the result as an int; the params are bound, not spliced into the
    // text.
    int count(const QString& sql, const QVariantList& params = {})
    {
        return db().scalar(sql, params).toInt();
    }
    // Counts LOG rows for one table and operation; the names LOG and TABLE go through the
    // dialect's id(), the values are bound.
    int logRows(const QString& table, const QString& operation)
    {
        const SqlDialect& d = db().dialect();
        return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2=? AND ISLEM=?")
                         .arg(d.id(QStringLiteral("LOG")), d.id(QStringLiteral("TABLE"))),
                     {table, operation});
    }
    void logIn(const QString& code)
    {
        // A refused login marks the running test failed, but QVERIFY only returns from this
        // helper, so the caller goes on.
        QVERIFY(UserLogin(t.sys()).Login(code, kPassword, QString(), false).loggedIn);
    }

    MasterImportReport import(const char* table, const QByteArray& bytes, bool dryRun = false)
    {
        // The catalogue entry is dereferenced directly, so the table must be one the catalogue
        // knows.
        return MasterDataImport(t.sys(), *MasterDataCatalogue::find(QString::fromLatin1(table)))
            .run(bytes, dryRun);
    }
    QByteArray exported(const char* table)
    {
        MasterDataExport e(t.sys(), *MasterDataCatalogue::find(QString::fromLatin1(table)));
        // The export as CSV bytes, ready to be fed back to import.
        return MasterDataExport::csvBytes(e.read());
    }

    TestSystem t;
    int waiterGroup = 0;
};

// Keyed by line: a later refusal on the same line replaces an earlier one, so each line shows one
// reason.
QHash<int, QString> byLine(const MasterImportReport& r)
{
    QHash<int, QString> out;
    for (const MasterImportReport::Refusal& x : r.refusals)
        out.insert(x.line, x.reason);
    return out;
}

// The report's lines as one text, used as the failure message of QVERIFY2.
QString report(const MasterImportReport& r)
{
    return r.lines().join(QLatin1Char('\n'));
}

} // namespace

class TestMasterDataImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void goodFileInsertsAndUpdates()
    {
        Outlet o;
        // As a Turkish spreadsheet saves it: ";" and Turkish numbers, the
        // header in another letter case; the plain form works as well.
        const QByteArray file = "kodu;Adi;GRUP;SFIYAT1;SDEPART\r\n"
                                "1001;Mercimek;10;1.500,50;01,02\r\n"
                                "1002;Ezogelin;10;50;01\r\n"
                                "2001;Türk Kahvesi;20;35.75;02\r\n";
        // 1001 changes its price and departments, 1002 matches the seeded row and 2001 is new,
        // which makes one insert, one update and one unchanged.
        const MasterImportReport r = o.import("STOK", file);
        QVERIFY2(r.ok(), qPrintable(report(r)));
        QVERIFY(r.written);
        QCOMPARE(r.inserted, 1);
        QCOMPARE(r.updated, 1);
        QCOMPARE(r.unchanged, 1);
        // The separator is found from the file itself, here ';'.
        QCOMPARE(r.separator, QLatin1Char(';'));

        const SqlResult rows = o.db().query(
            QStringLiteral("SELECT KODU,ADI,SFIYAT1,SDEPART,TURU,STOKID FROM STOK ORDER BY KODU"));
        QCOMPARE(rows.size(), 3);
        // '1.500,50' read with Turkish grouping is 1500.5, while '35.75' in the same file is read
        // with a decimal point, so the form is judged per cell.
        QCOMPARE(rows.value(0, QStringLiteral("SFIYAT1")).toDouble(), 1500.5);
        // The department list is stored as the one text '01,02', not split.
        QCOMPARE(rows.text(0, QStringLiteral("SDEPART")), QStringLiteral("01,02"));
        QCOMPARE(rows.text(2, QStringLiteral("ADI")), QStringLiteral("Türk Kahvesi"));
        QCOMPARE(rows.value(2, QStringLiteral("SFIYAT1")).toDouble(), 35.75);
        // A new card is a product sold at the terminal, with an id of its own.
        QCOMPARE(rows.text(2, QStringLiteral("TURU")), QStringLiteral("Mamul"));
        // Above 2 because the seeded products hold ids 1 and 2.
        QVERIFY(rows.value(2, QStringLiteral("STOKID")).toLongLong() > 2);

        // One LOG row per change, none for the row that stayed the same.
        QCOMPARE(o.logRows(QStringLiteral("STOK"), QStringLiteral("EKLE")), 1);
        QCOMPARE(o.logRows(QStringLiteral("STOK"), QStringLiteral("YENILE")), 1);

        // Found by its id, a row may change its key.
        const MasterImportReport byId = o.import("STOK", "STOKID,KODU\n2,1009\n");
        QVERIFY2(byId.ok(), qPrintable(report(byId)));
        QCOMPARE(
            o.count(QStringLiteral("SELECT COUNT(*) FROM STOK WHERE STOKID=2 AND KODU='1009'")), 1);
    }

    void badRowsWriteNothing()
    {
        Outlet o;
        const QByteArray file =
            "KODU,ADI,GRUP,SFIYAT1,SDEPART,HYERI\n"
            "3001,Good Soup,10,20,01,1\n"                                            // 2: good
            "3002,No Group,99,20,01,1\n"                                             // 3
            "3003,Ambiguous,10,1.500,01,1\n"                                         // 4
            "3004,,10,20,01,1\n"                                                     // 5
            "3005,Minus,10,-5,01,1\n"                                                // 6
            "3006,Lost Department,10,20,\"01,11\",1\n"                               // 7
            "3001,Twice,10,20,01,1\n"                                                // 8
            "3007,Far Kitchen,10,20,01,7\n"                                          // 9
            "1001,Name Too Long For The Column Of Product Names In Stok,10,1,01,1\n" // 10
            "3008,Extra,10,20,01,1,surplus\n";                                       // 11
        // One bad row refuses the whole file, so even the good 3001 row is not written.
        const MasterImportReport r = o.import("STOK", file);
        QVERIFY(!r.ok());
        QVERIFY(!r.written);
        const QHash<int, QString> why = byLine(r);
        const QList<QPair<int, QString>> expected = {
            {2, QStringLiteral("3001 başka bir kayıtta da var (satır 8)")},
            {3, QStringLiteral("Ürün grubu bulunamadı: 99")},
            {4, QStringLiteral("iki türlü")},
            {5, QStringLiteral("ADI boş olamaz")},
            {6, QStringLiteral("SFIYAT1 eksi olamaz")},
            {7, QStringLiteral("Satış departmanı bulunamadı: 11")},
            {8, QStringLiteral("(satır 2)")},
            {9, QStringLiteral("Hazırlama yeri")},
            {10, QStringLiteral("ADI en fazla 50 karakter")},
            {11, QStringLiteral("sütun başlığı yok: surplus")},
        };
        // Each expected text need only be contained in the reason, which may say more.
        for (const auto& [line, text] : expected)
            QVERIFY2(why.value(line).contains(text),
                     qPrintable(QStringLiteral("line %1: %2").arg(line).arg(why.value(line))));
        // No other line may be refused, which catches a reason set on the wrong line.
        QCOMPARE(why.size(), expected.size());
        QVERIFY(report(r).contains(QStringLiteral("hiçbir kayıt yazılmadı")));

        // Still only the two seeded products, no 3001 and no LOG row for an insert.
        QCOMPARE(o.count(QStringLiteral("SELECT COUNT(*) FROM STOK")), 2);
        QCOMPARE(o.count(QStringLiteral("SELECT COUNT(*) FROM STOK WHERE KODU='3001'")), 0);
        QCOMPARE(o.logRows(QStringLiteral("STOK"), QStringLiteral("EKLE")), 0);

        // Files refused as a whole: an unknown column, a missing key, an
        // unknown table.
        QVERIFY(byLine(o.import("STOK", "KODU,FIYAT\n1001,5\n"))
                    .value(1)
                    .contains(QStringLiteral("FIYAT")));
        QVERIFY(byLine(o.import("MASALAR", "MASANO,KISIS\n5,4\n"))
                    .value(1)
                    .contains(QStringLiteral("MASAID ya da DEPART MASANO")));
        // An id that matches no row is refused on its own data line, 2, not on the header.
        QVERIFY(byLine(o.import("STOK", "STOKID,ADI\n77,Yok\n"))
                    .value(2)
                    .contains(QStringLiteral("Bu STOKID ile kayıt yok: 77")));
        // Neither USER nor a name carrying SQL is found in the catalogue.
        QVERIFY(!MasterDataCatalogue::find(QStringLiteral("USER")));
        QVERIFY(!MasterDataCatalogue::find(QStringLiteral("STOK; DROP TABLE STOK")));
    }

    void hostileStringsStayValues()
    {
        Outlet o;
        // Each name holds quotes, separators or pieces of SQL, and must reach ADI exactly as
        // written.
        const QStringList names = {
            QStringLiteral("O'Brien's \"Special\""), QStringLiteral("x'); DELETE FROM STOK;--"),
            QStringLiteral("a;b,c ' OR '1'='1"), QStringLiteral("Robert\"); DROP TABLE LOG;--")};
        // The file is ';'-separated, so the ';' inside a name survives only because the cell is
        // quoted.
        QByteArray file = "KODU;ADI;GRUP;OZELKOD1\n";
        for (int i = 0; i < names.size(); ++i) {
            QString quoted = names[i];
            // Inside a quoted CSV cell a double quote is written twice.
            quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            // Codes 400 to 403, one per name; OZELKOD1 takes the first 30 characters of the same
            // text.
            file += QStringLiteral("40%1;\"%2\";10;\"%3\"\n")
                        .arg(i)
                        .arg(quoted, quoted.left(30))
                        .toUtf8();
        }
        const MasterImportReport r = o.import("STOK", file);
        QVERIFY2(r.ok(), qPrintable(report(r)));
        QCOMPARE(r.inserted, names.size());
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(o.db()
                         .scalar(QStringLiteral("SELECT ADI FROM STOK WHERE KODU=?"),
                                 {QStringLiteral("40%1").arg(i)})
                         .toString(),
                     names[i]);
        // The two seeded products plus one new row per name, each with its own EKLE row.
        QCOMPARE(o.count(QStringLiteral("SELECT COUNT(*) FROM STOK")), 2 + names.size());
        QCOMPARE(o.logRows(QStringLiteral("STOK"), QStringLiteral("EKLE")), names.size());

        // Written out and read back, they change nothing.
        const MasterImportReport back = o.import("STOK", o.exported("STOK"));
        QVERIFY2(back.ok(), qPrintable(report(back)));
        // Importing the export counts as neither insert nor update, so the quoting comes back
        // unchanged.
        QCOMPARE(back.updated + back.inserted, 0);

        // A key that reads like a condition finds its own row only.
        QVERIFY(o.import("STOK", "KODU;ADI;GRUP\n\"x' OR '1'='1\";Koşul;10\n").ok());
        // The key was first created with this exact text; the second import finds that one row by
        // it, updates it and inserts nothing.
        const MasterImportReport byKey =
            o.import("STOK", "KODU;ADI\n\"x' OR '1'='1\";Koşul Değil\n");
        QVERIFY2(byKey.ok() && byKey.updated == 1 && byKey.inserted == 0,
                 qPrintable(report(byKey)));
        QCOMPARE(o.count(QStringLiteral("SELECT COUNT(*) FROM STOK WHERE ADI=?"),
                         {QStringLiteral("Koşul Değil")}),
                 1);
    }

    void windows1254File()
    {
        Outlet o;
        // In Windows-1254 the Turkish letters become bytes that are not valid UTF-8, which is
        // checked before the import.
        const QByteArray file = CodePage::windows1254().encode(
            QStringLiteral("KODU;ADI\r\n03;Şömine Salonu\r\n01;Restoran Güneş\r\n"));
        QVERIFY(!TextCodec::isValidUtf8(file));
        const MasterImportReport r = o.import("DEPART", file);
        QVERIFY2(r.ok(), qPrintable(report(r)));
        // The import reports the encoding it found.
        QCOMPARE(r.encoding, TextEncoding::Windows1254);
        QCOMPARE(o.db().scalar(QStringLiteral("SELECT ADI FROM DEPART WHERE KODU='03'")).toString(),
                 QStringLiteral("Şömine Salonu"));
        // 01 already exists, so its line renames it, while 03 is inserted.
        QCOMPARE(o.db().scalar(QStringLiteral("SELECT ADI FROM DEPART WHERE KODU='01'")).toString(),
                 QStringLiteral("Restoran Güneş"));
        // A new department sells at the terminal at once.
        QCOMPARE(o.count(QStringLiteral(
                     "SELECT COUNT(*) FROM DEPART WHERE KODU='03' AND TUR='B' AND ISLEMTURU=1")),
                 1);
    }

    void rightsOfTheForms()
    {
        Outlet o;
        // Level 1 without a rights row: may list, may not change.
        o.logIn(QStringLiteral("STAJ"));
        // Listing is allowed: the export yields bytes.
        QVERIFY(!o.exported("STOK").isEmpty());
        // Changing is refused with a UserRefusal, and the name stays as seeded.
        QVERIFY_THROWS_EXCEPTION(UserRefusal, o.import("STOK", "KODU,ADI\n1001,Yeni Ad\n"));
        QCOMPARE(o.db().scalar(QStringLiteral("SELECT ADI FROM STOK WHERE KODU='1001'")).toString(),
                 QStringLiteral("Mercimek"));

        // A rights row decides whatever the level: no listing of the product
        // form, and on the hall form editing without adding.
        o.logIn(QStringLiteral("MUDUR"));
        // The product form gets a row with every right off; the hall form gets every right on
        // except EKLE and SIL.
        o.exec("INSERT INTO USERD (KODU,FORM,LISTE,EKLE,YENILE,SIL,SEC,COGALT,YAZDIR,DETAY,RAPOR) "
               "VALUES ('MUDUR','Ürün Giriş',0,0,0,0,0,0,0,0,0),"
               "('MUDUR','Salon Masa ve Garson Tanımları',1,0,1,0,1,1,1,1,1)");
        // Under the all-off row, exporting STOKGRUP is refused even for the level-7 manager.
        QVERIFY_THROWS_EXCEPTION(UserRefusal, o.exported("STOKGRUP"));
        o.t.sys().options().securityActive = true;
        // Updating the existing department 01 is allowed, but adding 09 is refused and leaves no
        // row.
        QVERIFY(o.import("DEPART", "KODU,ADI\n01,Ana Restoran\n").ok());
        QVERIFY_THROWS_EXCEPTION(UserRefusal, o.import("DEPART", "KODU,ADI\n09,Teras\n"));
        QCOMPARE(o.count(QStringLiteral("SELECT COUNT(*) FROM DEPART WHERE KODU='09'")), 0);
    }

    void exportAndImportBack()
    {
        Outlet o;
        // A code an older programme let twice stands in the way of nothing
        // the file does not change.
        o.exec(
            "INSERT INTO STOK (STOKID,KODU,ADI,GRUP,TURU) VALUES (9,'1001','Eski','10','Mamul')");
        // Row 1 gives a Turkish price, its times and day digits; row 2 leaves every rule field
        // empty.
        QVERIFY(o.import("HHOUR", "STOKID;DEPART;HFIYAT;HBASSAAT;HBITSAAT;GUNLER\n"
                                  "1;01;22,50;22:00;23:30;67\n"
                                  "2;02;;;;\n")
                    .ok());
        // "1.125" and "1,125": a price or a thousand, refused either way.
        QVERIFY(!o.import("UFIYAT", "DEPART,STOKID,FIYAT,DOVIZK\n02,1,1.125,TL\n").ok());
        // Quoted so the comma stays inside the cell; '1,125' is as ambiguous as '1.125'.
        QVERIFY(!o.import("UFIYAT", "DEPART,STOKID,FIYAT,DOVIZK\n02,1,\"1,125\",TL\n").ok());
        // Four decimals cannot be a thousands group, so '1.1250' is read as a decimal price and
        // accepted.
        QVERIFY(o.import("UFIYAT", "DEPART,STOKID,FIYAT,DOVIZK\n02,1,1.1250,TL\n").ok());
        // A table number may hold letters, as B1 does.
        QVERIFY(o.import("MASALAR", "DEPART,MASANO,KISIS\n01,12,4\n01,B1,2\n").ok());

        const QByteArray hours = o.exported("HHOUR");
        // The imported 22,50 is exported as 22.5, and the times and day digits come back as
        // imported.
        QVERIFY2(hours.contains("22.5,0,22:00,23:30,67"), hours.constData());
        // The new rule without times starts as a new rule of the form does.
        QVERIFY2(hours.contains(",17:00,19:00,1234567"), hours.constData());
        // The price keeps its four decimals in the export.
        QVERIFY(o.exported("UFIYAT").contains("1.1250"));

        // Every catalogue table must come back unchanged: importing its own export is accepted and
        // writes no row.
        for (const MasterTable& table : MasterDataCatalogue::tables()) {
            const QByteArray bytes = o.exported(qPrintable(table.name));
            const MasterImportReport back = o.import(qPrintable(table.name), bytes);
            // An empty table's export is refused with this one reason; that case is skipped rather
            // than failed.
            if (back.refusals.size() == 1 &&
                back.refusals.first().reason == QStringLiteral("Dosyada kayıt yok."))
                continue; // an empty table
            QVERIFY2(back.ok(), qPrintable(table.name + QLatin1Char(' ') + report(back)));
            QVERIFY2(back.inserted == 0 && back.updated == 0,
                     qPrintable(table.name + QLatin1Char(' ') + report(back)));
        }

        // A changed cell comes back as one update.
        QByteArray tables = o.exported("MASALAR");
        // Table 12 was imported with 4 seats; the replace gives it 6, so exactly one update is
        // expected.
        tables.replace(",12,4,", ",12,6,");
        const MasterImportReport changed = o.import("MASALAR", tables);
        QVERIFY2(changed.ok() && changed.updated == 1, qPrintable(report(changed)));

        // The spreadsheet file, and the same saved as CSV by a spreadsheet
        // with its title lines above the header.
        QTemporaryDir dir;
        const QString xlsx = dir.filePath(QStringLiteral("stok.xlsx"));
        MasterDataExport(o.t.sys(), *MasterDataCatalogue::find(QStringLiteral("STOK")))
            .write(xlsx, QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
        QFile f(xlsx);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // An xlsx workbook is a zip file, so its first two bytes are the zip signature "PK".
        QVERIFY(f.read(2) == "PK");
        // Title lines above the header are skipped, and the one data row matches the stored
        // product, so nothing is updated.
        const MasterImportReport titled =
            o.import("STOK", "Norvane;;;16.12.2026\n;Ürün Giriş;;\nSTOK;;;\nKODU;ADI;GRUP;SFIYAT1\n"
                             "1002;Ezogelin;10;50\n");
        QVERIFY2(titled.ok() && titled.updated == 0, qPrintable(report(titled)));
    }

    void waitersNeverCarryACode()
    {
        Outlet o;
        WaiterCodes codes(o.t.sys());
        codes.addWaiter({QStringLiteral("08"), QStringLiteral("Deniz"), o.waiterGroup,
                         QStringLiteral("01"), QString()},
                        QStringLiteral("73915"));
        // The value stored in GSIFRE is kept to prove it appears in no export.
        const QString hash =
            o.db().scalar(QStringLiteral("SELECT GSIFRE FROM GARSON WHERE GKODU='08'")).toString();

        // Neither the column name nor the stored value may appear in the CSV.
        const QByteArray out = o.exported("GARSON");
        QVERIFY(!out.contains("GSIFRE"));
        QVERIFY(!out.contains(hash.toUtf8()));
        // Nor in the workbook, whose cells hold the waiter and his columns.
        QTemporaryDir dir;
        const QString xlsx = dir.filePath(QStringLiteral("garson.xlsx"));
        MasterDataExport(o.t.sys(), *MasterDataCatalogue::find(QStringLiteral("GARSON")))
            .write(xlsx, QDateTime(QDate(2026, 1, 5), QTime(9, 0)));
        QFile book(xlsx);
        QVERIFY(book.open(QIODevice::ReadOnly));
        QByteArray cells;
        // All zip entries are joined, so the search covers every part of the workbook.
        for (const QByteArray& entry : kavro::test::zipEntries(book.readAll()))
            cells += entry;
        // The positive checks prove the cells were read at all, so the negative ones below mean
        // something.
        QVERIFY(cells.contains("GKODU") && cells.contains("DEPKODU") && cells.contains("Deniz"));
        QVERIFY(!cells.contains("GSIFRE"));
        QVERIFY(!cells.contains(hash.toUtf8()));

        // A file that brings a code is refused as a whole.
        const MasterImportReport withCode = o.import("GARSON", "GKODU,GADI,GSIFRE\n09,Ece,1234\n");
        // A GSIFRE column refuses the file on its header line, and no waiter is added.
        QVERIFY(byLine(withCode).value(1).contains(QStringLiteral("waiter code")));
        QCOMPARE(o.count(QStringLiteral("SELECT COUNT(*) FROM GARSON")), 1);

        const QByteArray file = QStringLiteral("GKODU,GADI,DEPKODU,GGRUPID\n"
                                               "08,Deniz Ak,01,%1\n"
                                               "09,Ece,01,%1\n"
                                               "Z1,Zeki,01,%1\n"
                                               "10,Can,01,999\n")
                                    .arg(o.waiterGroup)
                                    .toUtf8();
        const QHash<int, QString> why = byLine(o.import("GARSON", file));
        QVERIFY(why.value(4).contains(QStringLiteral("Z harfi")));
        QVERIFY(why.value(5).contains(QStringLiteral("Garson grubu bulunamadı: 999")));
        // Only those two lines are refused.
        QCOMPARE(why.size(), 2);

        const MasterImportReport r = o.import("GARSON", file.left(file.indexOf("Z1")));
        QVERIFY2(r.ok() && r.inserted == 1 && r.updated == 1, qPrintable(report(r)));
        // The update left the stored code alone; the new waiter has none and
        // cannot log in until one is given ("kavro-cli waiter code 09").
        QCOMPARE(
            o.db().scalar(QStringLiteral("SELECT GSIFRE FROM GARSON WHERE GKODU='08'")).toString(),
            hash);
        // The new waiter has no code at all: GSIFRE is NULL.
        QVERIFY(
            o.db().scalar(QStringLiteral("SELECT GSIFRE FROM GARSON WHERE GKODU='09'")).isNull());
        // An empty code must not match the waiter who has none.
        QVERIFY(!codes.findByCode(QString()));
        // Once given a code the new waiter is found by it, and the first waiter's code still finds
        // that waiter.
        codes.setCode(QStringLiteral("09"), QStringLiteral("58264"));
        QCOMPARE(codes.findByCode(QStringLiteral("58264"))->code, QStringLiteral("09"));
        QCOMPARE(codes.findByCode(QStringLiteral("73915"))->code, QStringLiteral("08"));
    }

    void tableNumbersKeepTheirRules()
    {
        Outlet o;
        // Waiter 08 is added in department 01, which is what makes table 08 there clash.
        WaiterCodes(o.t.sys()).addWaiter({QStringLiteral("08"), QStringLiteral("Deniz"),
                                          o.waiterGroup, QStringLiteral("01"), QString()},
                                         QStringLiteral("73915"));
        const QByteArray file = "DEPART;MASANO;KISIS\n"
                                "01;Z5;4\n" // 2: the mark of a closed check
                                "01;08;4\n" // 3: the waiter's own check in his hall
                                "02;08;4\n" // 4: another hall: allowed
                                "07;1;4\n"  // 5: no such department
                                "01;5;2\n"  // 6
                                "01;5;4\n"; // 7: the same table twice
        const MasterImportReport r = o.import("MASALAR", file);
        const QHash<int, QString> why = byLine(r);
        QVERIFY(why.value(2).contains(QStringLiteral("Z Harfi")));
        QVERIFY(why.value(3).contains(QStringLiteral("garson koduyla")));
        QVERIFY(why.value(5).contains(QStringLiteral("Departman bulunamadı: 07")));
        // The two rows of table 5 in department 01 refuse each other, each naming the other's
        // line.
        QVERIFY(why.value(6).contains(QStringLiteral("satır 7")));
        QVERIFY(why.value(7).contains(QStringLiteral("satır 6")));
        QVERIFY2(!why.contains(4), qPrintable(report(r)));
        QCOMPARE(o.count(QStringLiteral("SELECT COUNT(*) FROM MASALAR")), 0);

        // A dry run says what would happen and writes nothing.
        const MasterImportReport dry = o.import("MASALAR", "DEPART;MASANO\n02;08\n01;5\n", true);
        // A dry run counts the two rows it would insert, yet written stays false and MASALAR and
        // its LOG stay empty.
        QVERIFY2(dry.ok() && dry.inserted == 2 && !dry.written, qPrintable(report(dry)));
        QCOMPARE(o.count(QStringLiteral("SELECT COUNT(*) FROM MASALAR")), 0);
        QCOMPARE(o.logRows(QStringLiteral("MASALAR"), QStringLiteral("EKLE")), 0);
    }
};

QTEST_GUILESS_MAIN(TestMasterDataImport)
#include "tst_masterdataimport.moc"
