// kavro-test: gui
// kavro-test: db
// The back-office window: which menu entries a user may choose, a form
// opened once and brought forward after, the passwords in front of the
// forms, the terminal's menu reaching the same windows, and the picture run.
#include "data/norvanedb.h"
#include "data/operationpasswords.h"
#include "data/systemdatamodule.h"
#include "forms/backofficemenu.h"
#include "support/testsystem.h"
#include "ui/backoffice/backofficeforms.h"
#include "ui/backoffice/backofficescreenshot.h"
#include "ui/backoffice/backofficewindow.h"
#include "ui/windowfixture.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTest>
#include <QTimer>

using namespace kavro;
using namespace kavro::test;

namespace {

// These captions are used as form names in BackOfficeForms and as the FORM key of USERD rights
// rows. kArchive is also the form that the operation password guards in
// passwordsAndRightsGuardTheForms.
const QString kLog = QStringLiteral("Log Listesi");
const QString kGroups = QStringLiteral("Grup Tanımları");
const QString kArchive = QStringLiteral("Adisyon Listesi");

// The user code and the group get the same value, so a rights row keyed by that group applies to
// this user. The level feeds the level checks, such as the level-five rule for the user form.
void logIn(TFSDM& sys, const QString& group, int level)
{
    sys.session().userCode = group;
    sys.session().userGroup = group;
    sys.session().userLevel = level;
}

// Adds one rights row per call and writes `list` to both LISTE and EKLE. In the data rows below, 0
// refuses, and -1 or 1 grants, once security is active.
void addRights(TFSDM& sys, const QString& group, const QString& form, int list)
{
    sys.DB().execute(QStringLiteral("INSERT INTO USERD (KODU,FORM,LISTE,EKLE) VALUES (?,?,?,?)"),
                     {group, form, list, list});
}

// Forms that count how often their window was made.
struct CountingForms
{
    // The registry handed to BackOfficeWindow. Each factory in it writes to `made` through the
    // captured `this`.
    BackOfficeForms forms;
    // Counts factory calls for each name. A count of 1 after several choices shows that the window
    // was made once and only brought forward after that.
    QMap<QString, int> made;

    // The lambdas capture `this`, so this object must stay where it is and outlive every window
    // built from `forms`.
    explicit CountingForms(const QStringList& names)
    {
        for (const QString& name : names) {
            forms.add(name, [this, name](QWidget* parent) -> QWidget* {
                ++made[name];
                auto* w = new QWidget(parent);
                // The window title equals the form name, which is the text the tab checks compare
                // against.
                w->setWindowTitle(name);
                return w;
            });
        }
    }
};

// The predicate tells the menu which forms have a window. A form outside `withWindow` still
// appears in the result, mapped to false, as the kGroups checks expect.
QMap<QString, bool> enabledEntries(BackOfficeMenu& menu, const QStringList& withWindow)
{
    QMap<QString, bool> out;
    for (const BackOfficeMenu::Item& item :
         menu.items([&](const QString& form) { return withWindow.contains(form); }))
        out.insert(item.entry->form, item.enabled());
    return out;
}

} // namespace

class TestBackOfficeWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Security off enables the entry even at level 0. With no row, the level decides (1 enables, 0
    // does not). A row decides over the level: LISTE 0 refuses even at level 7, and -1 or 1 grants
    // at level 0.
    void menuFollowsTheRights_data()
    {
        QTest::addColumn<bool>("security");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("liste"); // -2: no rights row for the form
        QTest::addColumn<bool>("enabled");
        QTest::newRow("rights off, level 0") << false << 0 << 0 << true;
        QTest::newRow("no row, level 1") << true << 1 << -2 << true;
        QTest::newRow("no row, level 0") << true << 0 << -2 << false;
        QTest::newRow("row refuses at level 7") << true << 7 << 0 << false;
        QTest::newRow("row grants as -1") << true << 0 << -1 << true;
        QTest::newRow("row grants as 1") << true << 0 << 1 << true;
    }
    void menuFollowsTheRights()
    {
        QFETCH(bool, security);
        QFETCH(int, level);
        QFETCH(int, liste);
        QFETCH(bool, enabled);
        // Each data row gets a fresh system, so rights rows from earlier rows never carry over.
        TestSystem t;
        t.sys().options().securityActive = security;
        logIn(t.sys(), QStringLiteral("KASA"), level);
        // The -2 sentinel skips the insert, so the "no row" cases fall back to the level rule.
        if (liste != -2)
            addRights(t.sys(), QStringLiteral("kasa"), kLog, liste); // codes in any case
        BackOfficeMenu menu(t.sys());
        const QMap<QString, bool> entries = enabledEntries(menu, {kLog});
        QCOMPARE(entries.value(kLog), enabled);
        // A form without its window is there, greyed, for everybody.
        QVERIFY(entries.contains(kGroups));
        QVERIFY(!entries.value(kGroups));

        // Only kLog gets a factory here. The window's action for it must agree with the menu entry
        // computed above.
        CountingForms counting({kLog});
        BackOfficeWindow window(t.sys(), counting.forms);
        QAction* action = window.menuAction(kLog);
        QVERIFY(action);
        QCOMPARE(action->isEnabled(), enabled);
        // kGroups has no factory in `counting`, so its action stays disabled whatever the rights
        // say.
        QVERIFY(!window.menuAction(kGroups)->isEnabled());
    }

    void userFormNeedsLevelFive()
    {
        TestSystem t;
        const QString users = QStringLiteral("Kullanıcı Tanımları");
        CountingForms counting({users});
        // Level 4 comes first, then level 5, both sharing one `counting`. The made count therefore
        // spans both rounds.
        for (const int level : {4, 5}) {
            logIn(t.sys(), QStringLiteral("GENEL"), level);
            BackOfficeMenu menu(t.sys());
            QCOMPARE(enabledEntries(menu, {users}).value(users), level >= 5);
            BackOfficeWindow window(t.sys(), counting.forms);
            // Events are cleared before every choice, so after the loop shownTexts holds only what
            // the level-5 round showed.
            t.ui().clearEvents();
            QCOMPARE(window.choose(users), level >= 5);
        }
        QVERIFY(t.ui().shownTexts().isEmpty()); // the second round opened quietly
        // One window in total means the refused level-4 choice never reached the factory.
        QCOMPARE(counting.made.value(users), 1);
    }

    void aFormOpensOnceAndComesForward()
    {
        TestSystem t;
        logIn(t.sys(), QStringLiteral("GENEL"), 7);
        CountingForms counting({kLog, kGroups});
        BackOfficeWindow window(t.sys(), counting.forms);
        window.show();
        QVERIFY(!window.formTabs()); // made with the first form

        // The first choice creates the PCForms tab bar, and the second adds its tab.
        QVERIFY(window.choose(kLog));
        QVERIFY(window.choose(kGroups));
        QTabBar* tabs = window.formTabs();
        QVERIFY(tabs);
        QCOMPARE(tabs->objectName(), QStringLiteral("PCForms"));
        QCOMPARE(tabs->count(), 2);
        // The most recently chosen form is the active subwindow.
        QCOMPARE(window.area()->activeSubWindow()->widget(), window.openForm(kGroups));

        // Chosen again (by its menu caption this time): forward, not twice.
        window.menuAction(kLog)->trigger();
        // Triggering the menu action reused the existing window; the factory ran no second time.
        QCOMPARE(counting.made.value(kLog), 1);
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(window.area()->activeSubWindow()->widget(), window.openForm(kLog));
        QCOMPARE(tabs->tabText(tabs->currentIndex()), kLog);

        // A tab brings its form forward.
        tabs->setCurrentIndex(tabs->currentIndex() == 0 ? 1 : 0);
        // Switching the tab activates the matching subwindow, the reverse of choosing a form.
        QCOMPARE(window.area()->activeSubWindow()->widget(), window.openForm(kGroups));

        // Closed, its tab goes, and the next choice makes a new window.
        window.area()->activeSubWindow()->close();
        // QTRY_VERIFY keeps running the event loop until the check passes, so the closed subwindow
        // may drop out after a delay.
        QTRY_VERIFY(!window.openForm(kGroups));
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(tabs->tabText(0), kLog);
        QVERIFY(window.choose(kGroups));
        // A second factory call shows that closing discarded the old window instead of hiding it.
        QCOMPARE(counting.made.value(kGroups), 2);
    }

    void passwordsAndRightsGuardTheForms()
    {
        TestSystem t;
        logIn(t.sys(), QStringLiteral("GENEL"), 7);
        // This operation password is asked before the archive form opens. A wrong answer refuses
        // the form before its factory runs.
        QVERIFY(t.sys().passwords().setPassword(QStringLiteral("Adisyon Arsivi Giris"),
                                                QStringLiteral("arsiv-9")));
        CountingForms counting({kArchive, kLog});
        BackOfficeWindow window(t.sys(), counting.forms);

        // The queued answer is taken by the password prompt of the next choice.
        t.ui().queueAnswer(QStringLiteral("yanlis"));
        QVERIFY(!window.choose(kArchive));
        QVERIFY(!window.openForm(kArchive));
        QCOMPARE(counting.made.value(kArchive), 0);
        t.ui().queueAnswer(QStringLiteral("arsiv-9"));
        QVERIFY(window.choose(kArchive));
        // Brought forward again without a second question.
        QVERIFY(window.choose(kArchive));
        // Both queued answers were used up, one for each asked choice.
        QCOMPARE(t.ui().pendingAnswers(), 0);

        // A right taken away after the menu was drawn still refuses.
        t.sys().options().securityActive = true;
        addRights(t.sys(), QStringLiteral("GENEL"), kLog, 0);
        // Clearing first leaves shownTexts holding only the refusal message.
        t.ui().clearEvents();
        QVERIFY(!window.choose(kLog));
        QVERIFY(t.ui().shownTexts().join(u'\n').contains(QStringLiteral("Formunu Acma Yetkisi")));
    }

    void terminalMenuReachesTheSameWindows()
    {
        TestSystem t;
        BackOfficeForms forms = BackOfficeForms::builtIn(t.sys());
        int made = 0;
        // The dialog accepts itself as soon as events run, so opening it needs no user.
        forms.add(QStringLiteral("Ürün Giriş"), [&made](QWidget* parent) -> QWidget* {
            ++made;
            auto* dialog = new QDialog(parent);
            QTimer::singleShot(0, dialog, &QDialog::accept);
            return dialog;
        });
        // Collects each target the forms offer, along with its opener.
        QMap<QString, std::function<void(QWidget*)>> offered;
        // offerTo calls back once for each target. QMap keeps its keys sorted, so the comparison
        // below lists them in sorted order.
        forms.offerTo([&](const QString& target, std::function<void(QWidget*)> open) {
            offered.insert(target, std::move(open));
        });
        // The terminal opens the master-data forms, the price lists and the
        // check list by their items' targets; the configuration editor has
        // entries of its own there.
        QCOMPARE(offered.keys(),
                 (QStringList{QStringLiteral("Adisyon Listesi"),
                              QStringLiteral("Departman Ürün Fiyat Listesi"),
                              QStringLiteral("Happy Hour Fiyat Bilgileri"),
                              QStringLiteral("Salon Masa ve Garson Tanımları"),
                              QStringLiteral("Table Edit"), QStringLiteral("Ürün Giriş")}));
        // Called with a null parent; made becoming 1 shows the offered opener goes through the
        // added factory.
        offered.value(QStringLiteral("Ürün Giriş"))(nullptr);
        QCOMPARE(made, 1);
    }

    void terminalMenuOpensTheSameWindow()
    {
        WindowFixture w;
        TFMain& window = *w.window;
        int made = 0;
        // Starts from an empty registry, so the product form is the only opener offered to the
        // terminal.
        BackOfficeForms forms;
        // The stand-in product form adds a group with a product sold here.
        forms.add(QStringLiteral("Ürün Giriş"), [&made, &w](QWidget* parent) -> QWidget* {
            ++made;
            // The factory writes what the form would save: group 99, product 9999 selling in
            // department 01, and its 01 price.
            TNorvaneDB& db = w.sys().DB();
            db.execute(QStringLiteral("INSERT INTO STOKGRUP (KODU,ADI) VALUES ('99','Yeni')"));
            db.execute(
                QStringLiteral("INSERT INTO STOK (STOKID,KODU,ADI,GRUP,SFIYAT1,SDEPART,"
                               "TURU) VALUES (9999,'9901','Yeni Ürün','99',5,'01','Mamul')"));
            db.execute(
                QStringLiteral("INSERT INTO UFIYAT (DEPART,STOKID,FIYAT) VALUES ('01',9999,5)"));
            auto* dialog = new QDialog(parent);
            QTimer::singleShot(0, dialog, &QDialog::accept);
            return dialog;
        });
        // Each offered target becomes one of the terminal window's openers.
        forms.offerTo([&window](const QString& target, std::function<void(QWidget*)> open) {
            window.setWindowOpener(target, std::move(open));
        });
        // Ahmet's rights word shows the "Sistem" menu.
        w.typeOnKeypad(w.codes.value(QStringLiteral("01")));
        w.click(window.loginForm()->button(QStringLiteral("Login")));
        // The queued answer is taken by the department choice that follows.
        w.ui().queueAnswer(QStringLiteral("Lobi Restoran"));
        w.click(window.loginForm()->button(QStringLiteral("Depart Seç")));
        w.click(window.loginForm()->button(QStringLiteral("&Tamam")));
        // With the login form no longer in front, the menu action can be reached.
        QVERIFY(!window.loginInFront());
        QAction* item = window.menuAction(QStringLiteral("Ürün Kart ve Grupları"));
        QVERIFY(item);
        // Scans the terminal's product menu for group code 99.
        const auto hasNewGroup = [&w] {
            for (const ProductGroup& g : w.terminal->productMenu().groups()) {
                if (g.code == QLatin1String("99"))
                    return true;
            }
            return false;
        };
        // Before the trigger, the terminal does not yet show the group that the factory inserts.
        QVERIFY(!hasNewGroup());
        item->trigger();
        // The menu item reached the factory exactly once.
        QCOMPARE(made, 1);
        // Closing the form has the terminal read its groups again.
        QVERIFY(hasNewGroup());
    }

    void pictureAfterAScriptedLogin()
    {
        TestSystem t;
        // Both files sit in the test system's home directory.
        const QString script = t.home() + QStringLiteral("/office.txt");
        const QString picture = t.home() + QStringLiteral("/office.png");
        {
            QFile f(script);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The first login chooses the password of S; the configuration
            // editor's system password is left unset.
            f.write("answer\nanswer Gizli-1\nanswer Gizli-1\nlogin S\n"
                    "answer\nopen \xc3\x87"
                    "al\xc4\xb1\xc5\x9f"
                    "ma Paremetreleri\n");
        }
        // The built-in forms, the same registry the back office uses.
        const BackOfficeForms forms = BackOfficeForms::builtIn(t.sys());
        // Exit code 0 means the scripted login succeeded and the picture was written.
        QCOMPARE(BackOfficeScreenshot(t.sys(), forms, t.ui()).run(script, picture), 0);
        const QImage image(picture);
        QVERIFY(!image.isNull());
        // The size bounds show that a real window was captured, not an empty image.
        QVERIFY(image.width() > 400 && image.height() > 300);
        // The session keeps the user the script logged in.
        QCOMPARE(t.sys().session().userCode, QStringLiteral("S"));

        // A script that cannot log in writes no picture.
        QFile::remove(picture);
        QFile f(script);
        // Truncate drops the longer first script, so only the two new lines remain.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("answer yanlis\nlogin S\n");
        // Closing flushes the file before run() reads it.
        f.close();
        // A failed login gives exit code 1.
        QCOMPARE(BackOfficeScreenshot(t.sys(), forms, t.ui()).run(script, picture), 1);
        QVERIFY(!QFile::exists(picture));
    }
};

QTEST_MAIN(TestBackOfficeWindow)
#include "tst_backofficewindow.moc"
