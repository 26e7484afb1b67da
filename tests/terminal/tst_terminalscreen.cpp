// kavro-test: db
// The terminal screen without its widgets: the start-up options and steps,
// entering a department, the table page, the table tap, page changes, the
// main menu's rules and leaving the programme.
#include "bill/checkmodule.h"
#include "tables/waitercodes.h"
#include "tables/waiterlogin.h"
#include "terminal/mainmenu.h"
#include "terminalfixture.h"

#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

// Drives TerminalController through TerminalFixture without widgets: start-up reading and seeding,
// department and waiter login, table tiles and their change tracking, tapping tables, page
// switching, main-menu rules, table repair and closing the programme. count runs a scalar query as
// an int. rawCheck inserts ADISYON rows directly as another terminal would, taking FISCOUNTER from
// a static counter, so numbers never repeat within one test run; the first call yields 1001. A
// MASANO beginning with Z marks a check as closed. Many tests queue dialog answers before the call
// that asks, then read the question asked.
int count(TerminalFixture& f, const QString& sql, const QVariantList& params = {})
{
    return f.db().scalar(sql, params).toInt();
}

// An open or closed check written as another terminal would.
qint64 rawCheck(TerminalFixture& f, const QString& department, const QString& table,
                const QString& waiter, const QVariant& number = QVariant(),
                const QDateTime& opened = QDateTime(QDate(2024, 5, 15), QTime(9, 0)))
{
    // The counter is static, so it keeps rising across every test in the process rather than
    // restarting per fixture.
    static qint64 next = 1000;
    const qint64 fis = ++next;
    // KISI is always 1. ADISYONNO stays null unless a number is passed, and the opening time
    // defaults to a fixed morning.
    f.exec(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,GARSONKODU,ADISYONNO,"
                          "KISI,ASAATI) VALUES (?,?,?,?,?,1,?)"),
           {fis, department, table, waiter, number, opened});
    return fis;
}

} // namespace

class TestTerminalScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startupReadsEveryOptionInOrder()
    {
        TerminalFixture f;
        QVERIFY(f.start());
        QVERIFY(f.terminal->started());
        // The thirty keys exist with their defaults, in the order they were
        // first read.
        QStringList keys;
        // Each CONFIG row becomes "section|key|value", listed in insertion order by CONFIGID, to
        // be matched against the startup key table.
        f.db().forEachRow(QStringLiteral("SELECT SECTIONSTR,KEYNAME,VALUESTR FROM CONFIG ORDER BY "
                                         "CONFIGID"),
                          {}, [&keys](const QVariantList& r) {
                              keys << r[0].toString() + u'|' + r[1].toString() + u'|' +
                                          r[2].toString();
                          });
        // Each key must appear after the one before it. While at is still 0, the key only has to
        // be present, so the first key may sit at any index.
        int at = 0;
        for (const TerminalOptions::Key& k : TerminalOptions::startupKeys()) {
            const QString wanted = QString::fromUtf8(k.section) + u'|' + QString::fromUtf8(k.key) +
                                   u'|' + QString::fromUtf8(k.defaultValue);
            const int found = int(keys.indexOf(wanted));
            QVERIFY2(found > at || (at == 0 && found >= 0), qPrintable(wanted));
            at = found;
        }
        // The count is checked after the order loop, so a missing key is reported by name first.
        QCOMPARE(TerminalOptions::startupKeys().size(), 30);
        const TerminalOptions& o = f.terminal->options();
        QCOMPARE(o.cashDepartment, QStringLiteral("090"));
        QVERIFY(o.printAndLeave && o.mergeEqualLines && !o.orderDispatch);
        QVERIFY(o.roomLookupByCard);
        QCOMPARE(o.guestLimitPercent, 20.0);
        // Only the cell count is fixed, so any columns × rows layout giving 18 passes.
        QCOMPARE(o.productColumns * o.productRows, 18);
        QCOMPARE(f.state.defaultRoom, QStringLiteral("T9999"));
        QCOMPARE(f.sys().session().userLevel, 1);
        QVERIFY(!f.terminal->mainMenuAttached());
        // A finished start leaves the login showing and the main menu detached, until a rights
        // word attaches it.
        QVERIFY(f.terminal->loginShown());
    }

    // The two layout keys reject "9.5" as not a whole number. The percentage key is read as a
    // decimal, so its message has different wording.
    void aSettingThatIsNotANumberStopsTheStartup_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("layout") << "Menu" << QStringLiteral("Menu Kolon Sayıs") << "üç"
                                << QStringLiteral(
                                       "'üç' geçerli bir tam sayı değil. [Menu] Menu Kolon Sayıs");
        QTest::newRow("layout, not whole")
            << "Menu" << QStringLiteral("Menu Font Büyüklüğü") << "9.5"
            << QStringLiteral("'9.5' geçerli bir tam sayı değil. [Menu] Menu Font Büyüklüğü");
        QTest::newRow("limit percentage")
            << "Adisyon" << QStringLiteral("Misafir Limiti Asma Yuzde Orani") << "yirmi"
            << QStringLiteral(
                   "'yirmi' geçerli bir sayı değil. [Adisyon] Misafir Limiti Asma Yuzde Orani");
    }
    void aSettingThatIsNotANumberStopsTheStartup()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, message);
        // setConfig runs before start so the bad value is in place when the options are read.
        TerminalFixture f(false);
        f.setConfig(section, key, value);
        QVERIFY(!f.start());
        QVERIFY(!f.terminal->started());
        // The error is the only notice. The empty GARSON and RES tables show that waiter seeding
        // and the staff stay come after option reading and never ran.
        QCOMPARE(f.notices(), QStringList{QStringLiteral("error: ") + message});
        // The steps after it did not run.
        QCOMPARE(count(f, QStringLiteral("SELECT COUNT(*) FROM GARSON")), 0);
        QCOMPARE(count(f, QStringLiteral("SELECT COUNT(*) FROM RES")), 0);
    }

    // Seeding gives six named waiters. MIN and MAX of GKODU concatenated to "0106" pin the codes
    // to 01 through 06.
    void sampleWaitersOnlyOnAnEmptyWaiterTable()
    {
        TerminalFixture f(false);
        QVERIFY(f.start());
        QCOMPARE(count(f, QStringLiteral("SELECT COUNT(*) FROM GARSON")), 6);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT MIN(GKODU) || MAX(GKODU) FROM GARSON")),
                 QVariant(QStringLiteral("0106")));
        QCOMPARE(count(f, QStringLiteral("SELECT COUNT(*) FROM GARSON WHERE GADI=''")), 0);
        // Leaving only waiter 03 makes the table non-empty, so the second start adds no sample
        // waiters.
        f.exec(QStringLiteral("DELETE FROM GARSON WHERE GKODU<>'03'"));
        QVERIFY(f.start());
        QCOMPARE(count(f, QStringLiteral("SELECT COUNT(*) FROM GARSON")), 1);
    }

    // The first start proves the fixture's products all have a revenue group, so the warning only
    // counts the changes made below.
    void revenueGroupWarning()
    {
        TerminalFixture f;
        QVERIFY(f.start());
        QVERIFY(f.notices().isEmpty());
        f.product(9, QStringLiteral("901"), QStringLiteral("Gelirsiz"), 1, QStringLiteral("10"),
                  QStringLiteral("01"), 0, QString());
        // Stock 5 loses its group while the product added above has none, which gives the count of
        // 2 in the warning.
        f.exec(QStringLiteral("UPDATE STOK SET GGRUP=NULL, TURU='MAMUL' WHERE STOKID=5"));
        // Clearing events keeps the first start's output out of the notices compared below.
        f.ui().clearEvents();
        QVERIFY(f.start());
        QCOMPARE(f.notices(),
                 QStringList{QStringLiteral("red: Gelir Grubu Tanımsız Urunler Var Adet :2")});
    }

    void staffFolioStayIsMadeOnce()
    {
        TerminalFixture f;
        // With SONNO at 41, the stay takes number 42 and the counter is left at 42.
        f.exec(QStringLiteral("INSERT INTO KNO (SONNO) VALUES (41)"));
        QVERIFY(f.start());
        const QDate date = f.sys().programDate();
        const SqlResult stay = f.db().query(
            QStringLiteral("SELECT KNO,DURUM,KONAKLAMA,CITARIHI,COUTTARIHI,MADI1,ODEMESEKLI "
                           "FROM RES WHERE ODANO='TPERSONEL'"));
        QCOMPARE(stay.size(), 1);
        QCOMPARE(stay.value(0, QStringLiteral("KNO")).toInt(), 42);
        QCOMPARE(stay.text(0, QStringLiteral("DURUM")), QStringLiteral("I"));
        QCOMPARE(stay.value(0, QStringLiteral("CITARIHI")).toDate(), date);
        // The staff stay runs from the programme date for 30 days with status I.
        QCOMPARE(stay.value(0, QStringLiteral("COUTTARIHI")).toDate(), date.addDays(30));
        QCOMPARE(stay.text(0, QStringLiteral("MADI1")), QStringLiteral("Personel Islemleri"));
        QCOMPARE(f.state.staffFolioStay, QStringLiteral("42"));
        QCOMPARE(count(f, QStringLiteral("SELECT SONNO FROM KNO")), 42);
        // The next start finds it in the house.
        QVERIFY(f.start());
        QCOMPARE(count(f, QStringLiteral("SELECT COUNT(*) FROM RES")), 1);
        QCOMPARE(count(f, QStringLiteral("SELECT SONNO FROM KNO")), 42);
        QCOMPARE(f.state.staffFolioStay, QStringLiteral("42"));
    }

    void displayRates()
    {
        TerminalFixture f;
        const QDate date = f.sys().programDate();
        // Both rates are dated the programme date. KUR4 (41, 48) is shown by default, and KUR3
        // (40) once the option is set.
        f.exec(QStringLiteral("INSERT INTO DOVIZISL (TARIH,KODU,KUR3,KUR4) VALUES (?,'USD',40,41),"
                              "(?,'EURO',47,48)"),
               {date, date});
        QVERIFY(f.start());
        QCOMPARE(f.state.usdRate, 41.0);
        QCOMPARE(f.state.euroRate, 48.0);
        f.setConfig(QStringLiteral("Adisyon"),
                    QStringLiteral("Adisyon Doviz Kuru KUR4 yerine KUR3 Olsun"),
                    QStringLiteral("1"));
        QVERIFY(f.start());
        QCOMPARE(f.state.usdRate, 40.0);
        QVERIFY(f.terminal->options().displayRateKur3);
    }

    void enteringADepartment()
    {
        TerminalFixture f;
        QVERIFY(f.start());
        // These department-01 settings are written after start but still apply, because they are
        // read at department login.
        f.setConfig(QStringLiteral("İndirim Oranları"),
                    QStringLiteral("01 Kodlu Departman Standart İndirim Oranı"),
                    QStringLiteral("5"));
        f.setConfig(QStringLiteral("İndirim Oranları"),
                    QStringLiteral("01 Kodlu Departman Standart Servis Oranı"),
                    QStringLiteral("12.5"));
        f.setConfig(QStringLiteral("Adisyon"), QStringLiteral("AraHesap Aktif"),
                    QStringLiteral("0"));
        f.setConfig(QStringLiteral("Adisyon"),
                    QStringLiteral("01 Nolu Departmanda Urun Fiyati Elle Girilebilsin"),
                    QStringLiteral("1"));
        // Spaces inside the code are dropped as well, not only at the ends, so " 0 1 " enters
        // department 01.
        QVERIFY(f.login(QStringLiteral(" 0 1 ")));
        QCOMPARE(f.state.departmentCode, QStringLiteral("01"));
        QVERIFY(!f.terminal->loginShown());
        QCOMPARE(f.state.standardDiscountRate, 5);
        QCOMPARE(f.state.standardServiceRate, 0); // not a whole number
        // "AraHesap Aktif" 0 hides the interim button, while the check button stays.
        QVERIFY(!f.terminal->options().interimButtonShown);
        QVERIFY(f.terminal->options().checkButtonShown);
        QVERIFY(f.terminal->options().manualPriceEntry);
        QCOMPARE(f.terminal->page(), TerminalController::Page::Tables);
        QCOMPARE(f.terminal->tablePage().tiles().size(), 4);
        QVERIFY(!f.terminal->productMenu().groups().isEmpty());
        // Another department keeps its own settings.
        QVERIFY(f.login(QStringLiteral("02")));
        QVERIFY(!f.terminal->options().manualPriceEntry);
        QCOMPARE(f.state.standardDiscountRate, 0);

        // No department: the login is wanted again.
        QVERIFY(!f.login(QStringLiteral("  ")));
        QVERIFY(f.terminal->loginShown());
        QVERIFY(f.state.waiterCode.isEmpty());
        QVERIFY(f.terminal->tablePage().tiles().isEmpty());
        QVERIFY(!f.terminal->TapTable(QStringLiteral("1")));
    }

    void theWaiterLoginSetsTheTerminalUp()
    {
        TerminalFixture f;
        f.exec(QStringLiteral("DELETE FROM GARSON"));
        const int group = f.db()
                              .query(QStringLiteral("INSERT INTO GARSONGRUP (GRUPADI) VALUES "
                                                    "('SERVİS') RETURNING GGRUPID"))
                              .scalar()
                              .toInt();
        // Waiter 07 belongs to the new group with department 01 only, and is reached by card 4711.
        WaiterCodes(f.sys()).addWaiter({QStringLiteral("07"), QStringLiteral("AYŞE"), group,
                                        QStringLiteral("01"), QStringLiteral("1")},
                                       QStringLiteral("4711"));
        QVERIFY(f.start());
        QVERIFY(f.terminal->loginShown());
        // A wrong card is refused with the unknown-card text and changes nothing.
        QVERIFY(!f.terminal->Login(QStringLiteral("4712")));
        QCOMPARE(f.terminal->login().message(), WaiterLogin::unknownCardText());

        // The waiter's only department is the terminal's first: confirmed at
        // once, the department set up, the waiter's own check current.
        QVERIFY(f.terminal->Login(QStringLiteral("4711")));
        QVERIFY(!f.terminal->loginShown());
        QCOMPARE(f.state.departmentCode, QStringLiteral("01"));
        QCOMPARE(f.terminal->tablePage().tiles().size(), 4);
        // The waiter's own check uses the waiter code as its table number, with no line selected
        // (-1).
        QCOMPARE(f.bill().check().tableNo(), QStringLiteral("07"));
        QCOMPARE(f.ops().selected(), -1);

        // From the menu "Departman Seç" the department waits for "&Tamam",
        // which typing the code and confirming gives.
        f.terminal->ShowLogin(true);
        QVERIFY(!f.bill().hasCheck());
        QVERIFY(f.state.departmentCode.isEmpty());
        QVERIFY(f.terminal->Login(QStringLiteral("4711")));
        QCOMPARE(f.state.departmentCode, QStringLiteral("01"));

        // The guarded operations ask the waiter group's right, and a
        // supervisor's code is asked for when it has none.
        f.terminal->setActionRightCheck(
            [&f](const QString& action) { return f.terminal->CheckActionRight(action); });
        QVERIFY(f.terminal->TapTable(QStringLiteral("1")));
        // Cancelling the code prompt refuses the discard and leaves the check open.
        f.ui().queueAnswer(QStringLiteral("cancel"));
        QVERIFY(!f.ops().Discard());
        QCOMPARE(f.questions().last(), QStringLiteral("Yetkiniz Yok Devam Şifresini Giriniz ...\n"
                                                      "Yazılmamış satırlardan vazgeçme"));
        QVERIFY(f.bill().hasCheck());
    }

    void tablePageLabelsAndColours_data()
    {
        // withNumber is the value written to the "show check number" option, "1" or "0".
        QTest::addColumn<QString>("withNumber");
        QTest::addColumn<QStringList>("tiles");
        const QString free = QStringLiteral("#FFFFCC");
        const QString busy = QStringLiteral("#BEBEF7");
        // Tiles sort by table number as text, so "10" comes between "1" and "2". Table 2 has no
        // check number, so its label keeps a leading space before "07".
        QTest::newRow("number and waiter")
            << "1"
            << QStringList{"1|A-12 08|" + busy, "10||" + free, "2| 07|" + busy, "3||" + free};
        QTest::newRow("waiter only")
            << "0" << QStringList{"1|08|" + busy, "10||" + free, "2|07|" + busy, "3||" + free};
    }
    void tablePageLabelsAndColours()
    {
        QFETCH(QString, withNumber);
        QFETCH(QStringList, tiles);
        TerminalFixture f;
        f.setConfig(QStringLiteral("Gorunum"),
                    QStringLiteral("Adisyon Nosu Resmin Altında Gorunsun"), withNumber);
        rawCheck(f, QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("08"),
                 QStringLiteral("A-12"));
        rawCheck(f, QStringLiteral("01"), QStringLiteral("2"), QStringLiteral("07"));
        // Closed checks and checks of other departments leave a table free.
        rawCheck(f, QStringLiteral("01"), QStringLiteral("Z3"), QStringLiteral("07"));
        rawCheck(f, QStringLiteral("02"), QStringLiteral("10"), QStringLiteral("07"));
        QVERIFY(f.login());
        QStringList shown;
        for (const TableTile& t : f.terminal->tablePage().tiles())
            shown << t.tableNo + u'|' + t.label + u'|' + t.colour();
        QCOMPARE(shown, tiles);
    }

    void tappingATable()
    {
        TerminalFixture f;
        QVERIFY(f.login());
        // The check buttons stay disabled until a table is tapped and a check opened.
        QVERIFY(!f.terminal->checkButtonsEnabled());
        QVERIFY(f.terminal->TapTable(QStringLiteral("3")));
        QCOMPARE(f.terminal->page(), TerminalController::Page::Menu);
        QVERIFY(f.terminal->checkButtonsEnabled());
        const CheckRow& c = f.bill().check();
        QCOMPARE(c.text(QStringLiteral("DEPKODU")), QStringLiteral("01"));
        QCOMPARE(c.tableNo(), QStringLiteral("3"));
        QCOMPARE(c.value(QStringLiteral("KISI")).toInt(), 1);
        QCOMPARE(c.text(QStringLiteral("GARSONKODU")), QStringLiteral("07"));
        const qint64 fis = f.bill().fisCounter();
        f.terminal->ShowTablePage();
        // A check opened here has no number, so the label is a space and the waiter code.
        QCOMPARE(f.terminal->tablePage().find(QStringLiteral("3"))->label, QStringLiteral(" 07"));

        // The table's own waiter serves on from it.
        const qint64 other =
            rawCheck(f, QStringLiteral("01"), QStringLiteral("2"), QStringLiteral("08"));
        // Tapping a table that holds another waiter's check opens that check. Waiter 08 becomes
        // the working waiter, while the logged-in waiter stays 07.
        QVERIFY(f.terminal->TapTable(QStringLiteral("2")));
        QCOMPARE(f.bill().fisCounter(), other);
        QCOMPARE(f.state.workingWaiter(), QStringLiteral("08"));
        QCOMPARE(f.state.waiterCode, QStringLiteral("07")); // who logged in
        QVERIFY(f.terminal->TapTable(QStringLiteral("3")));
        QCOMPARE(f.bill().fisCounter(), fis);
        QCOMPARE(f.state.workingWaiter(), QStringLiteral("07"));

        // A table that is not on the page is not tapped.
        QVERIFY(!f.terminal->TapTable(QStringLiteral("99")));
        // The refused tap created no check: the two rows are table 3's and table 2's.
        QCOMPARE(count(f, QStringLiteral("SELECT COUNT(*) FROM ADISYON")), 2);
        // One added by another terminal meanwhile is.
        f.exec(QStringLiteral("INSERT INTO MASALAR (DEPART,MASANO) VALUES ('01','99')"));
        // The table list is read again at tap time, so a table added elsewhere can be tapped
        // without a new login.
        QVERIFY(f.terminal->TapTable(QStringLiteral("99")));
    }

    void tablePageFollowsTheChecks()
    {
        // Built once at the login; afterwards the tiles whose check came,
        // went or changed are read again, and only they are named to the
        // screen.
        using Page = TerminalController::Page;
        TerminalFixture f;
        // Turning printing off and granting "ARA HESAP" lets InterimCheck finish with no printer
        // and no rights prompt.
        f.setConfig(QStringLiteral("RESTORANAdisyon"), QStringLiteral("Adisyonu Yazdir"),
                    QStringLiteral("0"));
        f.allowed << QStringLiteral("ARA HESAP");
        const qint64 ten =
            rawCheck(f, QStringLiteral("01"), QStringLiteral("10"), QStringLiteral("08"));
        QVERIFY(f.login());
        // takeChanges returns and clears what has changed since the last call. Login marks
        // everything changed.
        QVERIFY(f.terminal->takeChanges().tables.all);
        QVERIFY(f.terminal->tablePage().find(QStringLiteral("10"))->occupied);
        const auto tile = [&f](const char* table) {
            const TableTile* t = f.terminal->tablePage().find(QString::fromLatin1(table));
            return t->tableNo + u'|' + t->label + u'|' + t->colour();
        };
        // "*" stands for a full rebuild. Otherwise the changed tables come back sorted.
        const auto named = [&f] {
            const TablePage::Changes c = f.terminal->takeChanges().tables;
            QStringList tables = c.tables;
            tables.sort();
            return c.all ? QStringList{QStringLiteral("*")} : tables;
        };

        // Another terminal opens table 2 and closes the check of table 10:
        // the "Masa" tab shows both.
        rawCheck(f, QStringLiteral("01"), QStringLiteral("2"), QStringLiteral("08"),
                 QStringLiteral("B-7"));
        f.exec(QStringLiteral("UPDATE ADISYON SET MASANO='Z10' WHERE FISCOUNTER=?"), {ten});
        // Changes from other terminals are picked up when the tables page is shown. Showing the
        // menu page afterwards reports nothing.
        f.terminal->ChangePage(Page::Tables);
        QCOMPARE(named(), (QStringList{QStringLiteral("10"), QStringLiteral("2")}));
        QCOMPARE(tile("2"), QStringLiteral("2|B-7 08|#BEBEF7"));
        QCOMPARE(tile("10"), QStringLiteral("10||#FFFFCC"));
        f.terminal->ChangePage(Page::Menu);
        QCOMPARE(named(), QStringList());

        // This terminal's own work shows on its table at once: the check
        // opened and printed, then finished.
        QVERIFY(f.terminal->TapTable(QStringLiteral("3")));
        QVERIFY(f.tap(QStringLiteral("101")));
        // The interim check sends the screen back to the tables, naming only table 3.
        QVERIFY(f.terminal->InterimCheck());
        QCOMPARE(f.terminal->page(), Page::Tables);
        QCOMPARE(named(), QStringList{QStringLiteral("3")});
        QCOMPARE(tile("3"), QStringLiteral("3| 07|#BEBEF7"));
        QVERIFY(f.terminal->TapTable(QStringLiteral("3")));
        f.ui().queueAnswer(QStringLiteral("ok"));
        // Finishing needs the queued "ok". Afterwards only table 3 is named, and it is free again.
        QVERIFY(f.terminal->SendAndFinish());
        QCOMPARE(named(), QStringList{QStringLiteral("3")});
        QCOMPARE(tile("3"), QStringLiteral("3||#FFFFCC"));
        // The other tiles were left as they were.
        QCOMPARE(tile("2"), QStringLiteral("2|B-7 08|#BEBEF7"));
    }

    void tablePageShowsTotalsAgesAndTheWaitersOwnCheck()
    {
        using Page = TerminalController::Page;
        TerminalFixture f;
        // Opened 75 minutes 59 seconds ago, the check shows 75 minutes, because partial minutes
        // are dropped.
        const qint64 two = rawCheck(f, QStringLiteral("01"), QStringLiteral("2"),
                                    QStringLiteral("08"), {}, f.clock.addSecs(-75 * 60 - 59));
        f.exec(QStringLiteral("UPDATE ADISYON SET TOPLAM=? WHERE FISCOUNTER=?"), {123.5, two});
        // Another terminal's clock runs ahead: its check is not open for
        // less than nothing.
        rawCheck(f, QStringLiteral("01"), QStringLiteral("3"), QStringLiteral("08"), {},
                 f.clock.addSecs(120));
        QVERIFY(f.login());
        const TablePage& page = f.terminal->tablePage();
        const auto shown = [&f, &page](const char* table) {
            const TableTile* t = page.find(QString::fromLatin1(table));
            return t->total.toString(2) + u'|' + QString::number(t->minutesOpen(f.state.now()));
        };
        QCOMPARE(shown("2"), QStringLiteral("123.50|75"));
        QCOMPARE(shown("3"), QStringLiteral("0.00|0"));
        // A free tile has no age and reports -1.
        QCOMPARE(shown("1"), QStringLiteral("0.00|-1"));
        // Moving the fixture clock 10 minutes takes table 2 from 75 to 85 minutes without a
        // rebuild.
        f.clock = f.clock.addSecs(10 * 60);
        QCOMPARE(shown("2"), QStringLiteral("123.50|85"));

        // The waiter's own check has a tile of its own, not among the
        // tables, free until a product goes on it.
        const TableTile* own = page.ownTile();
        QVERIFY(own && own->own && !own->occupied);
        QCOMPARE(own->tableNo, QStringLiteral("07"));
        QCOMPARE(page.tiles().size(), 4);
        f.terminal->takeChanges();
        // Two units of product 101 occupy the own tile with a total of 20.00, and only "07" is
        // named as changed.
        QVERIFY(f.tap(QStringLiteral("101"), 2));
        f.terminal->ChangePage(Page::Tables);
        QCOMPARE(f.terminal->takeChanges().tables.tables, QStringList{QStringLiteral("07")});
        own = page.ownTile();
        QVERIFY(own->occupied);
        QCOMPARE(shown("07"), QStringLiteral("20.00|0"));
        // A new login builds it again from the one statement of the page.
        QVERIFY(f.login());
        QCOMPARE(shown("07"), QStringLiteral("20.00|0"));
        QVERIFY(page.ownTile()->occupied);
    }

    void pageChanges()
    {
        TerminalFixture f;
        QVERIFY(f.login());
        // "Menü" without a table shows the table page.
        f.terminal->ChangePage(TerminalController::Page::Menu);
        QCOMPARE(f.terminal->page(), TerminalController::Page::Tables);
        QVERIFY(f.terminal->TapTable(QStringLiteral("1")));
        QVERIFY(f.terminal->TapGroup(QStringLiteral("30")));
        f.terminal->ChangePage(TerminalController::Page::Products);
        QCOMPARE(f.terminal->page(), TerminalController::Page::Products);
        QCOMPARE(f.terminal->productMenu().products().size(), 1);

        // "Adisyon" recalculates the totals.
        f.exec(QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT) "
                              "VALUES (?,5,2,50)"),
               {f.bill().fisCounter()});
        f.terminal->ChangePage(TerminalController::Page::Check);
        QCOMPARE(f.terminal->page(), TerminalController::Page::Check);
        QCOMPARE(money(f.bill().check().value(QStringLiteral("TOPLAM"))), QStringLiteral("100.00"));

        // With a check open, "Menü" shows its groups at once; "Masa" the tables.
        f.terminal->ChangePage(TerminalController::Page::Menu);
        QCOMPARE(f.terminal->page(), TerminalController::Page::Menu);
        QVERIFY(f.bill().hasCheck());
        f.terminal->ChangePage(TerminalController::Page::Tables);
        QCOMPARE(f.terminal->page(), TerminalController::Page::Tables);
        // Once the check is released, the menu page falls back to the tables.
        f.terminal->ReleaseCheck();
        f.terminal->ChangePage(TerminalController::Page::Menu);
        QCOMPARE(f.terminal->page(), TerminalController::Page::Tables);
        QVERIFY(f.terminal->TapTable(QStringLiteral("1")));

        // "Çık" asks first.
        f.ui().queueAnswer(QStringLiteral("cancel"));
        f.terminal->ChangePage(TerminalController::Page::Exit);
        QVERIFY(!f.terminal->closed());
        QCOMPARE(f.questions().last(), QStringLiteral("Program Kapansın mı "));
        f.ui().queueAnswer(QStringLiteral("ok"));
        f.terminal->ChangePage(TerminalController::Page::Exit);
        QVERIFY(f.terminal->closed());
        QVERIFY(!f.bill().hasCheck());
    }

    void mainMenuRules()
    {
        QVERIFY(MainMenu::attachedFor(QStringLiteral("6")));
        QVERIFY(MainMenu::attachedFor(QStringLiteral("7")));
        QVERIFY(!MainMenu::attachedFor(QStringLiteral("5")));
        QVERIFY(!MainMenu::attachedFor(QStringLiteral("10"))); // compared as text
        // The system part is shown for rights word 7 but not 6, even though 6 already attaches the
        // menu.
        QVERIFY(MainMenu::systemShownFor(QStringLiteral("7")));
        QVERIFY(!MainMenu::systemShownFor(QStringLiteral("6")));

        const MainMenu::Item* date = MainMenu::find(QStringLiteral("Program Tarihi Değiştir"));
        QVERIFY(date && date->guard == MainMenu::Guard::SystemPassword);
        const MainMenu::Item* cash = MainMenu::find(QStringLiteral("Kasa"));
        // The cash item is guarded by the password stored under the name "Kasa Bolumu".
        QVERIFY(cash && cash->guard == MainMenu::Guard::NamedPassword &&
                cash->password == u"Kasa Bolumu");
        int reports = 0, withoutSystem = 0;
        for (const MainMenu::Item& i : MainMenu::items()) {
            reports += i.action == MainMenu::Action::Report;
            // shown with false counts the items visible without the system part. 17 is a fixed
            // total of the items table.
            withoutSystem += MainMenu::shown(i, false);
        }
        QCOMPARE(reports, 13);
        QCOMPARE(withoutSystem, 17); // "Raporlar" and "Programı Kapat"

        TerminalFixture f;
        QVERIFY(f.start());
        QVERIFY(f.login());
        QVERIFY(!f.terminal->mainMenuAttached());
        // The label "Hesap" is no way round the rights word.
        for (const auto& [word, attached] :
             {std::pair{QStringLiteral("3"), false}, std::pair{QStringLiteral("10"), false},
              std::pair{QStringLiteral("6"), true}}) {
            f.state.rightsWord = word;
            f.terminal->TapAccountLabel();
            QCOMPARE(f.terminal->mainMenuAttached(), attached);
        }
        QVERIFY(!f.terminal->systemMenuShown());
        // Without the "Sistem" part its items do nothing; "Departman Seç" of a
        // system menu goes back to the login, not confirming on its own.
        QVERIFY(!f.terminal->ChooseMenuItem(QStringLiteral("Departman Seç")));
        QVERIFY(!f.terminal->loginShown());
        f.state.systemMenuVisible = true;
        // With the system part, the item still returns false but opens the login, marked as opened
        // from the menu.
        QVERIFY(!f.terminal->ChooseMenuItem(QStringLiteral("Departman Seç")));
        QVERIFY(f.terminal->loginShown());
        QVERIFY(f.terminal->login().openedFromMenu());
    }

    void repairOfTheCheckTables()
    {
        TerminalFixture f;
        QVERIFY(f.start());
        QVERIFY(f.login());
        f.state.mainMenuVisible = f.state.systemMenuVisible = true;
        // Dropping the index gives the repair exactly one change to restore. A second run finds
        // the tables in order.
        f.exec(QStringLiteral("DROP INDEX IX_ADSSATIR_FISCOUNTER"));
        const QString repair = QStringLiteral("Adisyon Dosyası Düzelt");
        QVERIFY(!f.terminal->ChooseMenuItem(repair)); // nothing to open afterwards
        QCOMPARE(f.ui().shownTexts().last(),
                 QStringLiteral("Adisyon Tabloları Düzeltildi : 1 Değişiklik"));
        QVERIFY(!f.terminal->ChooseMenuItem(repair));
        QCOMPARE(f.ui().shownTexts().last(), QStringLiteral("Adisyon Tabloları Düzgün."));
    }

    void leavingRemovesTheDepartmentsEmptyChecks()
    {
        TerminalFixture f;
        // The option turns on the removal of empty checks when leaving.
        f.setConfig(QStringLiteral("Adisyon"), QStringLiteral("Cikarken Bos Adisyonlari Sil"),
                    QStringLiteral("1"));
        const QDateTime morning(QDate(2024, 5, 15), QTime(9, 0));
        const qint64 empty = rawCheck(f, QStringLiteral("01"), QStringLiteral("1"),
                                      QStringLiteral("07"), {}, morning);
        const qint64 filled = rawCheck(f, QStringLiteral("01"), QStringLiteral("2"),
                                       QStringLiteral("07"), {}, morning);
        f.exec(QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT) "
                              "VALUES (?,1,1,10)"),
               {filled});
        const qint64 closed = rawCheck(f, QStringLiteral("01"), QStringLiteral("Z3"),
                                       QStringLiteral("07"), {}, morning);
        const qint64 elsewhere = rawCheck(f, QStringLiteral("02"), QStringLiteral("1"),
                                          QStringLiteral("07"), {}, morning);
        // Just opened at another terminal, about to be filled.
        const qint64 fresh = rawCheck(f, QStringLiteral("01"), QStringLiteral("10"),
                                      QStringLiteral("08"), {}, f.clock.addSecs(-60));
        QVERIFY(f.login());
        QVERIFY(f.terminal->TapTable(QStringLiteral("3")));
        const qint64 mine = f.bill().fisCounter();

        f.ui().queueAnswer(QStringLiteral("cancel"));
        // Even with the answer cancel, the empty morning check and this terminal's own fresh check
        // are gone. The check with a line, the closed one, the other department's and the
        // minute-old one remain.
        QVERIFY(!f.terminal->CloseProgram());
        QCOMPARE(f.questions().last(),
                 QStringLiteral("Programdan Çıkmak İstediğinize Emin misiniz?"));
        QStringList left;
        f.db().forEachRow(QStringLiteral("SELECT FISCOUNTER FROM ADISYON ORDER BY FISCOUNTER"), {},
                          [&left](const QVariantList& r) { left << r[0].toString(); });
        QStringList wanted;
        for (qint64 fis : {filled, closed, elsewhere, fresh})
            wanted << QString::number(fis);
        // The numeric sort matches ORDER BY FISCOUNTER on the rows read back.
        std::sort(wanted.begin(), wanted.end(), [](const QString& a, const QString& b) {
            return a.toLongLong() < b.toLongLong();
        });
        QCOMPARE(left, wanted);
        Q_UNUSED(empty);
        Q_UNUSED(mine);

        // Ok then closes the programme.
        f.ui().queueAnswer(QStringLiteral("ok"));
        QVERIFY(f.terminal->CloseProgram());
        QVERIFY(f.terminal->closed());
    }

    void leavingKeepsEmptyChecksByDefault()
    {
        TerminalFixture f;
        rawCheck(f, QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("07"));
        QVERIFY(f.login());
        f.ui().queueAnswer(QStringLiteral("ok"));
        // Without the option, leaving keeps the empty check.
        QVERIFY(f.terminal->CloseProgram());
        QCOMPARE(count(f, QStringLiteral("SELECT COUNT(*) FROM ADISYON")), 1);
    }
};

QTEST_GUILESS_MAIN(TestTerminalScreen)
#include "tst_terminalscreen.moc"
