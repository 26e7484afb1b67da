// kavro-test: db
// The dataset on a real database: rows written back with their change log,
// new-row ids from SAYACLAR, empty numbers, the branch fill, refused kinds of
// change, secrets kept out of LOG, and failures that must not pass as
// success.
#include "data/counters.h"
#include "data/dberror.h"
#include "data/ddset.h"
#include "data/norvanedb.h"
#include "data/schemabuilder.h"
#include "data/sqldialect.h"
#include "support/testsystem.h"

#include <QTest>

using namespace kavro;
using kavro::test::TestSystem;

namespace {

// Product name for the first row, later checked as the old value in the change log.
const QString kKola = QStringLiteral("Kola");

// Each test gets a started TestSystem and three tables: URUN with a plain integer key the dataset
// must fill, KART with a database-generated identity key and a required name, and HESAP with
// secret columns.
struct Fixture
{
    TestSystem t;
    // Declared after t because members are set up in declaration order, and this reference needs
    // the system to exist.
    TNorvaneDB& db = t.sys().DB();

    Fixture()
    {
        using namespace col;
        SchemaBuilder b(db);
        // URUN carries one column of each kind the dataset converts, integer, text of 30, real,
        // smallint and date, so the log and conversion checks see every kind.
        b.EnsureTable({QStringLiteral("URUN"),
                       {notNull(integer(QStringLiteral("URUNID"))), text(QStringLiteral("ADI"), 30),
                        real(QStringLiteral("TUTAR")), integer(QStringLiteral("PRICEID")),
                        smallint(QStringLiteral("ADET")), integer(QStringLiteral("SUBEID")),
                        date(QStringLiteral("TARIH"))},
                       {QStringLiteral("URUNID")},
                       {}});
        b.EnsureTable(
            {QStringLiteral("KART"),
             {identity(QStringLiteral("KARTID")), notNull(text(QStringLiteral("ADI"), 30))},
             {},
             {}});
        b.EnsureTable({QStringLiteral("HESAP"),
                       {identity(QStringLiteral("HESAPID")), text(QStringLiteral("KODU"), 10),
                        text(QStringLiteral("SIFRESI"), 100), text(QStringLiteral("GSIFRE"), 50),
                        text(QStringLiteral("PASSWORD_HASH"), 200)},
                       {},
                       {}});
        // Cleared so messages() counts only what the test itself causes, not what creating the
        // tables showed.
        t.ui().clearEvents();
    }

    // Inserts straight through SQL, past the dataset, so no log row is written; PRICEID 7, ADET 2
    // and 1 March 2024 are the values the ICERIK1 check expects.
    void addProduct(int id, const QString& name, double amount, int subeId = 1)
    {
        db.execute(QStringLiteral("INSERT INTO URUN (URUNID,ADI,TUTAR,PRICEID,ADET,SUBEID,TARIH) "
                                  "VALUES (?,?,?,?,?,?,?)"),
                   {id, name, amount, 7, 2, subeId, QDate(2024, 3, 1)});
    }

    // Reads the change log oldest first. TABLE, USER and LOG are reserved words, so their names go
    // through the dialect's id() quoting; the SETPROGDATE row is filtered out so each test's count
    // starts at 0.
    SqlResult log()
    {
        const SqlDialect& d = db.dialect();
        return db.query(QStringLiteral("SELECT ISLEM, %1 AS TABLO, %2 AS KULLANICI, KAYITNO, "
                                       "DEGISIKLIK, ICERIK1, TARIH FROM %3 "
                                       // the start-up's program date row is not ours
                                       "WHERE ISLEM <> 'SETPROGDATE' ORDER BY LOGID")
                            .arg(d.id(QStringLiteral("TABLE")), d.id(QStringLiteral("USER")),
                                 d.id(QStringLiteral("LOG"))));
    }

    // Counts events of kind "message" only, so questions and their answers do not count.
    int messages()
    {
        int n = 0;
        for (const auto& e : t.ui().events())
            n += e.kind == QLatin1String("message");
        return n;
    }

    // Returns the dataset opened on the whole table, owned by the caller through unique_ptr.
    std::unique_ptr<TDDSet> open(const QString& table)
    {
        auto ds = std::make_unique<TDDSet>(t.sys());
        ds->eTableName = table;
        ds->eOrder = QStringLiteral("1");
        ds->Open();
        return ds;
    }
};

} // namespace

// Each slot starts from its own Fixture; the checks rely on URUN, KART and the log being empty at
// that point.
class TestDDSet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Edit logs one YENILE row with table, user code, key and today's date. DEGISIKLIK starts with
    // "BP : " and lists each changed field as "name:old->new / ". ICERIK1 lists every column, its
    // name padded to 12 characters, changed ones as "old\t--> new", each line ended by \r, dates
    // as dd.MM.yyyy.
    void editWritesTheChangeLogRow()
    {
        Fixture f;
        f.addProduct(1, kKola, 5);
        f.db.eUserCode = QStringLiteral("ADMIN");
        auto ds = f.open(QStringLiteral("URUN"));
        QVERIFY(ds->Edit());
        ds->setValue(QStringLiteral("ADI"), QStringLiteral("Fanta"));
        // Typed with a decimal comma; it is stored as 6.5, and the log writes it with a point:
        // "TUTAR:5->6.5".
        ds->setValue(QStringLiteral("TUTAR"), QStringLiteral("6,5"));
        // The old value stays readable until Post.
        QCOMPARE(ds->oldValue(QStringLiteral("ADI")).toString(), kKola);
        ds->Post();

        QCOMPARE(f.db.scalar(QStringLiteral("SELECT ADI FROM URUN WHERE URUNID = 1")).toString(),
                 QStringLiteral("Fanta"));
        const SqlResult log = f.log();
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.text(0, QStringLiteral("ISLEM")), QStringLiteral("YENILE"));
        QCOMPARE(log.text(0, QStringLiteral("TABLO")), QStringLiteral("URUN"));
        QCOMPARE(log.text(0, QStringLiteral("KULLANICI")), QStringLiteral("ADMIN"));
        QCOMPARE(log.text(0, QStringLiteral("KAYITNO")), QStringLiteral("1"));
        QCOMPARE(log.value(0, QStringLiteral("TARIH")).toDate(), QDate::currentDate());
        QCOMPARE(log.text(0, QStringLiteral("DEGISIKLIK")),
                 QStringLiteral("BP : ADI:Kola->Fanta / TUTAR:5->6.5 / "));
        QCOMPARE(log.text(0, QStringLiteral("ICERIK1")),
                 QStringLiteral("URUNID      : 1\r"
                                "ADI         : Kola\t--> Fanta\r"
                                "TUTAR       : 5\t--> 6.5\r"
                                "PRICEID     : 7\r"
                                "ADET        : 2\r"
                                "SUBEID      : 1\r"
                                "TARIH       : 01.03.2024\r"));

        // The same value typed again, or no value at all: nothing to log.
        QVERIFY(ds->Edit());
        // The stored text and the same number given as a double find no difference, and Edit then
        // Post with nothing set finds none either, so the log keeps one row.
        ds->setValue(QStringLiteral("ADI"), QStringLiteral("Fanta"));
        ds->setValue(QStringLiteral("TUTAR"), 6.5);
        ds->Post();
        QVERIFY(ds->Edit());
        ds->Post();
        QCOMPARE(f.log().size(), 1);

        // Without a user code the change is stored but not logged.
        f.db.eUserCode.clear();
        QVERIFY(ds->Edit());
        ds->setValue(QStringLiteral("ADI"), QStringLiteral("Gazoz"));
        ds->Post();
        QCOMPARE(f.log().size(), 1);
        // The change is stored even though no log row is written for it.
        QCOMPARE(ds->text(QStringLiteral("ADI")), QStringLiteral("Gazoz"));
    }

    // On KART the key comes from the database: it is null after Append and holds the new identity
    // after Post, matching MAX(KARTID). The insert logs EKLE with an empty old value per field;
    // Delete logs SIL with "BD" and the same row listing.
    void insertAndDeleteAreLoggedWithTheNewId()
    {
        Fixture f;
        f.db.eUserCode = QStringLiteral("ADMIN");
        auto ds = f.open(QStringLiteral("KART"));
        QVERIFY(ds->Append());
        QVERIFY(ds->isNull(QStringLiteral("KARTID")));
        ds->setValue(QStringLiteral("ADI"), QStringLiteral("Kart A"));
        ds->Post();
        const qint64 id = ds->value(QStringLiteral("KARTID")).toLongLong();
        QVERIFY(id > 0);
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT MAX(KARTID) FROM KART")).toLongLong(), id);

        ds->Delete();
        QCOMPARE(ds->RecordCount(), 0);
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM KART")).toInt(), 0);

        // Both log rows carry this listing; the delete row shows the record as it was before
        // removal.
        const QString lines = QStringLiteral("KARTID      : %1\rADI         : Kart A\r").arg(id);
        const SqlResult log = f.log();
        QCOMPARE(log.size(), 2);
        QCOMPARE(log.text(0, QStringLiteral("ISLEM")), QStringLiteral("EKLE"));
        QCOMPARE(log.text(0, QStringLiteral("KAYITNO")), QString::number(id));
        QCOMPARE(log.text(0, QStringLiteral("DEGISIKLIK")),
                 QStringLiteral("BP : KARTID:->%1 / ADI:->Kart A / ").arg(id));
        QCOMPARE(log.text(0, QStringLiteral("ICERIK1")), lines);
        QCOMPARE(log.text(1, QStringLiteral("ISLEM")), QStringLiteral("SIL"));
        QCOMPARE(log.text(1, QStringLiteral("DEGISIKLIK")), QStringLiteral("BD"));
        QCOMPARE(log.text(1, QStringLiteral("ICERIK1")), lines);
    }

    // HESAP has three secret columns, SIFRESI, GSIFRE and PASSWORD_HASH. Insert, edit and delete
    // give three log rows; none may hold any of the four values, and ICERIK1 must leave out every
    // column whose name contains SIFRE or HASH.
    void secretsNeverReachTheLog()
    {
        Fixture f;
        f.db.eUserCode = QStringLiteral("ADMIN");
        const QStringList secrets = {QStringLiteral("gizli-parola-1"),
                                     QStringLiteral("yeni-parola-2"), QStringLiteral("739164"),
                                     QStringLiteral("$argon2id$v=19$abc")};
        auto ds = f.open(QStringLiteral("HESAP"));
        QVERIFY(ds->Append());
        ds->setValue(QStringLiteral("KODU"), QStringLiteral("K1"));
        ds->setValue(QStringLiteral("SIFRESI"), secrets[0]);
        ds->setValue(QStringLiteral("GSIFRE"), secrets[2]);
        ds->setValue(QStringLiteral("PASSWORD_HASH"), secrets[3]);
        ds->Post();
        QVERIFY(ds->Edit());
        ds->setValue(QStringLiteral("SIFRESI"), secrets[1]);
        ds->Post();
        QVERIFY(ds->Delete());

        const SqlResult log = f.log();
        QCOMPARE(log.size(), 3);
        // A password change is a change worth logging; its value is not.
        QCOMPARE(log.text(1, QStringLiteral("DEGISIKLIK")),
                 QStringLiteral("BP : SIFRESI:***->*** / "));
        // Every column of every log row is searched, not only the ones expected to carry field
        // values.
        for (int row = 0; row < log.size(); ++row) {
            for (const QString& column : log.columns()) {
                const QString value = log.text(row, column);
                for (const QString& s : secrets)
                    QVERIFY2(!value.contains(s), qPrintable(column + QLatin1String(": ") + value));
                // The listing starts with the key and holds no secret column name at all, so those
                // columns are left out rather than masked.
                if (column == QLatin1String("ICERIK1")) {
                    QVERIFY(value.startsWith(QLatin1String("HESAPID     : ")));
                    QVERIFY(!value.contains(QLatin1String("SIFRE")));
                    QVERIFY(!value.contains(QLatin1String("HASH")));
                }
            }
        }
    }

    // A new URUN row posted with only ADI: PRICEID and SUBEID stay NULL, while TUTAR and ADET are
    // stored as 0, in the table and in the dataset alike. With eNotSetNumFZero set, TUTAR is left
    // NULL instead.
    void emptyNumbersBecomeZeroButIdsStayEmpty()
    {
        Fixture f;
        auto ds = f.open(QStringLiteral("URUN"));
        QVERIFY(ds->Append());
        ds->setValue(QStringLiteral("ADI"), QStringLiteral("Su"));
        ds->Post();
        // URUNID was never set; the dataset filled it on Append.
        const qint64 id = ds->value(QStringLiteral("URUNID")).toLongLong();
        const SqlResult row = f.db.query(
            QStringLiteral("SELECT PRICEID, TUTAR, ADET, SUBEID FROM URUN WHERE URUNID = ?"), {id});
        QVERIFY(row.value(0, QStringLiteral("PRICEID")).isNull());
        QVERIFY(row.value(0, QStringLiteral("SUBEID")).isNull());
        QVERIFY(!row.value(0, QStringLiteral("TUTAR")).isNull());
        QCOMPARE(row.value(0, QStringLiteral("TUTAR")).toDouble(), 0.0);
        QCOMPARE(row.value(0, QStringLiteral("ADET")).toInt(), 0);
        QVERIFY(ds->isNull(QStringLiteral("PRICEID")));
        QCOMPARE(ds->value(QStringLiteral("TUTAR")).toDouble(), 0.0);

        ds->eNotSetNumFZero = true;
        QVERIFY(ds->Append());
        ds->setValue(QStringLiteral("ADI"), QStringLiteral("Soda"));
        ds->Post();
        QVERIFY(f.db.scalar(QStringLiteral("SELECT TUTAR FROM URUN WHERE ADI = 'Soda'")).isNull());
    }

    // With ids 5 and 41 present, Append hands out 42, one past the largest, and SAYACLAR then
    // holds 43, the next number to give. Counters::NextNumber draws from that same row, so the
    // dataset and outside callers never get the same number.
    void newRowIdsContinueAfterTheLargestAndShareTheCounter()
    {
        Fixture f;
        f.addProduct(5, QStringLiteral("A"), 1);
        f.addProduct(41, QStringLiteral("B"), 1);
        auto ds = f.open(QStringLiteral("URUN"));
        QVERIFY(ds->Append());
        QCOMPARE(ds->value(QStringLiteral("URUNID")).toLongLong(), 42);
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT SIRANO FROM SAYACLAR WHERE TABLENAME = 'URUN'"))
                     .toLongLong(),
                 43);
        // An untouched new row is dropped on leaving it; its number is used.
        ds->First();
        // The untouched appended row is gone, leaving the two products added directly.
        QCOMPARE(ds->RecordCount(), 2);
        // Insert takes 43, since 42 was drawn although its row was dropped, and places the new row
        // before the current one, at row 0.
        QVERIFY(ds->Insert());
        QCOMPARE(ds->value(QStringLiteral("URUNID")).toLongLong(), 43);
        QCOMPARE(ds->currentRow(), 0);
        ds->setValue(QStringLiteral("ADI"), QStringLiteral("C"));
        ds->Post();
        // NextNumber returns 44 and advances the counter, as the 45 further down shows.
        QCOMPARE(Counters::NextNumber(f.db, QStringLiteral("URUN")), 44);

        // The form's own new-row handler may choose the id itself.
        ds->OnNewRecord = [](TDDSet& d) { d.setValue(QStringLiteral("URUNID"), 500); };
        QVERIFY(ds->Append());
        QCOMPARE(ds->value(QStringLiteral("URUNID")).toLongLong(), 500);
        ds->Cancel();
        QCOMPARE(Counters::NextNumber(f.db, QStringLiteral("URUN")), 45);
    }

    // With only ukModify allowed, Insert, Append and Delete return false and leave the dataset
    // browsing with its one row; with only insert and delete allowed, Edit returns false. No
    // message is shown for any refusal.
    void refusedKindsAreCancelledSilently()
    {
        Fixture f;
        f.addProduct(1, kKola, 5);
        auto ds = f.open(QStringLiteral("URUN"));
        ds->eAllowedUpdateKinds = ukModify;
        QVERIFY(!ds->Insert());
        QVERIFY(!ds->Append());
        QVERIFY(!ds->Delete());
        QCOMPARE(ds->state(), TDDSet::dsBrowse);
        QCOMPARE(ds->RecordCount(), 1);
        QVERIFY(ds->Edit());
        ds->Cancel();

        ds->eAllowedUpdateKinds = ukInsert | ukDelete;
        QVERIFY(!ds->Edit());
        QCOMPARE(ds->state(), TDDSet::dsBrowse);
        // Outside edit or insert, setValue throws DbError rather than changing the row.
        QVERIFY_THROWS_EXCEPTION(DbError, ds->setValue(QStringLiteral("ADI"), QStringLiteral("X")));
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM URUN")).toInt(), 1);
        QCOMPARE(f.messages(), 0);
    }

    // With eSubeZorunlu set, SUBEID comes from the connection's eSUBEID "3": a new row gets it on
    // Append, and the product stored with branch 0 must also have 3 after an edit, since the count
    // of rows with branch 3 is 2.
    void branchIsFilledFromTheConnection()
    {
        Fixture f;
        f.addProduct(1, kKola, 5, 0);
        f.db.eSUBEID = QStringLiteral("3");
        auto ds = f.open(QStringLiteral("URUN"));
        ds->eSubeZorunlu = true;
        QVERIFY(ds->Append());
        QCOMPARE(ds->value(QStringLiteral("SUBEID")).toInt(), 3);
        ds->setValue(QStringLiteral("ADI"), QStringLiteral("Ayran"));
        ds->Post();
        ds->First();
        QVERIFY(ds->Edit());
        ds->setValue(QStringLiteral("TUTAR"), 6);
        ds->Post();
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM URUN WHERE SUBEID = 3")).toInt(),
                 2);
    }

    // A table named ORDER with a column named USER, both reserved words, must still be inserted,
    // updated and reread, with both changes logged.
    void reservedNamesAreWrittenBack()
    {
        Fixture f;
        SchemaBuilder(f.db).EnsureTable(
            {QStringLiteral("ORDER"),
             {col::identity(QStringLiteral("ORDERID")), col::text(QStringLiteral("USER"), 20)},
             {},
             {}});
        f.db.eUserCode = QStringLiteral("ADMIN");
        auto ds = f.open(QStringLiteral("ORDER"));
        QVERIFY(ds->Append());
        ds->setValue(QStringLiteral("USER"), QStringLiteral("ali"));
        ds->Post();
        QVERIFY(ds->Edit());
        ds->setValue(QStringLiteral("USER"), QStringLiteral("veli"));
        ds->Post();
        ds->ReopenDataSet();
        QCOMPARE(ds->RecordCount(), 1);
        QCOMPARE(ds->text(QStringLiteral("USER")), QStringLiteral("veli"));
        QCOMPARE(f.log().size(), 2);
    }

    // Three failures: a change to a row already gone, an insert the database refuses, and a log
    // that cannot be written.
    void failuresAreNotPassedAsSuccess()
    {
        Fixture f;
        f.addProduct(1, kKola, 5);
        f.db.eUserCode = QStringLiteral("ADMIN");

        // A row deleted by another terminal cannot be changed.
        auto ds = f.open(QStringLiteral("URUN"));
        f.db.execute(QStringLiteral("DELETE FROM URUN"));
        // Edit still succeeds on the row held in memory; Post throws DbError and the dataset stays
        // in edit, so the typed change is not lost.
        QVERIFY(ds->Edit());
        ds->setValue(QStringLiteral("ADI"), QStringLiteral("Fanta"));
        QVERIFY_THROWS_EXCEPTION(DbError, ds->Post());
        QCOMPARE(ds->state(), TDDSet::dsEdit);
        ds->Cancel();

        // A refused insert stays in insert, and nothing is logged.
        auto cards = f.open(QStringLiteral("KART"));
        QVERIFY(cards->Append());
        // ADI is NOT NULL on KART, so posting an empty new row throws; the dataset stays in
        // insert, nothing is logged, and once ADI is set the same row posts.
        QVERIFY_THROWS_EXCEPTION(DbError, cards->Post());
        QCOMPARE(cards->state(), TDDSet::dsInsert);
        cards->setValue(QStringLiteral("ADI"), QStringLiteral("B"));
        cards->Post();
        QCOMPARE(f.log().size(), 1);
        QCOMPARE(f.log().text(0, QStringLiteral("ISLEM")), QStringLiteral("EKLE"));

        // A log that cannot be written never stops the change.
        const SqlDialect& d = f.db.dialect();
        // Renaming LOG makes every later log write fail; f.log() is not called after this, as its
        // query names LOG.
        f.db.execute(
            QStringLiteral("ALTER TABLE %1 RENAME TO LOG_YOK").arg(d.id(QStringLiteral("LOG"))));
        QVERIFY(cards->Edit());
        cards->setValue(QStringLiteral("ADI"), QStringLiteral("C"));
        cards->Post();
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT ADI FROM KART")).toString(),
                 QStringLiteral("C"));
        // The change is stored and the failure is shown as one message beginning "Log
        // Kaydedilemedi; ".
        QCOMPARE(f.messages(), 1);
        QVERIFY(f.t.ui().events().last().text.startsWith(QLatin1String("Log Kaydedilemedi; ")));
    }

    // Walking with First, Eof and Next sums the three amounts, 1+2+3 = 6, and leaves the current
    // row on the last, index 2. Moving while editing posts the change; moving off an untouched new
    // row drops it.
    void movingPostsOrDropsThePendingRow()
    {
        Fixture f;
        for (int i = 1; i <= 3; ++i)
            f.addProduct(i, QStringLiteral("U%1").arg(i), i);
        auto ds = f.open(QStringLiteral("URUN"));
        double sum = 0;
        for (ds->First(); !ds->Eof(); ds->Next())
            sum += ds->value(QStringLiteral("TUTAR")).toDouble();
        QCOMPARE(sum, 6.0);
        QCOMPARE(ds->currentRow(), 2);

        QVERIFY(ds->Edit());
        ds->setValue(QStringLiteral("TUTAR"), 30);
        // Moving to the first row posts the pending edit, so the table already holds 30 for URUNID
        // 3.
        ds->First();
        QCOMPARE(ds->state(), TDDSet::dsBrowse);
        QCOMPARE(f.db.scalar(QStringLiteral("SELECT TUTAR FROM URUN WHERE URUNID = 3")).toDouble(),
                 30.0);

        QVERIFY(ds->Insert());
        QCOMPARE(ds->RecordCount(), 4);
        ds->setCurrentRow(2); // the third of the rows shown with the new one
        // The new row was at 0, before U1, so index 2 was U2; leaving the new row drops it, and U2
        // stays current among the three rows left.
        QCOMPARE(ds->RecordCount(), 3);
        QCOMPARE(ds->text(QStringLiteral("ADI")), QStringLiteral("U2"));

        QVERIFY(ds->Edit());
        // setValue checks the value at once: text that is not a number for the smallint ADET, and
        // 31 characters for the 30-character ADI, both throw DbError.
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 ds->setValue(QStringLiteral("ADET"), QStringLiteral("x")));
        QVERIFY_THROWS_EXCEPTION(
            DbError, ds->setValue(QStringLiteral("ADI"), QString(31, QLatin1Char('a'))));
    }

    // EnsureColumns compares eFieldDefs with the table, adds FIYAT and AKTIF with their declared
    // types, and leaves the dataset open without a call to Open. For a table that does not exist
    // it asks first and, on "yes", creates it from the declarations.
    void ensureColumnsAddsWhatTheFormExpects()
    {
        Fixture f;
        SchemaBuilder(f.db).EnsureTable({QStringLiteral("EKTABLO"),
                                         {col::notNull(col::integer(QStringLiteral("EKID"))),
                                          col::text(QStringLiteral("ADI"), 30)},
                                         {QStringLiteral("EKID")},
                                         {}});
        TDDSet ds(f.t.sys());
        ds.eTableName = QStringLiteral("EKTABLO");
        ds.eFieldDefs = {col::integer(QStringLiteral("EKID")), col::text(QStringLiteral("ADI"), 30),
                         col::real(QStringLiteral("FIYAT")),
                         col::smallint(QStringLiteral("AKTIF"))};
        ds.EnsureColumns();
        QVERIFY(ds.Active());
        QVERIFY(ds.hasField(QStringLiteral("FIYAT")));
        QCOMPARE(ds.fields()[ds.fieldIndex(QStringLiteral("AKTIF"))].type, ColumnType::SmallInt);

        // A missing table is created from the declared fields when the
        // operator says so.
        TDDSet fresh(f.t.sys());
        fresh.eTableName = QStringLiteral("YENITABLO");
        fresh.eFieldDefs = {col::identity(QStringLiteral("YID")),
                            col::text(QStringLiteral("ADI"), 20)};
        f.t.ui().queueAnswer(QStringLiteral("yes"));
        fresh.EnsureColumns();
        QVERIFY(f.t.ui().events().last().text.contains(
            QStringLiteral("Belirtilen Table Yok Yaratılsın mı ?")));
        QVERIFY(fresh.Active());
        QVERIFY(fresh.Append());
        fresh.setValue(QStringLiteral("ADI"), QStringLiteral("ilk"));
        fresh.Post();
        // The identity key declared for the new table gives a positive id after Post.
        QVERIFY(fresh.value(QStringLiteral("YID")).toLongLong() > 0);
    }
};

// Runs the slots with a QCoreApplication and no widgets; messages and questions are recorded by
// t.ui() for the checks.
QTEST_GUILESS_MAIN(TestDDSet)
#include "tst_ddset.moc"
