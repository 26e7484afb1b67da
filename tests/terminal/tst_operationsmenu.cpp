// kavro-test: db
// The operations menu through the controller: which buttons the state of
// the current check enables, what the menu runs itself (rates, closing the
// programme, the department change), and the check list with its filters,
// search, pages and recall.
#include "data/systemdatamodule.h"
#include "paymentfixture.h"
#include "terminal/operationsmenu.h"

#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

// The rights the fixture grants by default; the menu and the check list ask these, and tests
// remove one to see that refusal.
const QStringList kRights = {
    QStringLiteral("OPSIYONLARA GIRIS"), QStringLiteral("CEK CAGIR"),
    QStringLiteral("KAPALI CEK CAGIR"),  QStringLiteral("KUR GOR"),
    QStringLiteral("PROGRAM KAPATMA"),   QStringLiteral("DEPARTMAN DEGISTIR")};

// Extends the payment fixture with every menu right granted, plus helpers that read the disabled
// captions of a freshly opened menu, write checks straight into ADISYON, and read the check
// numbers of the listed tiles.
struct MenuFixture : PaymentFixture
{
    MenuFixture()
    {
        // Granting all rights up front means a test sees a refusal only where it removes a right
        // itself.
        for (const QString& right : kRights)
            allowed.insert(right);
    }

    // The disabled buttons of the menu as it opens now.
    QStringList disabled()
    {
        QStringList out;
        // A refused open returns a marker list rather than an empty one, so a comparison with an
        // expected list fails visibly instead of passing as "nothing disabled".
        if (!terminal->OpenOptions())
            return {QStringLiteral("(not opened)")};
        // Captions come out in the order of OperationsMenu::buttons(), so the expected lists in
        // the data rows must follow that order too.
        for (const OperationsMenu::Button& b : OperationsMenu::buttons()) {
            if (!terminal->operationsMenu().enabled(b.caption))
                out << b.caption;
        }
        return out;
    }

    // A check written straight into the table, for lists of many checks.
    void check(qint64 fis, const QString& table, double total, const QString& department = "01",
               int receiptFlag = 1)
    {
        // Each check gets room T9999; receiptFlag goes to FISLI. A flag of 0 keeps the check out
        // of the receipt-only filter, as check 103 shows below.
        exec(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TOPLAM,MODANO,FISLI) "
                            "VALUES (?,?,?,?,'T9999',?)"),
             {fis, department, table, total, receiptFlag});
    }

    // The check numbers of the tiles in display order. That order is newest first, as the
    // countdown lists show.
    QList<qint64> shown()
    {
        QList<qint64> out;
        for (const CheckList::Tile& t : terminal->checkList().tiles())
            out << t.fisCounter;
        return out;
    }
};

// n numbers going down from `from`, matching the list's newest-first order: countdown(1022, 22)
// gives 1022 down to 1001.
QList<qint64> countdown(qint64 from, int n)
{
    QList<qint64> out;
    for (int i = 0; i < n; ++i)
        out << from - i;
    return out;
}

} // namespace

class TestOperationsMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs the state of the current check with the captions it must disable, in button
    // order. The closed-only buttons, split and the three change buttons recur, so they are built
    // once.
    void buttonsFollowTheCurrentCheck_data()
    {
        const QString split = QStringLiteral("Çek Böl");
        const QStringList changes = {QStringLiteral("Kişi Sayı Değiştir"),
                                     QStringLiteral("Garson Değiştir"),
                                     QStringLiteral("Kişi / Garson / Masa Değiştir")};
        const QStringList closedOnly = {QStringLiteral("Kapalı Çek İptal"),
                                        QStringLiteral("Kap. Çek Yaz")};
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("disabled");
        // With no check, only buttons that need a check (split, changes) or a closed one are off.
        QTest::newRow("no check") << "none" << closedOnly + QStringList{split} + changes;
        // A line not yet printed blocks everything that would leave, move or replace the check,
        // plus the department change and closing the programme.
        QTest::newRow("an unprinted line")
            << "unprinted"
            << QStringList{QStringLiteral("Yeni Çek Aç"), QStringLiteral("Çek Çağır"),
                           QStringLiteral("Kapalı Çek")} +
                   closedOnly + QStringList{QStringLiteral("Çek Transfer"), split} + changes +
                   QStringList{QStringLiteral("Depart Değiştir"), QStringLiteral("Prog. Kapat")};
        // Once the lines are printed, only the closed-check buttons stay off.
        QTest::newRow("after the interim check") << "printed" << closedOnly;
        // A closed check turns the closed-check buttons on but still refuses a split or a change
        // of people, waiter or table.
        QTest::newRow("a closed check") << "closed" << QStringList{split} + changes;
    }

    void buttonsFollowTheCurrentCheck()
    {
        QFETCH(QString, state);
        QFETCH(QStringList, disabled);
        MenuFixture f;
        // Every state but "none" starts from the same two-product order on table 1.
        if (state != u"none") {
            f.order(QStringLiteral("1"), {QStringLiteral("301"), QStringLiteral("203")});
            if (state == u"printed") {
                f.printLines();
            } else if (state == u"closed") {
                // Paying to room 101 closes the check and releases it. ADISYON then holds a single
                // row, whose number is recalled so that the closed check becomes current.
                QVERIFY(f.toRoom(QStringLiteral("101")));
                QVERIFY(f.terminal->PostPayment());
                QVERIFY(f.terminal->RecallClosedCheck(
                    f.db().scalar(QStringLiteral("SELECT FISCOUNTER FROM ADISYON")).toLongLong()));
                QVERIFY(f.bill().isClosed());
            }
        }
        QCOMPARE(f.disabled(), disabled);
        // A disabled button does nothing, not even ask its right.
        f.asked.clear();
        for (const QString& caption : disabled)
            QVERIFY(!f.terminal->StartOption(caption));
        QCOMPARE(f.asked, QStringList());
    }

    // A YAZ=0 line inserted behind the terminal's back must flip Çek Transfer from enabled to
    // disabled once the menu is shown again.
    void aLineAddedElsewhereDisablesTheMoves()
    {
        // The rule reads the lines, not what this terminal holds in memory.
        MenuFixture f;
        f.order(QStringLiteral("1"), {QStringLiteral("301")});
        f.printLines();
        QVERIFY(f.terminal->OpenOptions());
        QVERIFY(f.terminal->operationsMenu().enabled(QStringLiteral("Çek Transfer")));
        f.exec(QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,YAZ) "
                              "VALUES (?,6,1,20,0)"),
               {f.bill().fisCounter()});
        // Returning from an option redraws the menu, which is when the enabled state is read
        // again.
        f.terminal->AfterOption(QStringLiteral("Kur Gör"), f.bill().fisCounter());
        QVERIFY(f.terminal->operationsMenu().isShown());
        QVERIFY(!f.terminal->operationsMenu().enabled(QStringLiteral("Çek Transfer")));
    }

    void rightsAreAskedOnceAndRefusalsDoNothing()
    {
        MenuFixture f;
        // Without OPSIYONLARA GIRIS the menu does not open at all.
        f.allowed.remove(QStringLiteral("OPSIYONLARA GIRIS"));
        QVERIFY(!f.terminal->OpenOptions());
        QVERIFY(!f.terminal->operationsMenu().isShown());
        f.allowed.insert(QStringLiteral("OPSIYONLARA GIRIS"));
        QVERIFY(f.terminal->OpenOptions());
        f.asked.clear();
        // A desk asks its own right when it starts: the menu asks none.
        QVERIFY(!f.terminal->StartOption(QStringLiteral("Yeni Çek Aç")));
        QVERIFY(!f.terminal->StartOption(QStringLiteral("Çek Transfer")));
        QCOMPARE(f.asked, QStringList());
        f.allowed.remove(QStringLiteral("KUR GOR"));
        // Kur Gör asks its own right exactly once, and a refusal leaves no notice behind.
        QVERIFY(!f.terminal->StartOption(QStringLiteral("Kur Gör")));
        QCOMPARE(f.asked, QStringList{QStringLiteral("KUR GOR")});
        QCOMPARE(f.notices(), QStringList());
    }

    void ratesOfTheDay()
    {
        MenuFixture f;
        // USD and Euro have rows on the programme date and GBP only on the day before. Only KUR3
        // appears in the output: 32.5 is shown as "32,50" and 1234.567 as "1.234,57", each name
        // padded to five characters and the lines joined by \r.
        f.exec(QStringLiteral("INSERT INTO DOVIZISL (TARIH,KODU,KUR3,KUR4) VALUES "
                              "(?,'USD',32.5,33),(?,'Euro',1234.567,36),(?,'GBP',0,44)"),
               {f.sys().programDate(), f.sys().programDate(), f.sys().programDate().addDays(-1)});
        QVERIFY(f.terminal->OpenOptions());
        QVERIFY(f.terminal->StartOption(QStringLiteral("Kur Gör")));
        // A currency without a rate of the day shows 1.
        QCOMPARE(f.notices(),
                 QStringList{QStringLiteral("maroon: USD  : 32,50\rEuro : 1.234,57\rGBP  : 1,00")});
        // A counter of 0 still brings the menu back after the rates.
        f.terminal->AfterOption(QStringLiteral("Kur Gör"), 0);
        QVERIFY(f.terminal->operationsMenu().isShown());
    }

    void closingTheProgrammeTakesAnyAnswerButOk()
    {
        MenuFixture f;
        QVERIFY(f.terminal->OpenOptions());
        // An answer of "ok" to the close question leaves the programme running and the option
        // returns false; the "cancel" answer below closes it.
        f.ui().queueAnswer(QStringLiteral("ok"));
        QVERIFY(!f.terminal->StartOption(QStringLiteral("Prog. Kapat")));
        QVERIFY(!f.terminal->closed());
        QCOMPARE(f.questions(), QStringList{TerminalController::closeQuestion()});
        f.ui().queueAnswer(QStringLiteral("cancel"));
        QVERIFY(f.terminal->StartOption(QStringLiteral("Prog. Kapat")));
        QVERIFY(f.terminal->closed());
    }

    void departmentChangeLetsTheCheckGoAndShowsTheLogin()
    {
        MenuFixture f;
        // The check is printed first; with an unprinted line the department button is disabled
        // (see the data rows above).
        f.order(QStringLiteral("1"), {QStringLiteral("301")});
        f.printLines();
        QVERIFY(f.terminal->OpenOptions());
        const qint64 before = f.bill().fisCounter();
        QVERIFY(f.terminal->StartOption(QStringLiteral("Depart Değiştir")));
        // AfterOption is handed the counter the check had before the change; afterwards no check
        // is held, the login is shown and the menu is gone.
        f.terminal->AfterOption(QStringLiteral("Depart Değiştir"), before);
        QVERIFY(!f.bill().hasCheck());
        QVERIFY(f.terminal->loginShown());
        QVERIFY(!f.terminal->operationsMenu().isShown());
    }

    void theListShowsTheDepartmentsChecksByFilter()
    {
        MenuFixture f;
        // 101 is open with a receipt, 102 and 104 are closed (Z tables), 103 is open without a
        // receipt, and 105/106 belong to department 02. Those last two never appear in this
        // department's lists.
        f.check(101, QStringLiteral("1"), 10);
        f.check(102, QStringLiteral("Z1"), 20);
        f.check(103, QStringLiteral("2"), 30, QStringLiteral("01"), 0);
        f.check(104, QStringLiteral("Z2"), 40);
        f.check(105, QStringLiteral("3"), 50, QStringLiteral("02"));
        f.check(106, QStringLiteral("Z3"), 60, QStringLiteral("02"));
        CheckList& list = f.terminal->checkList();

        // Only the open ones, 103 and 101, newest first; the open list searches by table number.
        QVERIFY(f.terminal->ShowChecks(CheckList::Filter::Open));
        QCOMPARE(f.shown(), (QList<qint64>{103, 101}));
        QCOMPARE(list.title(), QStringLiteral("Açık Adisyon Listesi"));
        QCOMPARE(list.searchCaption(), QStringLiteral("MasaNo"));
        // "&F": only checks with a receipt.
        QVERIFY(f.terminal->SetCheckBoxes(true, false, false));
        QCOMPARE(f.shown(), (QList<qint64>{101}));
        // Open and closed together: all four department-01 checks.
        QVERIFY(f.terminal->SetCheckBoxes(false, true, false));
        QCOMPARE(f.shown(), (QList<qint64>{104, 103, 102, 101}));
        // Receipt and closed: 104 and 102; the title switches to the closed list.
        QVERIFY(f.terminal->SetCheckBoxes(true, false, true));
        QCOMPARE(f.shown(), (QList<qint64>{104, 102}));
        QCOMPARE(list.title(), QStringLiteral("Kapalı Adisyon Listesi"));

        QVERIFY(f.terminal->ShowChecks(CheckList::Filter::All));
        QCOMPARE(f.shown(), (QList<qint64>{104, 103, 102, 101}));
        QVERIFY(f.terminal->ShowChecks(CheckList::Filter::Closed));
        QCOMPARE(f.shown(), (QList<qint64>{104, 102}));
        QCOMPARE(list.searchCaption(), QStringLiteral("ÇekNo"));
        // The first closed tile is 104, table Z2, room T9999, total 40 written as "40" with no
        // decimals.
        QCOMPARE(list.tiles().first().tableNo, QStringLiteral("Z2"));
        QCOMPARE(list.tiles().first().room, QStringLiteral("T9999"));
        QCOMPARE(CheckList::totalText(list.tiles().first().total), QStringLiteral("40"));

        // Closed checks in a list of open ones are a right of their own.
        f.allowed.remove(QStringLiteral("KAPALI CEK CAGIR"));
        QVERIFY(!f.terminal->ShowChecks(CheckList::Filter::Closed));
        QVERIFY(f.terminal->ShowChecks(CheckList::Filter::Open));
        QVERIFY(!f.terminal->SetCheckBoxes(false, true, false));
        QCOMPARE(f.shown(), (QList<qint64>{103, 101}));
    }

    void totalsAsTheTilesWriteThem_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("text");
        // Tile totals use a dot for thousands and a comma for decimals, keep only the decimals the
        // value has, write nothing for zero and keep the minus sign.
        QTest::newRow("thousands") << "1234.5"
                                   << "1.234,5";
        QTest::newRow("cents") << "12.05"
                               << "12,05";
        QTest::newRow("whole") << "70"
                               << "70";
        QTest::newRow("zero") << "0"
                              << "";
        QTest::newRow("reversal") << "-70.25"
                                  << "-70,25";
    }
    void totalsAsTheTilesWriteThem()
    {
        QFETCH(QString, total);
        QFETCH(QString, text);
        QCOMPARE(CheckList::totalText(*Decimal::parse(total)), text);
    }

    void pagesMoveBy24AndReadOnlyWhatTheyShow()
    {
        MenuFixture f;
        // 70 closed checks, 1001 to 1070, each on table Z<i> with total i.
        for (int i = 1; i <= 70; ++i)
            f.check(1000 + i, QStringLiteral("Z%1").arg(i), i);
        CheckList& list = f.terminal->checkList();
        QVERIFY(f.terminal->ShowChecks(CheckList::Filter::Closed));
        // A page shows 36 tiles but Next moves by 24. So the pages start at indexes 0, 24 and 48:
        // 1070..1035, 1046..1011, and 1022..1001 with only 22 tiles.
        QCOMPARE(f.shown(), countdown(1070, 36));
        QVERIFY(!list.hasPrevious());
        list.Next();
        QCOMPARE(f.shown(), countdown(1046, 36));
        list.Next();
        QCOMPARE(f.shown(), countdown(1022, 22));
        QVERIFY(!list.hasNext());
        // At the last page Next does nothing, so first() stays at 48.
        list.Next(); // nothing further
        QCOMPARE(list.first(), 48);
        list.Previous();
        QCOMPARE(list.first(), 24);
        list.Home();
        QCOMPARE(list.first(), 0);
        // End makes the oldest check, 1001, current. Up moves to the newer neighbour 1002, and a
        // second Down past 1001 stays there.
        list.End();
        QCOMPARE(list.current(), 1001);
        list.Up();
        QCOMPARE(list.current(), 1002);
        list.Down();
        list.Down(); // past the last: stays
        QCOMPARE(list.current(), 1001);
    }

    void searchMovesToTheFirstMatchIgnoringCase_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("first");
        // The closed list searches by check number, the open one by table.
        QTest::newRow("check number") << int(CheckList::Filter::Closed) << "3" << qint64(339);
        QTest::newRow("beyond the page") << int(CheckList::Filter::Closed) << "11" << qint64(112);
        // 211 does not start with "2110", so nothing is found.
        QTest::newRow("a longer number") << int(CheckList::Filter::Closed) << "2110" << qint64(0);
        // The open list is 205, 204, 203, 202, 201 in that order; "bah" finds BAHÇE2 (204) before
        // Bahçe1.
        QTest::newRow("table, letter case") << int(CheckList::Filter::Open) << "bah" << qint64(204);
        QTest::newRow("table, dotted i") << int(CheckList::Filter::Open) << "iç" << qint64(203);
        QTest::newRow("table, dotless I") << int(CheckList::Filter::Open) << "Iç" << qint64(203);
        // "%" is matched as the character itself, so no table matches it.
        QTest::newRow("a wildcard is a letter") << int(CheckList::Filter::Open) << "%" << qint64(0);
        QTest::newRow("nothing") << int(CheckList::Filter::Open) << "X" << qint64(0);
    }
    void searchMovesToTheFirstMatchIgnoringCase()
    {
        QFETCH(int, filter);
        QFETCH(QString, text);
        QFETCH(qint64, first);
        MenuFixture f;
        // All checks are department 01 with a receipt. The Z tables fill the closed list well past
        // one page, and the others make up the open list.
        f.check(201, QStringLiteral("İç1"), 1);
        f.check(202, QStringLiteral("Bahçe1"), 1);
        f.check(203, QStringLiteral("iç2"), 1);
        f.check(204, QStringLiteral("BAHÇE2"), 1);
        f.check(205, QStringLiteral("Teras"), 1);
        for (int i = 0; i < 40; ++i)
            f.check(300 + i, QStringLiteral("Z%1").arg(i), 1);
        f.check(211, QStringLiteral("Z100"), 1);
        f.check(112, QStringLiteral("Z101"), 1);
        QVERIFY(f.terminal->ShowChecks(CheckList::Filter(filter)));
        CheckList& list = f.terminal->checkList();
        const int before = list.first();
        // Search reports whether it found a match. On a miss the page stays where it was; on a hit
        // the page starts at the match, which also becomes current.
        QCOMPARE(list.Search(text), first != 0);
        if (first == 0) {
            QCOMPARE(list.first(), before);
            return;
        }
        QCOMPARE(list.current(), first);
        QCOMPARE(list.tiles().first().fisCounter, first);
    }

    void recallTakesOnlyAListedCheck()
    {
        MenuFixture f;
        f.order(QStringLiteral("2"), {QStringLiteral("301")});
        const qint64 mine = f.bill().fisCounter();
        // Waiter 08 is set in the database so that the recall shows where the working waiter comes
        // from.
        f.exec(QStringLiteral("UPDATE ADISYON SET GARSONKODU='08' WHERE FISCOUNTER=?"), {mine});
        f.check(501, QStringLiteral("3"), 1, QStringLiteral("02"));
        f.check(502, QStringLiteral("Z7"), 1);
        // Released so that no check is current before the list is used.
        f.terminal->ReleaseCheck();

        QVERIFY(f.terminal->ShowChecks(CheckList::Filter::Open));
        // Another department's check, or a closed one, is not in this list:
        // the list stays and no check is current.
        QVERIFY(!f.terminal->RecallCheck(501));
        QVERIFY(!f.terminal->RecallCheck(502));
        QVERIFY(!f.bill().hasCheck());
        QVERIFY(f.terminal->checkList().isShown());

        // A listed check becomes current, closes the list, opens the check page and makes its
        // waiter 08 the working one.
        QVERIFY(f.terminal->RecallCheck(mine));
        QCOMPARE(f.bill().fisCounter(), mine);
        QVERIFY(!f.terminal->checkList().isShown());
        QCOMPARE(f.terminal->page(), TerminalController::Page::Check);
        // As after a tap on its table, the check's waiter serves it.
        QCOMPARE(f.state.workingWaiter(), QStringLiteral("08"));

        QVERIFY(f.terminal->ShowChecks(CheckList::Filter::Closed));
        QVERIFY(f.terminal->RecallCheck(502));
        QVERIFY(f.bill().isClosed());
        // The closed check 502 has no waiter written, and the working waiter becomes 07 rather
        // than staying 08.
        QCOMPARE(f.state.workingWaiter(), QStringLiteral("07"));
    }
};

QTEST_GUILESS_MAIN(TestOperationsMenu)
#include "tst_operationsmenu.moc"
