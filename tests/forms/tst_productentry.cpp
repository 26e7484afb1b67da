// kavro-test: db
// The product form without its widgets: a new product's code is the next
// number of its group (as numbers, computed when the row is stored), the
// sales-department chooser with whole codes, and "Tüm Departmanları Ekle"
// adding only the missing prices.
#include "data/ddset.h"
#include "data/norvanedb.h"
#include "data/userrefusal.h"
#include "forms/productentry.h"
#include "support/testsystem.h"

#include <QTest>

using namespace kavro;
using kavro::test::TestSystem;

namespace {

// Each test builds its own fixture: a test system whose database gets four departments and two
// stock groups, so rows never carry over from one test to the next.
struct Outlet
{
    TestSystem t;
    // Declared after t, so t is constructed first and the reference binds to its live system.
    TNorvaneDB& db = t.sys().DB();

    Outlet()
    {
        // The tests expect 01, 03 and 11 to be offered as selling departments and 09 ('D', YI 0)
        // to be left out; '11' also lets them check that department codes are compared whole.
        exec("INSERT INTO DEPART (KODU,ADI,TUR,YI,ISLEMTURU) VALUES ('01','Restoran','B',1,1),"
             "('03','Bar','B',1,1),('11','Teras','B',1,2),('09','Depo','D',0,9)");
        // Two groups, so tests can check that one group's codes, products and extras never show up
        // in the other.
        exec("INSERT INTO STOKGRUP (KODU,ADI) VALUES ('10','Çorbalar'),('20','İçecekler')");
    }
    // The SQL is read as UTF-8 because the literals carry Turkish letters such as Ç and İ.
    void exec(const char* sql) { db.execute(QString::fromUtf8(sql)); }
    // Returns the first value of the query as an int; the tests use it for COUNT(*) checks.
    int count(const char* sql, const QVariantList& params = {})
    {
        return db.scalar(QString::fromUtf8(sql), params).toInt();
    }

    // Opens the form on group `group` and adds a product named `name`.
    static void addProduct(ProductEntry& form, const QString& name, double price = 45)
    {
        // The code is not set here. Append already fills KODU with the group's next code, as
        // codeTakenMeanwhileByAnotherTerminal shows.
        QVERIFY(form.products().Append());
        form.products().setValue(QStringLiteral("ADI"), name);
        form.products().setValue(QStringLiteral("SFIYAT1"), price);
        // Stores the row. The test with no ADI shows that this throws UserRefusal when a mandatory
        // field is empty.
        form.postProduct();
    }
    // Moves the groups row to the one whose trimmed KODU equals code. If none matches, the loop
    // ends on the last row, and that group is the one chosen.
    static void chooseGroup(ProductEntry& form, const QString& code)
    {
        TDDSet& g = form.groups();
        for (int i = 0; i < g.RecordCount(); ++i) {
            g.setCurrentRow(i);
            if (g.text(QStringLiteral("KODU")).trimmed() == code)
                break;
        }
        // Must follow the row move: the tests expect products, extras and prices to follow the
        // chosen group only after this call.
        form.groupChanged();
    }
};

} // namespace

class TestProductEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row lists the codes already in group 10 and the code nextCode must return. An empty
    // group starts at 1001.
    void nextCodeOfGroup_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty group") << QStringList{} << QStringLiteral("1001");
        QTest::newRow("after 1002") << QStringList{"1001", "1002"} << QStringLiteral("1003");
        // Text order would take "999" for the largest.
        QTest::newRow("as numbers") << QStringList{"999", "1000"} << QStringLiteral("1001");
        QTest::newRow("typed names skipped")
            << QStringList{"CORBA", "1005"} << QStringLiteral("1006");
        // "1001X" is not a number, so the group has no numeric code and gets 1001, the same as an
        // empty group.
        QTest::newRow("only names") << QStringList{"1001X"} << QStringLiteral("1001");
    }
    // Calls the static nextCode straight on the database, with no form open.
    void nextCodeOfGroup()
    {
        QFETCH(QStringList, codes);
        QFETCH(QString, expected);
        Outlet o;
        // Ids start at 100 so they cannot clash with STOKID 1, inserted below for group 20.
        int id = 100;
        for (const QString& c : codes)
            o.db.execute(QStringLiteral("INSERT INTO STOK (STOKID,GRUP,KODU,ADI) VALUES (?,?,?,?)"),
                         {id++, QStringLiteral("10"), c, c});
        // Another group's codes do not count.
        o.exec("INSERT INTO STOK (STOKID,GRUP,KODU,ADI) VALUES (1,'20','5000','Su')");
        // If groups were not kept apart, group 20's 5000 would be the largest code and the result
        // would be 5001.
        QCOMPARE(ProductEntry::nextCode(o.db, QStringLiteral("10")), expected);
    }

    // Two products added one after the other get 1001 and then 1002. The first also gets TURU
    // 'Mamul', which the test never sets.
    void newProductsInARow()
    {
        Outlet o;
        ProductEntry form(o.t.sys());
        form.open();
        Outlet::chooseGroup(form, QStringLiteral("10"));
        Outlet::addProduct(form, QStringLiteral("Mercimek"));
        Outlet::addProduct(form, QStringLiteral("Ezogelin"));
        QCOMPARE(o.count("SELECT COUNT(*) FROM STOK WHERE GRUP='10' AND KODU='1001' AND "
                         "ADI='Mercimek' AND TURU='Mamul'"),
                 1);
        QCOMPARE(o.count("SELECT COUNT(*) FROM STOK WHERE GRUP='10' AND KODU='1002' AND "
                         "ADI='Ezogelin'"),
                 1);
        // A mandatory name missing: refused, nothing stored.
        QVERIFY(form.products().Append());
        // The appended row has no ADI, so posting is refused. Cancel drops the open row, and the
        // count stays at the two stored products.
        QVERIFY_THROWS_EXCEPTION(UserRefusal, form.postProduct());
        form.products().Cancel();
        QCOMPARE(o.count("SELECT COUNT(*) FROM STOK"), 2);
    }

    // This form's row shows 1001 from Append, but the other terminal stores first and takes 1001.
    // The code must therefore be worked out again when the row is stored, which moves Mercimek to
    // 1002.
    void codeTakenMeanwhileByAnotherTerminal()
    {
        Outlet o;
        ProductEntry here(o.t.sys());
        here.open();
        Outlet::chooseGroup(here, QStringLiteral("10"));
        QVERIFY(here.products().Append());
        QCOMPARE(here.products().text(QStringLiteral("KODU")), QStringLiteral("1001"));
        here.products().setValue(QStringLiteral("ADI"), QStringLiteral("Mercimek"));

        // The other terminal stores its product while this row is open.
        ScriptedInteraction otherUi;
        // A second system on the same database under the name KASA2, with its own scripted
        // interaction.
        auto other = o.t.another(otherUi, QStringLiteral("KASA2"));
        ProductEntry there(*other);
        there.open();
        Outlet::chooseGroup(there, QStringLiteral("10"));
        Outlet::addProduct(there, QStringLiteral("Ezogelin"));

        here.postProduct();
        // Two distinct codes for two products means no code was stored twice.
        QCOMPARE(o.count("SELECT COUNT(DISTINCT KODU) FROM STOK WHERE GRUP='10'"), 2);
        QCOMPARE(o.count("SELECT COUNT(*) FROM STOK WHERE KODU='1002' AND ADI='Mercimek'"), 1);
    }

    // SDEPART holds comma-separated department codes. The product starts as sold only in '11'.
    void salesDepartments()
    {
        Outlet o;
        o.exec("INSERT INTO STOK (STOKID,GRUP,KODU,ADI,SDEPART) VALUES (1,'10','1001','Mercimek',"
               "'11')");
        ProductEntry form(o.t.sys());
        form.open();
        Outlet::chooseGroup(form, QStringLiteral("10"));
        // Only selling departments; "1" would not tick "11" and "11" not "1".
        QList<SalesDepartment> list = form.salesDepartments();
        QStringList items, ticked;
        for (const SalesDepartment& d : list) {
            items << d.item();
            if (d.chosen)
                ticked << d.code;
        }
        QCOMPARE(items, (QStringList{"01:Restoran", "03:Bar", "11:Teras"}));
        QCOMPARE(ticked, QStringList{"11"});
        // "1" is a prefix of "11", but soldIn matches whole codes only. The next line shows that a
        // space after the comma is ignored.
        QVERIFY(!ProductEntry::soldIn(QStringLiteral("11,03"), QStringLiteral("1")));
        QVERIFY(ProductEntry::soldIn(QStringLiteral("11, 03"), QStringLiteral("03")));

        // Written back joined by commas with no spaces, in the order given.
        form.setSalesDepartments({QStringLiteral("01"), QStringLiteral("03")});
        QCOMPARE(o.db.scalar(QStringLiteral("SELECT SDEPART FROM STOK WHERE STOKID=1")).toString(),
                 QStringLiteral("01,03"));
        // An empty choice clears SDEPART. The result is compared trimmed, so an empty or a blank
        // column both pass.
        form.setSalesDepartments({});
        QCOMPARE(o.db.scalar(QStringLiteral("SELECT SDEPART FROM STOK WHERE STOKID=1"))
                     .toString()
                     .trimmed(),
                 QString());
        // An unknown code is refused by the product's own rules.
        QVERIFY_THROWS_EXCEPTION(UserRefusal, form.setSalesDepartments({QStringLiteral("77")}));
    }

    // UFIYAT keeps one price per product and department. Product 1 already has 03 at 60, and
    // product 2 has 01.
    void addAllDepartmentsTwice()
    {
        Outlet o;
        o.exec("INSERT INTO STOK (STOKID,GRUP,KODU,ADI,SFIYAT1,SDOVIZ) VALUES "
               "(1,'10','1001','Mercimek',45.5,'TL'),(2,'10','1002','Ezogelin',50,'TL')");
        o.exec("INSERT INTO UFIYAT (STOKID,DEPART,FIYAT) VALUES (1,'03',60),(2,'01',50)");
        ProductEntry form(o.t.sys());
        form.open();
        Outlet::chooseGroup(form, QStringLiteral("10"));
        // The group's first product, 1001, is current, so addAllDepartments works on STOKID 1
        // only.
        QCOMPARE(form.products().text(QStringLiteral("KODU")), QStringLiteral("1001"));
        // 01 and 11 are missing; 09 is no selling department; 03 keeps its price.
        QCOMPARE(form.addAllDepartments(), 2);
        QCOMPARE(form.addAllDepartments(), 0);
        // 3 = the existing 03 row plus the new 01 and 11 rows.
        QCOMPARE(o.count("SELECT COUNT(*) FROM UFIYAT WHERE STOKID=1"), 3);
        QCOMPARE(o.count("SELECT COUNT(*) FROM UFIYAT WHERE STOKID=1 AND DEPART='03' AND "
                         "FIYAT=60"),
                 1);
        // A new row takes the product's SFIYAT1 (45.5) as FIYAT and its SDOVIZ as DOVIZK.
        QCOMPARE(o.count("SELECT COUNT(*) FROM UFIYAT WHERE STOKID=1 AND DEPART='11' AND "
                         "FIYAT=45.5 AND DOVIZK='TL'"),
                 1);
        // Product 2 is not current, so its single price is left as it was.
        QCOMPARE(o.count("SELECT COUNT(*) FROM UFIYAT WHERE STOKID=2"), 1);
        // The prices grid shows them with the department's name.
        QCOMPARE(form.prices().RecordCount(), 3);
        QVERIFY(form.prices().hasField(QStringLiteral("DEPTADI")));
    }

    // Extras in OZELLIK are keyed by the product's KODU, and prices in UFIYAT by STOKID. Both must
    // follow the product shown.
    void detailsFollowTheirMaster()
    {
        Outlet o;
        o.exec("INSERT INTO STOK (STOKID,GRUP,KODU,ADI) VALUES (1,'10','1001','Mercimek'),"
               "(2,'20','2001','Su')");
        o.exec("INSERT INTO OZELLIK (KODU,ADI,FIYATI) VALUES ('1001','Limon',0),"
               "('2001','Buzlu',0)");
        ProductEntry form(o.t.sys());
        form.open();
        // Group 20 holds only Su (2001), so the extras show Buzlu and not Limon.
        Outlet::chooseGroup(form, QStringLiteral("20"));
        QCOMPARE(form.products().RecordCount(), 1);
        QCOMPARE(form.extras().RecordCount(), 1);
        QCOMPARE(form.extras().text(QStringLiteral("ADI")), QStringLiteral("Buzlu"));
        // A new extra and a new price belong to the product shown.
        QVERIFY(form.extras().Append());
        form.extras().setValue(QStringLiteral("ADI"), QStringLiteral("Büyük"));
        form.extras().Post();
        QVERIFY(form.prices().Append());
        form.prices().setValue(QStringLiteral("DEPART"), QStringLiteral("01"));
        form.prices().setValue(QStringLiteral("FIYAT"), 20);
        form.prices().Post();
        QCOMPARE(o.count("SELECT COUNT(*) FROM OZELLIK WHERE KODU='2001'"), 2);
        QCOMPARE(o.count("SELECT COUNT(*) FROM UFIYAT WHERE STOKID=2 AND DEPART='01'"), 1);
        // A price for a department that does not exist is refused.
        QVERIFY(form.prices().Append());
        form.prices().setValue(QStringLiteral("DEPART"), QStringLiteral("77"));
        form.prices().setValue(QStringLiteral("FIYAT"), 20);
        // DEPART has no row '77', so posting is refused. Cancel then drops the row before the next
        // steps.
        QVERIFY_THROWS_EXCEPTION(UserRefusal, form.prices().Post());
        form.prices().Cancel();
        // A group without products: no extras, and none can be added.
        o.exec("INSERT INTO STOKGRUP (KODU,ADI) VALUES ('30','Boş')");
        // Needed so that group 30, inserted after the form opened, becomes a row of groups();
        // otherwise chooseGroup would stop on the last old group.
        form.groups().ReopenDataSet();
        Outlet::chooseGroup(form, QStringLiteral("30"));
        QCOMPARE(form.products().RecordCount(), 0);
        QCOMPARE(form.extras().RecordCount(), 0);
        // With no product shown, an extra would have no KODU to belong to, so Append is refused.
        QVERIFY_THROWS_EXCEPTION(UserRefusal, form.extras().Append());
    }
};

// Guiless main: the tests drive only the form's data sets, not its widgets.
QTEST_GUILESS_MAIN(TestProductEntry)
#include "tst_productentry.moc"
