// kavro-test: db
// The halls-and-waiters form without its widgets: a new department sells at
// once, tables keep the table-number rules, keypad codes are typed twice and
// stored as the keyed hash without ever reaching a grid, and "Tüm Yetkileri
// Aktar" adds only the operation names a group lacks.
#include "data/ddset.h"
#include "data/norvanedb.h"
#include "data/userrefusal.h"
#include "forms/floorwaiters.h"
#include "support/testsystem.h"
#include "tables/waitercodes.h"

#include <QTest>

using namespace kavro;
using kavro::test::TestSystem;

namespace {

// Each test gets a fresh system with the FloorWaiters form on it. The seed holds department 01
// with table "5" and two waiter groups.
struct Floor
{
    TestSystem t;
    TNorvaneDB& db = t.sys().DB();
    // Members initialise in declaration order, so t exists before form takes t.sys().
    FloorWaiters form{t.sys()};

    Floor()
    {
        exec("INSERT INTO DEPART (KODU,ADI,TUR,YI,ISLEMTURU) VALUES ('01','Restoran','B',1,1)");
        exec("INSERT INTO MASALAR (DEPART,MASANO) VALUES ('01','5')");
        exec("INSERT INTO GARSONGRUP (GRUPADI) VALUES ('Garsonlar')");
        exec("INSERT INTO GARSONGRUP (GRUPADI) VALUES ('Şefler')");
    }
    // The UTF-8 conversion keeps literals such as 'Şefler' and 'Ayşe' intact.
    void exec(const char* sql) { db.execute(QString::fromUtf8(sql)); }
    int count(const char* sql, const QVariantList& params = {})
    {
        return db.scalar(QString::fromUtf8(sql), params).toInt();
    }
    int groupId(const char* name)
    {
        return db
            .scalar(QStringLiteral("SELECT GGRUPID FROM GARSONGRUP WHERE GRUPADI=?"),
                    {QString::fromUtf8(name)})
            .toInt();
    }
    // Moves the groups dataset's current row to the named group, or leaves it on the last row if
    // no name matches. It then calls groupChanged() so the rights dataset follows the chosen
    // group.
    void chooseGroup(const char* name)
    {
        TDDSet& g = form.groups();
        for (int i = 0; i < g.RecordCount(); ++i) {
            g.setCurrentRow(i);
            if (g.text(QStringLiteral("GRUPADI")) == QString::fromUtf8(name))
                break;
        }
        form.groupChanged();
    }
    // Appends and posts one waiter in group 'Garsonlar'. An empty departments value is also posted
    // as DEPKODU.
    void addWaiter(const char* code, const char* name, const QString& departments = {})
    {
        TDDSet& w = form.waiters();
        QVERIFY(w.Append());
        w.setValue(QStringLiteral("GKODU"), QString::fromUtf8(code));
        w.setValue(QStringLiteral("GADI"), QString::fromUtf8(name));
        w.setValue(QStringLiteral("DEPKODU"), departments);
        w.setValue(QStringLiteral("GGRUPID"), groupId("Garsonlar"));
        w.Post();
    }
};

} // namespace

class TestFloorWaiters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newDepartmentSellsAtOnce()
    {
        Floor f;
        f.form.showPage(FloorWaiters::Page::Floor);
        TDDSet& d = f.form.departments();
        QVERIFY(d.Append());
        d.setValue(QStringLiteral("KODU"), QStringLiteral("02"));
        d.setValue(QStringLiteral("ADI"), QStringLiteral("Bar"));
        d.Post();
        // Only KODU and ADI were set, yet the stored row has TUR 'B', YI 1 and ISLEMTURU above 0.
        QCOMPARE(f.count("SELECT COUNT(*) FROM DEPART WHERE KODU='02' AND TUR='B' AND YI=1 AND "
                         "ISLEMTURU>0"),
                 1);
        // Its tables follow it.
        f.form.departmentChanged();
        QCOMPARE(f.form.tables().RecordCount(), 0);
        QVERIFY(f.form.tables().Append());
        f.form.tables().setValue(QStringLiteral("MASANO"), QStringLiteral("12"));
        f.form.tables().Post();
        QCOMPARE(f.count("SELECT COUNT(*) FROM MASALAR WHERE DEPART='02' AND MASANO='12'"), 1);
    }

    void tableNumberRules_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("stored");
        // Only a plain number is stored. A number starting with Z, one equal to an existing
        // waiter's code, and an empty number are refused.
        QTest::newRow("plain") << QStringLiteral("7") << true;
        QTest::newRow("closed-check mark") << QStringLiteral("Z7") << false;
        QTest::newRow("a waiter's code") << QStringLiteral("41") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void tableNumberRules()
    {
        QFETCH(QString, number);
        QFETCH(bool, stored);
        Floor f;
        // Waiter 41 makes "41" a code that is already taken when used as a table number.
        f.exec("INSERT INTO GARSON (GKODU,GADI,DEPKODU) VALUES ('41','Ayşe','01')");
        f.form.showPage(FloorWaiters::Page::Floor);
        TDDSet& tables = f.form.tables();
        QVERIFY(tables.Append());
        tables.setValue(QStringLiteral("MASANO"), number);
        if (stored) {
            tables.Post();
        } else {
            QVERIFY_THROWS_EXCEPTION(UserRefusal, tables.Post());
            // Cancel drops the refused appended row before the count is taken.
            tables.Cancel();
        }
        // The fixture's table "5" makes the count 2 when the new number is stored and 1 when it is
        // refused.
        QCOMPARE(f.count("SELECT COUNT(*) FROM MASALAR WHERE DEPART='01'"), stored ? 2 : 1);
    }

    void waiterCodeTypedTwiceAndHashed()
    {
        Floor f;
        f.form.showPage(FloorWaiters::Page::Waiters);
        f.addWaiter("41", "Ayşe", QStringLiteral("01"));
        // No grid can show the code: the dataset never reads it.
        QVERIFY(!f.form.waiters().hasField(QStringLiteral("GSIFRE")));
        // GGRUPADI is the group name looked up from the GGRUPID that addWaiter set.
        QCOMPARE(f.form.waiters().text(QStringLiteral("GGRUPADI")), QStringLiteral("Garsonlar"));

        // Two different entries are refused, and GSIFRE stays empty for every waiter.
        QVERIFY_THROWS_EXCEPTION(
            UserRefusal, f.form.setWaiterCode(QStringLiteral("4711"), QStringLiteral("4712")));
        QCOMPARE(f.count("SELECT COUNT(*) FROM GARSON WHERE GSIFRE<>''"), 0);

        // askWaiterCode() reads the code twice from the UI. Both answers match, so it stores the
        // code.
        f.t.ui().queueAnswer(QStringLiteral("4711"));
        f.t.ui().queueAnswer(QStringLiteral("4711"));
        QVERIFY(f.form.askWaiterCode());
        const QString stored =
            f.db.scalar(QStringLiteral("SELECT GSIFRE FROM GARSON WHERE GKODU='41'")).toString();
        QVERIFY(stored != QLatin1String("4711"));
        // The stored value differs from the typed code and passes isHash().
        QVERIFY(KeypadCodeHasher::isHash(stored));
        // The lookup by the plain code finds Ayşe, so findByCode hashes its input the same way the
        // stored code was hashed.
        const auto found = WaiterCodes(f.t.sys()).findByCode(QStringLiteral("4711"));
        QVERIFY(found);
        QCOMPARE(found->name, QStringLiteral("Ayşe"));
        // Nowhere in clear: not in the log either.
        QCOMPARE(f.count("SELECT COUNT(*) FROM LOG WHERE ICERIK1 LIKE '%4711%'"), 0);
    }

    void waiterCodeRules_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("departments");
        // All four are refused: a code starting with Z, "5" equal to a table in his hall 01, "5"
        // again with no departments set, and "41", which is already taken.
        QTest::newRow("closed-check mark") << QStringLiteral("Z1") << QString();
        QTest::newRow("table of his hall") << QStringLiteral("5") << QStringLiteral("01");
        QTest::newRow("table of every hall") << QStringLiteral("5") << QString();
        QTest::newRow("taken") << QStringLiteral("41") << QString();
    }
    void waiterCodeRules()
    {
        QFETCH(QString, code);
        QFETCH(QString, departments);
        Floor f;
        f.exec("INSERT INTO GARSON (GKODU,GADI) VALUES ('41','Ayşe')");
        f.form.showPage(FloorWaiters::Page::Waiters);
        TDDSet& w = f.form.waiters();
        QVERIFY(w.Append());
        w.setValue(QStringLiteral("GKODU"), code);
        w.setValue(QStringLiteral("GADI"), QStringLiteral("Mehmet"));
        w.setValue(QStringLiteral("DEPKODU"), departments);
        QVERIFY_THROWS_EXCEPTION(UserRefusal, w.Post());
        w.Cancel();
        // Only the seeded waiter remains.
        QCOMPARE(f.count("SELECT COUNT(*) FROM GARSON"), 1);
    }

    void copyAllRightsTwice()
    {
        Floor f;
        // The chefs hold three operation names at YETKIVAR 1; the waiters hold only 'MASA
        // TRANSFER'.
        const int waiters = f.groupId("Garsonlar");
        const int chefs = f.groupId("Şefler");
        for (const char* name : {"SATIR IADE IPTAL", "MASA TRANSFER", "INDIRIM"})
            f.db.execute(QStringLiteral("INSERT INTO GARSONGRUPYETKI (GGRUPID,ISLEMADI,YETKIVAR) "
                                        "VALUES (?,?,1)"),
                         {chefs, QString::fromLatin1(name)});
        f.db.execute(QStringLiteral("INSERT INTO GARSONGRUPYETKI (GGRUPID,ISLEMADI,YETKIVAR) "
                                    "VALUES (?,'MASA TRANSFER',1)"),
                     {waiters});
        f.form.showPage(FloorWaiters::Page::Waiters);
        f.chooseGroup("Garsonlar");
        QCOMPARE(f.form.rights().RecordCount(), 1);
        // The first copy adds the two names the waiters lack; the second finds nothing missing.
        QCOMPARE(f.form.copyAllRights(), 2);
        QCOMPARE(f.form.copyAllRights(), 0);
        QCOMPARE(f.form.rights().RecordCount(), 3);
        // Refused, and the right it had is kept.
        QCOMPARE(f.count("SELECT COUNT(*) FROM GARSONGRUPYETKI WHERE GGRUPID=? AND YETKIVAR=0",
                         {waiters}),
                 2);
        // The two added rows carry YETKIVAR 0 even though the chefs have them at 1.
        QCOMPARE(f.count("SELECT COUNT(*) FROM GARSONGRUPYETKI WHERE GGRUPID=? AND "
                         "ISLEMADI='MASA TRANSFER' AND YETKIVAR=1",
                         {waiters}),
                 1);
        f.chooseGroup("Şefler");
        // Both groups now hold the same three names, so the chefs lack none.
        QCOMPARE(f.form.copyAllRights(), 0);
    }
};

QTEST_GUILESS_MAIN(TestFloorWaiters)
#include "tst_floorwaiters.moc"
