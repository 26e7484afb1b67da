// kavro-test: db
// The waiter login: which departments a code opens on this terminal, when a
// department is confirmed on its own, what a confirmed login leaves behind
// (level, menus, the waiter's own check), and a terminal whose keypad key
// does not fit the stored codes.
#include "data/keypadcodehasher.h"
#include "data/programfolder.h"
#include "waiterfixture.h"

#include <QFile>
#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

const QString kDefaultList = QStringLiteral("<default>");

} // namespace

class TestWaiterLogin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loginStep_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("waiterDepartments");
        QTest::addColumn<QString>("terminalList"); // kDefaultList: the terminal's default
        QTest::addColumn<QString>("automatic");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("offered"); // in the order of the names
        QTest::addColumn<QString>("loggedInto");  // empty: not logged in

        const QString chooseText = WaiterLogin::chooseDepartmentText();
        // The default list of the terminal is 01,10,110 with 01 automatic.
        QTest::newRow("wrong code")
            << QStringLiteral("99999") << QStringLiteral("01") << kDefaultList << QString()
            << WaiterLogin::unknownCardText() << QStringList() << QString();
        QTest::newRow("restricted waiter, automatic department confirmed at once")
            << QStringLiteral("4826") << QStringLiteral("01") << kDefaultList << QString()
            << chooseText << QStringList{QStringLiteral("01")} << QStringLiteral("01");
        QTest::newRow("restricted waiter elsewhere: must choose")
            << QStringLiteral("4826") << QStringLiteral("10") << kDefaultList << QString()
            << chooseText << QStringList{QStringLiteral("10")} << QString();
        QTest::newRow("empty DEPKODU: every department, nothing preselected")
            << QStringLiteral("4826") << QString() << kDefaultList << QString() << chooseText
            << QStringList{QStringLiteral("10"), QStringLiteral("01"), QStringLiteral("110")}
            << QString();
        QTest::newRow("110 offers 10 as well")
            << QStringLiteral("4826") << QStringLiteral("110") << kDefaultList
            << QStringLiteral("10") << chooseText
            << QStringList{QStringLiteral("10"), QStringLiteral("110")} << QStringLiteral("10");
        QTest::newRow("terminal list narrows an unrestricted waiter")
            << QStringLiteral("4826") << QString() << QStringLiteral("10,110")
            << QStringLiteral("110") << chooseText
            << QStringList{QStringLiteral("10"), QStringLiteral("110")} << QString();
        QTest::newRow("terminal list and waiter both name the automatic one")
            << QStringLiteral("4826") << QStringLiteral("110") << QStringLiteral("110,20")
            << QStringLiteral("110") << chooseText
            << QStringList{QStringLiteral("10"), QStringLiteral("110")} << QStringLiteral("110");
        QTest::newRow("empty terminal list: all of the waiter's, nothing preselected")
            << QStringLiteral("4826") << QStringLiteral("01,20") << QString()
            << QStringLiteral("01") << chooseText
            << QStringList{QStringLiteral("20"), QStringLiteral("01")} << QString();
        QTest::newRow("automatic department the waiter may not work in")
            << QStringLiteral("4826") << QStringLiteral("01") << kDefaultList
            << QStringLiteral("10") << chooseText << QStringList{QStringLiteral("01")} << QString();
    }

    void loginStep()
    {
        QFETCH(QString, typed);
        QFETCH(QString, waiterDepartments);
        QFETCH(QString, terminalList);
        QFETCH(QString, automatic);
        QFETCH(QString, message);
        QFETCH(QStringList, offered);
        QFETCH(QString, loggedInto);

        WaiterFixture f;
        f.waiter(QStringLiteral("07"), QStringLiteral("Elif"), QStringLiteral("4826"),
                 waiterDepartments);
        if (terminalList != kDefaultList)
            f.terminalDepartments(terminalList, automatic);
        else if (!automatic.isEmpty())
            f.terminalDepartments(QStringLiteral("01,10,110"), automatic);

        f.typeCode(typed);
        QCOMPARE(f.login->message(), message);
        QCOMPARE(f.offered(), offered);
        QCOMPARE(f.state.departmentCode, loggedInto);
        QCOMPARE(f.login->loggedIn(), !loggedInto.isEmpty());
        QCOMPARE(f.entered, loggedInto.isEmpty() ? QStringList() : QStringList{loggedInto});
        if (loggedInto.isEmpty()) {
            QVERIFY(f.login->closeEndsProgramme());
            QCOMPARE(f.state.waiterCode, QString());
        } else {
            QCOMPARE(f.state.waiterCode, QStringLiteral("07"));
            QVERIFY(!f.login->departmentListOpen());
        }
        if (message == WaiterLogin::unknownCardText()) {
            QVERIFY(!f.login->secretEntered());
            QCOMPARE(f.login->focus(), WaiterLogin::Field::Secret);
        }
        // The terminal's keys fill themselves with the defaults.
        if (terminalList == kDefaultList && automatic.isEmpty())
            QCOMPARE(f.sys().config().ReadConfig(
                         QStringLiteral("KASA1"),
                         QStringLiteral("POS un Calısabildigi Departmanlar"), QStringLiteral("?")),
                     QStringLiteral("01,10,110"));
    }

    // After the login step the waiter chooses (or types) the department and
    // confirms; the confirmation checks the code and the department again.
    void confirmation()
    {
        WaiterFixture f;
        f.waiter(QStringLiteral("07"), QStringLiteral("Elif"), QStringLiteral("4826"));
        f.waiter(QStringLiteral("08"), QStringLiteral("Can"), QStringLiteral("5937"),
                 QStringLiteral("01"));

        // Opened from the menu: the automatic department is not confirmed.
        f.typeCode(QStringLiteral("5937"), true);
        QCOMPARE(f.login->departmentField(), QStringLiteral("01"));
        QVERIFY(!f.login->loggedIn());
        QVERIFY(f.login->departmentListOpen());

        // A department this waiter may not work in.
        f.login->setDepartmentField(QStringLiteral("10"));
        QVERIFY(!f.login->Confirm());
        QCOMPARE(f.login->message(), WaiterLogin::invalidDepartmentText());
        QVERIFY(!f.login->secretEntered());
        QCOMPARE(f.login->focus(), WaiterLogin::Field::Department);

        // Without a secret nothing happens; a wrong one is refused.
        f.login->setSecret(QString());
        QVERIFY(!f.login->Confirm());
        QCOMPARE(f.login->focus(), WaiterLogin::Field::Secret);
        f.login->setSecret(QStringLiteral("0000"));
        QVERIFY(!f.login->Confirm());
        QCOMPARE(f.login->message(), WaiterLogin::unknownSecretText());

        // The list offered to an unrestricted waiter does not carry over to
        // a restricted code typed afterwards.
        f.typeCode(QStringLiteral("4826"), true);
        QVERIFY(f.offered().contains(QStringLiteral("10")));
        f.login->setSecret(QStringLiteral("5937"));
        f.login->setDepartmentField(QStringLiteral("10"));
        QVERIFY(!f.login->Confirm());
        QCOMPARE(f.login->message(), WaiterLogin::invalidDepartmentText());

        // "Depart Seç": the picker on the offered list; cancel changes nothing.
        f.login->setSecret(QStringLiteral("4826"));
        f.login->setDepartmentField(QString());
        f.ui().queueAnswer(QStringLiteral("cancel"));
        QVERIFY(!f.login->ChooseDepartment());
        QCOMPARE(f.login->departmentField(), QString());
        f.ui().queueAnswer(QStringLiteral("TERAS"));
        QVERIFY(f.login->ChooseDepartment());
        QCOMPARE(f.login->departmentField(), QStringLiteral("110"));
        QVERIFY(!f.login->loggedIn()); // the waiter still presses "&Tamam"
        QVERIFY(f.login->Confirm());
        QCOMPARE(f.state.departmentCode, QStringLiteral("110"));
        QCOMPARE(f.state.departmentName, QStringLiteral("TERAS"));
        QCOMPARE(f.entered, QStringList{QStringLiteral("110")});
        QCOMPARE(f.ui().pendingAnswers(), 0);

        // Showing the login again logs the waiter out.
        f.state.manualHappyHour = true;
        f.state.happyHourLabelVisible = true;
        f.login->Show();
        QVERIFY(!f.login->loggedIn());
        QCOMPARE(f.state.waiterGroup, QStringLiteral("0"));
        QVERIFY(!f.state.manualHappyHour);
        QVERIFY(!f.state.happyHourLabelVisible);
        QCOMPARE(f.login->message(), WaiterLogin::initialText());
        QCOMPARE(f.sys().session().departmentCode, QString());
    }

    void aDatabaseWithoutCodesSaysHowToStart()
    {
        // The sample waiters of a new database have no keypad code: the
        // keypad says how an outlet is set up instead of waiting.
        WaiterFixture f;
        f.db().execute(QStringLiteral("INSERT INTO GARSON (GKODU,GADI) VALUES ('01','ÖRNEK')"));
        f.login->Show();
        QCOMPARE(f.login->message(), WaiterLogin::noKeypadCodeText());
        f.waiter(QStringLiteral("02"), QStringLiteral("AYŞE"), QStringLiteral("4711"));
        f.login->Show();
        QCOMPARE(f.login->message(), WaiterLogin::initialText());
    }

    void loginValues_data()
    {
        QTest::addColumn<QString>("rightsWord");
        QTest::addColumn<int>("userRow"); // -1: no USER row
        QTest::addColumn<bool>("mainMenu");
        QTest::addColumn<bool>("systemMenu");
        QTest::addColumn<int>("level");

        QTest::newRow("5: no menu") << QStringLiteral("5") << -1 << false << false << 1;
        QTest::newRow("6: main menu") << QStringLiteral("6") << -1 << true << false << 6;
        QTest::newRow("7: main and system menu") << QStringLiteral("7") << -1 << true << true << 7;
        QTest::newRow("10 sorts before 5") << QStringLiteral("10") << -1 << false << false << 1;
        QTest::newRow("user row decides the level")
            << QStringLiteral("7") << 3 << true << true << 3;
        QTest::newRow("user row at 0 counts as none")
            << QStringLiteral("5") << 0 << false << false << 1;
        QTest::newRow("empty rights word") << QString() << -1 << false << false << 1;
    }

    void loginValues()
    {
        QFETCH(QString, rightsWord);
        QFETCH(int, userRow);
        QFETCH(bool, mainMenu);
        QFETCH(bool, systemMenu);
        QFETCH(int, level);

        WaiterFixture f;
        f.waiter(QStringLiteral("07"), QStringLiteral("Elif Şahin"), QStringLiteral("4826"),
                 QStringLiteral("01"), rightsWord, f.managers);
        if (userRow >= 0)
            f.userLevel(QStringLiteral("07"), userRow);
        f.state.selectedAccountCode = QStringLiteral("C1");
        f.state.selectedAccountLimit1 = 100;

        f.typeCode(QStringLiteral("4826"));
        QVERIFY(f.login->loggedIn());
        QCOMPARE(f.state.mainMenuVisible, mainMenu);
        QCOMPARE(f.state.systemMenuVisible, systemMenu);
        QCOMPARE(f.sys().session().userLevel, level);

        QCOMPARE(f.state.waiterCode, QStringLiteral("07"));
        QCOMPARE(f.state.cashierCode, QStringLiteral("07"));
        QCOMPARE(f.state.waiterName, QStringLiteral("Elif Şahin"));
        QCOMPARE(f.state.waiterGroup, QString::number(f.managers));
        QCOMPARE(f.state.rightsWord, rightsWord);
        QCOMPARE(f.state.selectedAccountCode, QString());
        QCOMPARE(f.state.selectedAccountLimit1, 0.0);
        const SessionValues& s = f.sys().session();
        QCOMPARE(s.userCode, QStringLiteral("Elif Şahin"));
        QCOMPARE(s.userGroup, QStringLiteral("Elif Şahin"));
        QCOMPARE(s.departmentCode, QStringLiteral("01"));
        QCOMPARE(s.waiterGroup, QString::number(f.managers));
    }

    // Every login opens the waiter's own check of the department: the same
    // one again, a new one in another department.
    void ownCheck()
    {
        WaiterFixture f;
        f.waiter(QStringLiteral("07"), QStringLiteral("Elif"), QStringLiteral("4826"),
                 QStringLiteral("01,10"));
        f.terminalDepartments(QStringLiteral("01,10"), QStringLiteral("01"));
        const QString own = QStringLiteral(
            "SELECT COUNT(*) FROM ADISYON WHERE MASANO='07' AND DEPKODU=? AND GARSONKODU='07' "
            "AND KISI=1");

        f.typeCode(QStringLiteral("4826"));
        QVERIFY(f.bill->hasCheck());
        const qint64 first = f.bill->fisCounter();
        QCOMPARE(f.bill->check().value(QStringLiteral("MASANO")).toString(), QStringLiteral("07"));
        f.bill->ReleaseCheck();
        f.typeCode(QStringLiteral("4826"));
        QCOMPARE(f.bill->fisCounter(), first);
        QCOMPARE(f.count(own, {QStringLiteral("01")}), 1);

        f.typeCode(QStringLiteral("4826"), true);
        QVERIFY(f.login->chooseDepartment(QStringLiteral("10")));
        QVERIFY(f.login->Confirm());
        QVERIFY(f.bill->fisCounter() != first);
        QCOMPARE(f.count(own, {QStringLiteral("10")}), 1);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ADISYON")), 2);
    }

    // A terminal whose key is not the one the codes were stored with says so
    // in red, and matches again once the right key file is in place.
    void keypadKeyMismatch()
    {
        WaiterFixture f;
        f.waiter(QStringLiteral("07"), QStringLiteral("Elif"), QStringLiteral("4826"),
                 QStringLiteral("01"));
        KeypadCodeHasher hasher(f.sys().folder());
        const QString stored = f.sys().config().ReadConfig(
            QStringLiteral("Garson"), QStringLiteral("Tuş Takımı Anahtar İzi"), QString());
        QCOMPARE(stored, hasher.fingerprint()); // stored on first use

        QFile keyFile(hasher.keyPath());
        QVERIFY(keyFile.open(QIODevice::ReadOnly));
        const QByteArray rightKey = keyFile.readAll();
        keyFile.close();

        const auto expectMismatch = [&f] {
            WaiterLogin login(f.sys(), *f.bill, f.state);
            f.ui().clearEvents();
            login.Show();
            login.setSecret(QStringLiteral("4826"));
            QVERIFY(!login.LoginStep());
            QVERIFY(!login.loggedIn());
            QVERIFY(login.message() != WaiterLogin::unknownCardText());
            QVERIFY(!login.secretEntered());
            const QStringList shown = f.notices();
            QCOMPARE(shown.size(), 1);
            QVERIFY(shown.first().startsWith(QStringLiteral("red: ")));
            QVERIFY(shown.first().contains(QStringLiteral("Keys/keypad.key")));
        };

        // Another key in the file.
        QVERIFY(QFile::remove(hasher.keyPath()));
        KeypadCodeHasher(f.sys().folder()).hash(QStringLiteral("x")); // makes a new key
        expectMismatch();
        // No key file at all: none is made, the codes stay reachable.
        QVERIFY(QFile::remove(hasher.keyPath()));
        expectMismatch();
        QVERIFY(!QFile::exists(hasher.keyPath()));
        QCOMPARE(f.sys().config().ReadConfig(QStringLiteral("Garson"),
                                             QStringLiteral("Tuş Takımı Anahtar İzi"), QString()),
                 stored);

        // The first terminal's key copied in: the same login object matches.
        f.login->Show();
        f.login->setSecret(QStringLiteral("4826"));
        QVERIFY(!f.login->LoginStep());
        QVERIFY(keyFile.open(QIODevice::WriteOnly));
        keyFile.write(rightKey);
        keyFile.close();
        f.typeCode(QStringLiteral("4826"));
        QVERIFY(f.login->loggedIn());
    }

    // The keypad appends to the focused field; "Sil" empties it.
    void keypad()
    {
        WaiterFixture f;
        f.login->Show();
        for (const char* key : {"4", "00", "x", "7"})
            f.login->pressKey(QString::fromLatin1(key));
        f.login->setFocus(WaiterLogin::Field::Department);
        f.login->pressKey(QStringLiteral("1"));
        f.login->pressKey(QStringLiteral("Sil"));
        f.login->pressKey(QStringLiteral("1"));
        f.login->pressKey(QStringLiteral("0"));
        QCOMPARE(f.login->departmentField(), QStringLiteral("10"));
        f.waiter(QStringLiteral("07"), QStringLiteral("Elif"), QStringLiteral("4007"));
        f.login->setFocus(WaiterLogin::Field::Secret);
        f.login->pressEnter(); // the login step on "4007", then the kept "10" is confirmed
        QCOMPARE(f.state.departmentCode, QStringLiteral("10"));
    }
};

QTEST_GUILESS_MAIN(TestWaiterLogin)
#include "tst_waiterlogin.moc"
