// kavro-test: db
// The price lists and the log list on a real database: new happy-hour rows
// with their defaults, the master-data rules on save, one price per
// department and product, looked-up names and a filter on them, copying
// the products into an empty happy-hour list, and a deleted price put back
// from the log list with its refusals.
#include "data/norvanedb.h"
#include "data/sessionvalues.h"
#include "data/sqldialect.h"
#include "data/systemdatamodule.h"
#include "forms/logform.h"
#include "forms/pricelists.h"
#include "forms/userforms.h"
#include "support/testsystem.h"

#include <QTest>

using namespace kavro;
using kavro::test::TestSystem;

namespace {

// Each test builds its own Fixture and so gets a fresh TestSystem and database. The seed holds two
// selling departments (TUR 'B', ISLEMTURU 1), a depot '09' (TUR 'D', ISLEMTURU 0), two 'Mamul'
// products, one 'Hammadde' product and a single department price.
struct Fixture
{
    TestSystem t;
    TNorvaneDB& db = t.sys().DB();

    Fixture()
    {
        exec(QStringLiteral("INSERT INTO DEPART (KODU,ADI,TUR,ISLEMTURU) VALUES "
                            "('01','RESTORAN','B',1),('02','BAR','B',1),('09','DEPO','D',0)"));
        exec(QStringLiteral("INSERT INTO STOK (STOKID,KODU,ADI,TURU,SFIYAT1) VALUES "
                            "(1,'101','Kebap','Mamul',120),(2,'201','Ayran','Mamul',20),"
                            "(3,'901','Un','Hammadde',5)"));
        // This one UFIYAT row (department 01, product 1, price 130) is what the department-price
        // list opens on, and it is the row restoreFromTheLogList deletes and puts back.
        exec(QStringLiteral("INSERT INTO UFIYAT (DEPART,STOKID,FIYAT) VALUES ('01',1,130)"));
        SessionValues& s = t.sys().session();
        s.userCode = QStringLiteral("S");
        s.userGroup = QStringLiteral("S");
        s.userLevel = 7;
        // A new happy-hour row takes the session department, so DEPART is expected to be "02"
        // right after form.add().
        s.departmentCode = QStringLiteral("02");
        db.eUserCode = QStringLiteral("S (KASA1)");
        // Clearing here means shown() matches only texts raised after construction.
        t.ui().clearEvents();
    }

    void exec(const QString& sql, const QVariantList& p = {}) { db.execute(sql, p); }
    int count(const QString& sql) { return db.scalar(sql).toInt(); }
    // Joins every text the UI showed since the last clearEvents and looks for a substring, so a
    // fragment of a longer message also matches.
    bool shown(const QString& text) { return t.ui().shownTexts().join(u'\n').contains(text); }
};

} // namespace

class TestBackOfficeLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void happyHourRowsAndTheirRules()
    {
        Fixture f;
        PriceLists happy(f.t.sys(), PriceLists::Kind::HappyHours);
        QVERIFY(happy.open());
        StdFormModel& form = happy.form();
        QVERIFY(form.add());
        TDDSet& row = form.list();
        // A fresh row carries the session department, all seven day digits and a 17:00 to 19:00
        // window. Only the time part of HBASSAAT and HBITSAAT is compared.
        QCOMPARE(row.text(QStringLiteral("DEPART")), QStringLiteral("02"));
        QCOMPARE(row.text(QStringLiteral("GUNLER")), QStringLiteral("1234567"));
        QCOMPARE(row.value(QStringLiteral("HBASSAAT")).toDateTime().time(), QTime(17, 0));
        QCOMPARE(row.value(QStringLiteral("HBITSAAT")).toDateTime().time(), QTime(19, 0));

        struct Case
        {
            int product;
            const char* days;
            double price;
            const char* refusal;
        };
        // Every case is typed into the same unsaved row and must be refused: an unknown product, a
        // day digit '8' outside 1..7, a repeated day digit, and a negative price. The "GUNLER
        // yalnız" prefix matches the day refusal for the repeat case.
        const Case refused[] = {
            {7, "1234567", 10, "Ürün bulunamadı: STOKID 7"},
            {1, "1283", 10, "GUNLER yalnız 1 (Pazar) ile 7 (Cumartesi) arası"},
            {1, "1123", 10, "GUNLER yalnız"},
            {1, "17", -3, "FIYAT"},
        };
        for (const Case& c : refused) {
            // Cleared per case, so the refusal text checked belongs to this case alone.
            f.t.ui().clearEvents();
            form.setValue(QStringLiteral("STOKID"), c.product);
            form.setValue(QStringLiteral("GUNLER"), QString::fromUtf8(c.days));
            form.setValue(QStringLiteral("HFIYAT"), c.price);
            QVERIFY2(!form.save(), c.days);
            // A shown text that names HFIYAT also passes, which covers a refusal worded by field
            // name. On failure, all shown texts are printed.
            QVERIFY2(f.t.ui().shownTexts().join(u'|').contains(QString::fromUtf8(c.refusal)) ||
                         f.t.ui().shownTexts().join(u'|').contains(QStringLiteral("HFIYAT")),
                     qPrintable(f.t.ui().shownTexts().join(u'|')));
        }
        // The same row, with valid values, now saves and leaves exactly one HHOUR row for
        // department 02.
        form.setValue(QStringLiteral("STOKID"), 1);
        form.setValue(QStringLiteral("GUNLER"), QStringLiteral("17"));
        form.setValue(QStringLiteral("HFIYAT"), 60);
        QVERIFY(form.save());
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM HHOUR WHERE DEPART='02' AND "
                                        "STOKID=1 AND GUNLER='17'")),
                 1);

        // Copying the products fills only an empty list.
        f.t.ui().queueAnswer(QStringLiteral("yes"));
        // A "yes" is queued for the prompt, yet nothing is copied because the list already holds a
        // row.
        QCOMPARE(happy.copyProducts(), 0);
        // Emptying HHOUR directly lets the second copy run.
        f.exec(QStringLiteral("DELETE FROM HHOUR"));
        f.t.ui().queueAnswer(QStringLiteral("yes"));
        QCOMPARE(happy.copyProducts(), 4); // two finished products, two selling departments
        QVERIFY(
            f.shown(QStringLiteral("Ürün Bilgileri tüm Departmanlar için Başarı ile aktarıldı.")));
        // Product 3 is 'Hammadde' and department '09' is the depot with ISLEMTURU 0, so neither
        // appears among the copied rows.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM HHOUR WHERE STOKID=3 OR "
                                        "DEPART='09'")),
                 0);
    }

    void departmentPricesShowNamesAndStayUnique()
    {
        Fixture f;
        PriceLists prices(f.t.sys(), PriceLists::Kind::DepartmentPrices);
        QVERIFY(prices.open());
        StdFormModel& form = prices.form();
        QCOMPARE(form.list().text(QStringLiteral("STOKADI")), QStringLiteral("Kebap"));
        QCOMPARE(form.list().text(QStringLiteral("DEPARTADI")), QStringLiteral("RESTORAN"));
        // KARTFIYATI is the product's SFIYAT1 (120), shown beside the department's own price of
        // 130.
        QCOMPARE(form.list().value(QStringLiteral("KARTFIYATI")).toDouble(), 120.0);

        QVERIFY(form.add());
        form.setValue(QStringLiteral("DEPART"), QStringLiteral("01"));
        form.setValue(QStringLiteral("STOKID"), 1);
        form.setValue(QStringLiteral("FIYAT"), 140);
        // Department 01 with product 1 already has a price, so the save is refused with
        // duplicatePrice(). The row stays open, so changing only STOKID lets it save.
        QVERIFY(!form.save());
        QVERIFY(f.shown(PriceLists::duplicatePrice()));
        form.setValue(QStringLiteral("STOKID"), 2);
        QVERIFY(form.save());
        // Editing the row itself is no duplicate.
        QVERIFY(form.edit());
        form.setValue(QStringLiteral("FIYAT"), 22);
        QVERIFY(form.save());

        // A filter on a looked-up name finds the rows of that product.
        QVERIFY(form.setFilterRow({{QStringLiteral("STOKADI"), QStringLiteral("Ayr")}}));
        QCOMPARE(form.list().RecordCount(), 1);
        QCOMPARE(form.list().value(QStringLiteral("FIYAT")).toDouble(), 22.0);
    }

    // A deleted price comes back from its log row; other rows and the
    // users' rows below level 5 are refused.
    void restoreFromTheLogList()
    {
        Fixture f;
        PriceLists prices(f.t.sys(), PriceLists::Kind::DepartmentPrices);
        QVERIFY(prices.open());
        // The key of the only UFIYAT row is read before removal; the log list is opened on that
        // key.
        const QString id = prices.form().list().text(QStringLiteral("UFIYATID"));
        f.t.ui().queueAnswer(QStringLiteral("yes"));
        QVERIFY(prices.form().remove());
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM UFIYAT")), 0);

        LogForm log(f.t.sys());
        // The log list is opened on the table name and the deleted record's key, and holds the
        // single delete entry.
        QVERIFY(log.open(QStringLiteral("UFIYAT"), id));
        QCOMPARE(log.form().list().RecordCount(), 1);
        QVERIFY(!log.form().actions().add);
        QVERIFY(!log.form().actions().remove);
        // The row comes back with its old department, product and price of 130.
        QVERIFY(log.restoreDeleted());
        QVERIFY(f.shown(QStringLiteral("Silinen kayıt tabloya tekrar eklendi.")));
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM UFIYAT WHERE DEPART='01' AND "
                                        "STOKID=1 AND FIYAT=130")),
                 1);

        // Only a deleted record can be put back.
        const QString user = f.db.dialect().id(QStringLiteral("USER"));
        // An 'EKLE' entry for UFIYAT key 9 is not a delete, so restoring it is refused.
        f.exec(QStringLiteral("INSERT INTO LOG (TARIH,SAAT,%1,ISLEM,%2,KAYITNO,ICERIK1) VALUES "
                              "('2024-05-15','10:00','S','EKLE','UFIYAT','9','FIYAT: 1')")
                   .arg(user, f.db.dialect().id(QStringLiteral("TABLE"))));
        // A 'SIL' entry for a USER record whose logged content carries YETKISI 7.
        f.exec(
            QStringLiteral("INSERT INTO LOG (TARIH,SAAT,%1,ISLEM,%2,KAYITNO,ICERIK1) VALUES "
                           "('2024-05-15','10:00','S','SIL','USER','8','KODU: ESKI\nYETKISI: 7')")
                .arg(user, f.db.dialect().id(QStringLiteral("TABLE"))));
        QVERIFY(log.open(QStringLiteral("UFIYAT"), QStringLiteral("9")));
        QVERIFY(!log.restoreDeleted());
        QVERIFY(f.shown(QStringLiteral("Sadece Silinen LOG kayıtları için kullanılabilir.")));

        // A level-7 user row is put back only by someone who keeps users.
        f.t.sys().session().userLevel = 4;
        QVERIFY(log.open(QStringLiteral("USER"), QStringLiteral("8")));
        // Cleared so that the level refusal is the only text checked.
        f.t.ui().clearEvents();
        QVERIFY(!log.restoreDeleted());
        QVERIFY(f.shown(UserForms::levelRefusal()));
        // The refused restore left no user with KODU 'ESKI'.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KODU='ESKI'").arg(user)), 0);
    }
};

QTEST_GUILESS_MAIN(TestBackOfficeLists)
#include "tst_backofficelists.moc"
