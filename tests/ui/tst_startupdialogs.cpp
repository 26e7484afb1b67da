// kavro-test: gui
// kavro-test: db
// The database choice, the back-office login and the program date form,
// driven by taps as a person would, with the results read from the ini file
// and the database.
#include "data/inifile.h"
#include "data/norvanedb.h"
#include "data/operationpasswords.h"
#include "data/programdatechange.h"
#include "data/systemdatamodule.h"
#include "data/useraccounts.h"
#include "support/programfolderfiles.h"
#include "support/testsystem.h"
#include "support/touchscreen.h"
#include "ui/startup/tfdysec.h"
#include "ui/startup/tflogin.h"
#include "ui/startup/tfprgtarih.h"
#include "ui/terminal/tfmesajform.h"
#include "ui/terminal/touchinteraction.h"
#include "ui/touch/numerickeypad.h"
#include "ui/touch/textentrydialog.h"
#include "ui/touch/touchdatepicker.h"
#include "ui/touch/turkishkeyboard.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>

using namespace kavro;
using namespace kavro::ui;
using kavro::test::iniValue;
using kavro::test::notStarted;
using kavro::test::TestSystem;
using kavro::test::touch;
using kavro::test::touchTap;

namespace {

// Presses a button with a plain left mouse click. It is used where the test is about what the
// dialog does on the press, not about touch input, which goes through touchTap instead.
void tap(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// Makes the item with exactly this text the list's current item. If no item matches, the failure
// is recorded with the text and the helper returns without changing the selection, so the select
// step that follows sees no new pick.
void pick(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    list->setCurrentItem(found.first());
}

// Adds a user whose name is the code with " Adı" appended, with an empty third field and the given
// level (3 unless passed), then sets its password. For example, addUser(sys, "AYSE", pw, 4) gives
// the level-4 AYSE that loginFillsTheSession expects in the session.
void addUser(TFSDM& sys, const QString& code, const QString& password, int level = 3)
{
    UserAccounts accounts(sys.DB());
    accounts.addUser({code, code + QStringLiteral(" Adı"), QString(), level});
    accounts.setPassword(code, password);
}

// Reads the date back through the program-date store rather than from the form, so the checks see
// what was kept and not what the picker happens to show.
QDate storedProgramDate(TFSDM& sys)
{
    return sys.programDates().ProgramDate();
}

} // namespace

// Each test builds its own TestSystem, so no ini value, database row or session field carries over
// between cases. notStarted() is used wherever the database choice has to come before the system
// starts.
class TestStartupDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Checks made across all three startup dialogs at once: touch sizes and Turkish wording.
    void everyButtonTakesAFinger();
    void everyTextIsTurkish();
    void databaseChoiceMakesRoomForTheKeyboard();

    // The database choice dialog: its pages, selecting or creating a file, and the server list.
    void databaseChoiceOpensOnTheStoredKind();
    void radioGroupSwitchesPages();
    void selectingAFileWritesItForTheNextStart();
    void declinedOrMissingSelectionKeepsTheDialogOpen();
    void cancelEndsTheChoice();
    void createMakesAnEmbeddedDatabaseAndClosesTheDialog();
    void takenNameIsClearedFromTheNameField();
    void serverPageListsTheServersDatabases();

    // The back-office login: the first user, refusals, the session, the language and keyboard
    // entry.
    void firstLoginSeedsSupervisorWhoSetsAPassword();
    void refusedLogins_data();
    void refusedLogins();
    void loginFillsTheSession();
    void languageFollowsTheUsersOwn();
    void enterInTheCodeFieldMovesToThePassword();
    void onScreenKeyboardLogsIn();
    void cancelAsksBeforeEndingTheProgramme();

    // The program date form and the system password that guards it.
    void programDateForm_data();
    void programDateForm();
    void programDateFormNeedsTheSystemPassword();
    void systemPasswordFirstUseByTouch_data();
    void systemPasswordFirstUseByTouch();
};

// Every button in the three dialogs must be at least TouchSize high, and each dialog's font at
// least FontPointSize. The failure text names the dialog title and the button caption, so the
// offending control can be found directly.
void TestStartupDialogs::everyButtonTakesAFinger()
{
    TestSystem ts;
    std::vector<std::unique_ptr<QDialog>> dialogs;
    dialogs.push_back(std::make_unique<TFLogin>(ts.sys()));
    dialogs.push_back(std::make_unique<TFPrgTarih>(ts.sys()));
    dialogs.push_back(std::make_unique<TFDYSec>(ts.sys()));
    for (const auto& dialog : dialogs) {
        // Shown before measuring, because a widget's height is settled by its layout only once it
        // is shown.
        dialog->show();
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            QVERIFY2(button->height() >= TouchDialog::TouchSize,
                     qPrintable(dialog->windowTitle() + QStringLiteral(": ") + button->text()));
        QVERIFY(dialog->font().pointSize() >= TouchDialog::FontPointSize);
    }
    // Drops whatever the dialogs reported to the test interaction while they were built and shown.
    ts.ui().clearEvents();
}

void TestStartupDialogs::everyTextIsTurkish()
{
    TestSystem ts;
    std::vector<std::unique_ptr<QDialog>> dialogs;
    dialogs.push_back(std::make_unique<TFLogin>(ts.sys()));
    dialogs.push_back(std::make_unique<TFPrgTarih>(ts.sys()));
    dialogs.push_back(std::make_unique<TFDYSec>(ts.sys()));
    // The words the dialogs spoke before; none is left on the screen.
    const QStringList english{"Select", "Cancel", "Database", "Create", "Name",     "Show",
                              "Server", "User",   "Password", "Code",   "Language", "Ok"};
    for (const auto& dialog : dialogs) {
        QStringList texts{dialog->windowTitle()};
        for (QLabel* label : dialog->findChildren<QLabel*>())
            texts << label->text();
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            texts << button->text();
        // Each text is split on runs of non-word characters and compared as whole words,
        // case-sensitively. A caption "&Ok" splits into "" and "Ok" and is caught. A key captioned
        // "OK" does not equal "Ok" and passes.
        for (const QString& text : std::as_const(texts)) {
            for (const QString& word : english)
                QVERIFY2(!text.split(QRegularExpression(QStringLiteral("\\W+"))).contains(word),
                         qPrintable(dialog->windowTitle() + QStringLiteral(": ") + text));
        }
    }
    ts.ui().clearEvents();
}

void TestStartupDialogs::databaseChoiceMakesRoomForTheKeyboard()
{
    // The system is left unstarted, as at program start before any database has been chosen.
    TestSystem ts(notStarted());
    TFDYSec dialog(ts.sys());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The rectangle every target must fit in, taken once before the keyboard changes the dialog's
    // size.
    const QRect screen = dialog.terminalArea();
    // The same round is made on both kinds, embedded and server, because each kind shows a
    // different page.
    for (QAbstractButton* kind : {static_cast<QAbstractButton*>(dialog.embeddedButton()),
                                  static_cast<QAbstractButton*>(dialog.serverButton())}) {
        touchTap(kind);
        // Each round starts with the keyboard hidden. The geometry recorded here is what the
        // dialog must return to once the keyboard goes down again.
        QVERIFY(dialog.keyboard()->isHidden());
        const QRect before = dialog.geometry();
        KAVRO_VERIFY_TOUCHABLE(&dialog, screen);

        // Up with "Klavye": the dialog stays on the screen, every field and
        // key within reach.
        touchTap(dialog.keyboardButton());
        QVERIFY(dialog.keyboard()->isVisible());
        // QTRY_ waits because the resize may land on a later pass of the event loop. The dialog
        // may grow, but it must stay inside the screen.
        QTRY_VERIFY(dialog.height() >= before.height());
        QVERIFY(screen.contains(dialog.geometry()));
        KAVRO_VERIFY_TOUCHABLE(&dialog, screen);
        // With the keyboard taking room, the name field can lie outside the visible part of the
        // scroll area. It is scrolled into view first, so the touch lands on it.
        dialog.scrollArea()->ensureWidgetVisible(dialog.newNameEdit());
        touchTap(dialog.newNameEdit());
        touchTap(dialog.keyboard()->key(QStringLiteral("y")));
        // The key types into the field just tapped, which shows the keyboard follows focus.
        QCOMPARE(dialog.newNameEdit()->text(), QStringLiteral("y"));
        // Emptied so the next round starts with no name typed.
        dialog.newNameEdit()->clear();

        // Down again: the dialog gives the room back.
        touchTap(dialog.keyboardButton());
        QVERIFY(dialog.keyboard()->isHidden());
        // The whole rectangle must match the one from before, not only the height.
        QTRY_COMPARE(dialog.geometry(), before);
    }
}

// No show() is needed here, because the kind, the page and the fields come from the stored
// configuration when the dialog is built. On the server run, page 1 is shown with the stored
// password filled in. Otherwise page 0 is shown with the default file selected.
void TestStartupDialogs::databaseChoiceOpensOnTheStoredKind()
{
    TestSystem ts(notStarted());
    TFDYSec dialog(ts.sys());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Veritabanı İşlemleri"));
    const bool server = TestSystem::onPostgres();
    QCOMPARE(dialog.serverButton()->isChecked(), server);
    QCOMPARE(dialog.pages()->currentIndex(), server ? 1 : 0);
    QCOMPARE(dialog.passwordEdit()->echoMode(), QLineEdit::Password);
    if (server) {
        QCOMPARE(dialog.passwordEdit()->text(), TestSystem::serverParams().password);
    } else {
        QCOMPARE(dialog.fileList()->currentItem()->text(), QStringLiteral("KAVRO.SQLITE"));
    }
}

// Each radio button switches the stacked page and the kind together: embedded is index 0, server
// is index 1.
void TestStartupDialogs::radioGroupSwitchesPages()
{
    TestSystem ts(notStarted());
    TFDYSec dialog(ts.sys());
    dialog.show();
    tap(dialog.embeddedButton());
    QCOMPARE(dialog.pages()->currentIndex(), 0);
    QCOMPARE(dialog.kind(), DatabaseChoice::Kind::Embedded);
    tap(dialog.serverButton());
    QCOMPARE(dialog.pages()->currentIndex(), 1);
    QCOMPARE(dialog.kind(), DatabaseChoice::Kind::Server);
}

void TestStartupDialogs::selectingAFileWritesItForTheNextStart()
{
    TestSystem ts(notStarted());
    // An empty database file is created under DB so that it shows up in the file list.
    kavro::test::emptyDatabase(QDir(ts.home()).filePath(QStringLiteral("DB/OTEL2026.SQLITE")));
    TFDYSec dialog(ts.sys());
    dialog.show();
    tap(dialog.embeddedButton());
    pick(dialog.fileList(), QStringLiteral("OTEL2026.SQLITE"));
    // The only question asked is the select confirmation for that file name, and "yes" lets the
    // dialog accept.
    ts.ui().queueAnswer(QStringLiteral("yes"));
    tap(dialog.selectButton());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(ts.ui().shownTexts(),
             QStringList{DatabaseChoice::selectQuestion(QStringLiteral("OTEL2026.SQLITE"))});
    // The ini file now holds the embedded kind ("0" under this key) and the path relative to home,
    // written with a backslash.
    QCOMPARE(iniValue(ts, QStringLiteral("Database"), QStringLiteral("SQL Server 2000")),
             QStringLiteral("0"));
    QCOMPARE(iniValue(ts, QStringLiteral("Hotel"), QStringLiteral("Veri Tabanı Dosyası")),
             QStringLiteral("DB\\OTEL2026.SQLITE"));
    // Starting the system reads the ini file just written. Comparing only the file name keeps the
    // home folder's path out of the check.
    ts.sys().start();
    QCOMPARE(QFileInfo(ts.sys().DB().target().databaseName).fileName(),
             QStringLiteral("OTEL2026.SQLITE"));
}

void TestStartupDialogs::declinedOrMissingSelectionKeepsTheDialogOpen()
{
    TestSystem ts(notStarted());
    // An empty file is enough to be listed and picked, since this dialog is never accepted.
    touch(QDir(ts.home()).filePath(QStringLiteral("DB/OTEL2026.SQLITE")));
    const QString kindBefore =
        iniValue(ts, QStringLiteral("Database"), QStringLiteral("SQL Server 2000"));
    TFDYSec dialog(ts.sys());
    dialog.show();

    // The server page without a listed database.
    tap(dialog.serverButton());
    // The list is emptied by hand, so no database is selected whatever the server has.
    dialog.databaseList()->clear();
    dialog.serverEdit()->setText(QStringLiteral("db.otel.local"));
    dialog.userEdit()->setText(QStringLiteral("kasa"));
    ts.ui().clearEvents();
    tap(dialog.selectButton());
    // Selecting on the server page with nothing listed shows only this message and asks nothing.
    QCOMPARE(ts.ui().shownTexts(), QStringList{QStringLiteral("Önce Databaseleri Seçiniz")});

    // A file, but "no" to the question.
    tap(dialog.embeddedButton());
    pick(dialog.fileList(), QStringLiteral("OTEL2026.SQLITE"));
    ts.ui().queueAnswer(QStringLiteral("no"));
    tap(dialog.selectButton());

    QVERIFY(dialog.isVisible());
    // Still Rejected because nothing accepted the dialog, and the kind in the ini file is the one
    // read before.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(iniValue(ts, QStringLiteral("Database"), QStringLiteral("SQL Server 2000")),
             kindBefore);
}

void TestStartupDialogs::cancelEndsTheChoice()
{
    TestSystem ts(notStarted());
    TFDYSec dialog(ts.sys());
    dialog.show();
    ts.ui().clearEvents();
    // The result is set to -1 first, so a Rejected read after the tap must come from the cancel
    // itself and not from the default value of 0.
    dialog.setResult(-1);
    tap(dialog.cancelButton());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Cancel shows no message or question on its way out.
    QCOMPARE(ts.ui().shownTexts(), QStringList());
}

void TestStartupDialogs::createMakesAnEmbeddedDatabaseAndClosesTheDialog()
{
    TestSystem ts(notStarted());
    TFDYSec dialog(ts.sys());
    dialog.show();
    tap(dialog.embeddedButton());
    // The name is typed without an extension, and the dialog adds ".SQLITE" in both the list and
    // the ini file.
    dialog.newNameEdit()->setText(QStringLiteral("YENI"));
    ts.ui().queueAnswer(QStringLiteral("yes")); // the new one is everybody's default
    tap(dialog.createButton());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.fileList()->currentItem()->text(), QStringLiteral("YENI.SQLITE"));
    // A full progress bar shows the creation ran to its end before the dialog accepted.
    QCOMPARE(dialog.progressBar()->value(), dialog.progressBar()->maximum());
    QCOMPARE(iniValue(ts, QStringLiteral("Hotel"), QStringLiteral("Veri Tabanı Dosyası")),
             QStringLiteral("DB\\YENI.SQLITE"));
    ts.sys().start();
    QCOMPARE(QFileInfo(ts.sys().DB().target().databaseName).fileName(),
             QStringLiteral("YENI.SQLITE"));
}

// The lower-case "otel2026" collides with the existing OTEL2026.SQLITE, so the check of taken
// names ignores case. Only the taken-name message appears, the field is emptied, and the progress
// bar stays at 0.
void TestStartupDialogs::takenNameIsClearedFromTheNameField()
{
    TestSystem ts(notStarted());
    touch(QDir(ts.home()).filePath(QStringLiteral("DB/OTEL2026.SQLITE")));
    TFDYSec dialog(ts.sys());
    dialog.show();
    tap(dialog.embeddedButton());
    dialog.newNameEdit()->setText(QStringLiteral("otel2026"));
    ts.ui().clearEvents();
    tap(dialog.createButton());
    QCOMPARE(ts.ui().shownTexts(), QStringList{DatabaseChoice::nameTakenText()});
    QCOMPARE(dialog.newNameEdit()->text(), QString());
    QCOMPARE(dialog.progressBar()->value(), 0);
    QVERIFY(dialog.isVisible());
}

void TestStartupDialogs::serverPageListsTheServersDatabases()
{
    // This test needs a reachable server, so it is skipped on the embedded run.
    if (!TestSystem::onPostgres())
        QSKIP("needs the database server");
    TestSystem ts(notStarted());
    TFDYSec dialog(ts.sys());
    dialog.show(); // lists at once, on the stored address
    QVERIFY(dialog.databaseList()->count() > 0);
    QCOMPARE(dialog.databaseList()->currentItem()->text(), ts.databaseName());

    // A wrong password: the list empties and the refusal is shown.
    dialog.passwordEdit()->setText(QStringLiteral("yanlis-parola-42"));
    dialog.userEdit()->setText(QStringLiteral("kimse_yok"));
    ts.ui().clearEvents();
    tap(dialog.showDatabasesButton());
    QCOMPARE(dialog.databaseList()->count(), 0);
    QCOMPARE(ts.ui().shownTexts().size(), 1);

    // Back to the right login: pick the database and keep it.
    dialog.userEdit()->setText(TestSystem::serverParams().loginName);
    dialog.passwordEdit()->setText(TestSystem::serverParams().password);
    // Return in the server field lists the databases again with the restored login, so the test
    // database can be picked.
    QTest::keyClick(dialog.serverEdit(), Qt::Key_Return);
    pick(dialog.databaseList(), ts.databaseName());
    ts.ui().queueAnswer(QStringLiteral("yes"));
    tap(dialog.selectButton());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(iniValue(ts, QStringLiteral("SQL Server Params"), QStringLiteral("Database Name")),
             ts.databaseName());
    // The system is started on the server settings just written.
    ts.sys().start();
}

// With no users yet, the code "S" logs in. The two queued answers are the new password and its
// repeat, the notice of the first user comes first, and the session gets level 7.
void TestStartupDialogs::firstLoginSeedsSupervisorWhoSetsAPassword()
{
    TestSystem ts;
    TFLogin login(ts.sys());
    login.show();
    QCOMPARE(login.windowTitle(), QStringLiteral("Mirel Login"));
    QCOMPARE(login.passwordEdit()->echoMode(), QLineEdit::Password);
    login.codeEdit()->setText(QStringLiteral("S"));
    ts.ui().queueAnswer(QStringLiteral("Gizli.123"));
    ts.ui().queueAnswer(QStringLiteral("Gizli.123"));
    ts.ui().clearEvents();
    tap(login.okButton());
    QCOMPARE(login.result(), int(QDialog::Accepted));
    QCOMPARE(ts.ui().shownTexts().first(), UserLogin::firstUserAddedText());
    QCOMPARE(ts.sys().session().userCode, QStringLiteral("S"));
    QCOMPARE(ts.sys().session().userLevel, 7);

    // The next login needs the password just chosen.
    TFLogin again(ts.sys());
    again.show();
    QCOMPARE(again.codeEdit()->text(), QStringLiteral("S"));
    again.passwordEdit()->setText(QStringLiteral("Gizli.123"));
    tap(again.okButton());
    QCOMPARE(again.result(), int(QDialog::Accepted));
}

// Each row gives the typed code and password, the one message expected, and whether focus returns
// to the password with its text selected for retyping. A code of spaces counts as no code. "GENEL"
// is refused as an unknown code, as its row name says.
void TestStartupDialogs::refusedLogins_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("passwordSelected");
    QTest::newRow("no code") << "  "
                             << "x"
                             << "Kullanıcı Kodunu Giriniz" << false;
    QTest::newRow("unknown code") << "YOK"
                                  << "x" << UserLogin::wrongCodeText() << true;
    QTest::newRow("wrong password") << "AYSE"
                                    << "yanlis" << UserLogin::wrongPasswordText() << true;
    QTest::newRow("a group is not a user") << "GENEL"
                                           << "" << UserLogin::wrongCodeText() << true;
}

void TestStartupDialogs::refusedLogins()
{
    QFETCH(QString, code);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QFETCH(bool, passwordSelected);
    TestSystem ts;
    // The first users are seeded, so these logins do not take the first-login path.
    UserAccounts(ts.sys().DB()).seedFirstUsers(QString());
    addUser(ts.sys(), QStringLiteral("AYSE"), QStringLiteral("Dogru.1"));
    TFLogin login(ts.sys());
    login.show();
    login.codeEdit()->setText(code);
    login.passwordEdit()->setText(password);
    ts.ui().clearEvents();
    tap(login.okButton());
    QCOMPARE(ts.ui().shownTexts(), QStringList{message});
    // After any refusal the session stays empty: no code and level 0.
    QVERIFY(login.result() != QDialog::Accepted);
    QCOMPARE(ts.sys().session().userCode, QString());
    QCOMPARE(ts.sys().session().userLevel, 0);
    // For the no-code row, where focus goes is not checked.
    if (passwordSelected) {
        QCOMPARE(login.focusWidget(), login.passwordEdit());
        QCOMPARE(login.passwordEdit()->selectedText(), password);
    }
}

void TestStartupDialogs::loginFillsTheSession()
{
    TestSystem ts;
    UserAccounts(ts.sys().DB()).seedFirstUsers(QString());
    addUser(ts.sys(), QStringLiteral("AYSE"), QStringLiteral("Dogru.1"), 4);
    // A previous session is planted to show that opening the login clears it but keeps its code as
    // the suggestion.
    ts.sys().session().userCode = QStringLiteral("ONCEKI");
    ts.sys().session().userLevel = 7;

    TFLogin login(ts.sys());
    login.show();
    // Opening the login signs the previous user out.
    QCOMPARE(login.codeEdit()->text(), QStringLiteral("ONCEKI"));
    QCOMPARE(ts.sys().session().userCode, QString());
    QCOMPARE(ts.sys().session().userLevel, 0);

    // The lower-case code logs in as AYSE, so the lookup ignores case. The session keeps the
    // stored form, level 4 and the language "tr".
    login.codeEdit()->setText(QStringLiteral("ayse"));
    login.passwordEdit()->setText(QStringLiteral("Dogru.1"));
    tap(login.okButton());
    QCOMPARE(login.result(), int(QDialog::Accepted));
    QCOMPARE(ts.sys().session().userCode, QStringLiteral("AYSE"));
    QCOMPARE(ts.sys().session().userLevel, 4);
    QCOMPARE(ts.sys().session().languageCode, QStringLiteral("tr"));
    // The typed password does not stay on the screen.
    QCOMPARE(login.passwordEdit()->text(), QString());
}

// Each user can carry a language of their own in DIL. The table name comes from the dialect, so
// the statement runs on either database kind.
void TestStartupDialogs::languageFollowsTheUsersOwn()
{
    TestSystem ts;
    UserAccounts(ts.sys().DB()).seedFirstUsers(QString());
    addUser(ts.sys(), QStringLiteral("AYSE"), QStringLiteral("Dogru.1"));
    addUser(ts.sys(), QStringLiteral("JOHN"), QStringLiteral("Dogru.2"));
    TNorvaneDB& db = ts.sys().DB();
    db.execute(QStringLiteral("UPDATE %1 SET DIL = ? WHERE KODU = ?").arg(db.dialect().id("USER")),
               {QStringLiteral("EN"), QStringLiteral("JOHN")});

    TFLogin login(ts.sys());
    login.show();
    QVERIFY(login.languageBox()->isVisible());
    // Reads the box's data rather than its caption, so the check does not depend on how a language
    // is named on screen.
    const auto chosen = [&] { return login.languageBox()->currentData().toString(); };
    QCOMPARE(chosen(), QStringLiteral("TR"));
    login.codeEdit()->setText(QStringLiteral("JOHN"));
    QTest::keyClick(login.codeEdit(), Qt::Key_Return);
    QCOMPARE(chosen(), QStringLiteral("EN"));
    // The next user has none of his own: not the one shown before.
    login.codeEdit()->setText(QStringLiteral("AYSE"));
    QTest::keyClick(login.codeEdit(), Qt::Key_Return);
    // AYSE has no DIL set, so the box goes back to TR instead of keeping JOHN's EN.
    QCOMPARE(chosen(), QStringLiteral("TR"));

    login.codeEdit()->setText(QStringLiteral("JOHN"));
    QTest::keyClick(login.codeEdit(), Qt::Key_Return);
    login.passwordEdit()->setText(QStringLiteral("Dogru.2"));
    tap(login.okButton());
    QCOMPARE(login.result(), int(QDialog::Accepted));
    // Logging in as JOHN carries EN into the session and switches translation on.
    QCOMPARE(ts.sys().session().languageCode, QStringLiteral("EN"));
    QVERIFY(ts.sys().session().translationOn());
}

void TestStartupDialogs::enterInTheCodeFieldMovesToThePassword()
{
    TestSystem ts;
    UserAccounts(ts.sys().DB()).seedFirstUsers(QString());
    addUser(ts.sys(), QStringLiteral("AYSE"), QStringLiteral("Dogru.1"));
    TFLogin login(ts.sys());
    login.show();
    login.codeEdit()->setText(QStringLiteral("AYSE"));
    ts.ui().clearEvents();
    // Return in the code field only moves focus on. No login is tried until Return in the password
    // field.
    QTest::keyClick(login.codeEdit(), Qt::Key_Return);
    // Nothing tried yet: no message, nobody in.
    QCOMPARE(ts.ui().shownTexts(), QStringList());
    QCOMPARE(login.focusWidget(), login.passwordEdit());
    QVERIFY(login.result() != QDialog::Accepted);

    login.passwordEdit()->setText(QStringLiteral("Dogru.1"));
    QTest::keyClick(login.passwordEdit(), Qt::Key_Return);
    QCOMPARE(login.result(), int(QDialog::Accepted));
}

// The whole login is typed on the on-screen keyboard. Shift before and after the letters gives the
// upper-case code, and the first OK moves from the code field to the password.
void TestStartupDialogs::onScreenKeyboardLogsIn()
{
    TestSystem ts;
    UserAccounts(ts.sys().DB()).seedFirstUsers(QString());
    addUser(ts.sys(), QStringLiteral("AYSE"), QStringLiteral("gizli"));
    TFLogin login(ts.sys());
    // Emptied before showing, so the code filled in from the last login does not join the typed
    // letters.
    login.codeEdit()->clear();
    login.show();
    login.activateWindow();
    // The window has to be active for setFocus to take effect and for keys to reach the focused
    // field.
    QVERIFY(QTest::qWaitForWindowActive(&login));
    QVERIFY(login.keyboard()->isHidden());
    tap(login.keyboardButton());
    QVERIFY(login.keyboard()->isVisible());

    login.codeEdit()->setFocus();
    // QTRY_ because focus changes arrive through the event loop.
    QTRY_COMPARE(QApplication::focusWidget(), login.codeEdit());
    for (const char* key : {"Shift", "a", "y", "s", "e", "Shift", "OK"})
        tap(login.keyboard()->key(QString::fromLatin1(key)));
    QCOMPARE(login.codeEdit()->text(), QStringLiteral("AYSE"));
    QTRY_COMPARE(QApplication::focusWidget(), login.passwordEdit());
    for (const char* key : {"g", "i", "z", "l", "i", "OK"})
        tap(login.keyboard()->key(QString::fromLatin1(key)));
    QCOMPARE(login.result(), int(QDialog::Accepted));
    QCOMPARE(ts.sys().session().userCode, QStringLiteral("AYSE"));
}

// Cancel and Escape ask the same closing question. Two "no" answers keep the dialog up, and the
// third answer, "yes", closes it Rejected.
void TestStartupDialogs::cancelAsksBeforeEndingTheProgramme()
{
    TestSystem ts;
    TFLogin login(ts.sys());
    login.show();
    ts.ui().queueAnswer(QStringLiteral("no"));
    tap(login.cancelButton());
    QVERIFY(login.isVisible());

    // Escape is the same question.
    ts.ui().queueAnswer(QStringLiteral("no"));
    QTest::keyClick(&login, Qt::Key_Escape);
    QVERIFY(login.isVisible());

    ts.ui().queueAnswer(QStringLiteral("yes"));
    tap(login.cancelButton());
    QVERIFY(!login.isVisible());
    QCOMPARE(login.result(), int(QDialog::Rejected));
    QCOMPARE(ts.ui().shownTexts(),
             QStringList(3, QStringLiteral("Program Kapanacaktır ; Emin misiniz ?")));
    // No answer is left over, so each of the three presses asked exactly once.
    QCOMPARE(ts.ui().pendingAnswers(), 0);
}

// dayShift is added to the stored date. A shift of 0 asks nothing. +1 with "yes" then "no" changes
// the date, "yes" then "yes" gives up, and -1 with "no" keeps the old date.
void TestStartupDialogs::programDateForm_data()
{
    QTest::addColumn<int>("dayShift");
    QTest::addColumn<QStringList>("answers"); // the change, then the give-up question
    QTest::addColumn<bool>("changed");
    QTest::newRow("same date asks nothing") << 0 << QStringList() << false;
    QTest::newRow("confirmed and not given up") << 1 << QStringList{"yes", "no"} << true;
    QTest::newRow("given up") << 1 << QStringList{"yes", "yes"} << false;
    QTest::newRow("not confirmed") << -1 << QStringList{"no"} << false;
}

void TestStartupDialogs::programDateForm()
{
    QFETCH(int, dayShift);
    QFETCH(QStringList, answers);
    QFETCH(bool, changed);
    TestSystem ts;
    // A shift of one day either way stays within the month on the picker, so
    // dayButton(picked.day()) finds the day on the page already shown.
    const QDate old = QDate(2026, 3, 14);
    QVERIFY(ts.sys().programDates().SetProgramDate(old));

    TFPrgTarih form(ts.sys());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(), QStringLiteral("Program Tarihi"));
    QCOMPARE(form.datePicker()->date(), old);
    // The label shows the date as dd.MM.yyyy followed by the Turkish weekday name.
    QCOMPARE(form.dateLabel()->text(), QStringLiteral("14.03.2026 Cumartesi"));
    const QDate picked = old.addDays(dayShift);
    touchTap(form.datePicker()->dayButton(picked.day()));
    QCOMPARE(form.datePicker()->date(), picked);
    for (const QString& a : answers)
        ts.ui().queueAnswer(a);
    ts.ui().clearEvents();
    tap(form.changeButton());

    // Every queued answer has been used, so the number of questions asked matches the row.
    QCOMPARE(ts.ui().pendingAnswers(), 0);
    QCOMPARE(storedProgramDate(ts.sys()), changed ? picked : old);
    QCOMPARE(form.result() == QDialog::Accepted, changed);
    // When anything was asked, the first question names the picked date in dd.MM.yyyy before the
    // confirm text.
    if (!answers.isEmpty())
        QCOMPARE(ts.ui().shownTexts().first(), picked.toString(QStringLiteral("dd.MM.yyyy")) +
                                                   QLatin1Char(' ') +
                                                   ProgramDateChange::confirmQuestion());
    // On a change the last text is the done message. Otherwise the only texts are the questions,
    // one per answer.
    if (changed)
        QCOMPARE(ts.ui().shownTexts().last(), QStringLiteral("Program tarihi ") +
                                                  picked.toString(QStringLiteral("dd.MM.yyyy")) +
                                                  QStringLiteral(" olarak değiştirildi"));
    else
        QCOMPARE(ts.ui().shownTexts().size(), answers.size());
}

// With a system password set, a wrong answer keeps the form from opening. open returns false, the
// prompt and the no-right message are shown, and the date is unchanged.
void TestStartupDialogs::programDateFormNeedsTheSystemPassword()
{
    TestSystem ts;
    const QDate old = ts.sys().programDate();
    ts.sys().passwords().setPassword(OperationPasswords::systemPasswordKey(),
                                     QStringLiteral("Sistem.9"));
    ts.ui().queueAnswer(QStringLiteral("yanlis"));
    ts.ui().clearEvents();
    QVERIFY(!TFPrgTarih::open(ts.sys()));
    QCOMPARE(ts.ui().shownTexts(),
             (QStringList{OperationPasswords::systemPasswordPrompt(),
                          QStringLiteral("Bu İşlemi Yapmak İçin Yetkiniz Yok !")}));
    QCOMPARE(storedProgramDate(ts.sys()), old);
}

void TestStartupDialogs::systemPasswordFirstUseByTouch_data()
{
    // What the person taps in each dialog that comes up, in order: the new
    // password, the same again, and a message's "Tamam".
    QTest::addColumn<QStringList>("dialogs");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<bool>("set");
    // In a row of taps, the tokens ABC and 123 tap the switch between letters and digits. Every
    // other token is typed key by key, so the second row sets only the letters and digits it
    // lists.
    QTest::newRow("chosen and repeated") << QStringList{"4711", "4711"} << true << true;
    QTest::newRow("letters after ABC")
        << QStringList{"ABC ka 123 9", "ABC ka 123 9"} << true << true;
    QTest::newRow("repeated wrong") << QStringList{"4711", "4712", "Tamam"} << false << false;
    // An empty answer confirms with nothing typed. The ask lets the program go on, but no password
    // is stored.
    QTest::newRow("nothing typed goes on without one") << QStringList{""} << true << false;
    QTest::newRow("given up") << QStringList{"Vazgeç"} << false << false;
}

void TestStartupDialogs::systemPasswordFirstUseByTouch()
{
    QFETCH(QStringList, dialogs);
    QFETCH(bool, allowed);
    QFETCH(bool, set);
    TestSystem ts;
    // A real TouchInteraction over a terminal-sized widget makes every question come up as a touch
    // dialog, which the Person answers with the next queued step.
    QWidget terminal;
    terminal.setGeometry(100, 50, 470, 604);
    TouchInteraction touch(&terminal);
    ts.sys().setInteraction(&touch);
    kavro::test::Person person;
    person.attach(touch);
    QStringList prompts;
    for (const QString& taps : std::as_const(dialogs)) {
        // One step per dialog, in order. "Tamam" presses the OK of the message that the two
        // entries differ. Any other step records the prompt, checks the masking, and then either
        // cancels or types the keys and confirms.
        person.steps << [&prompts, taps](QDialog* d) {
            if (taps == u"Tamam") { // the message that the two differ
                touchTap(qobject_cast<TFMesajForm*>(d)->button(TFMesajForm::okCaption()));
                return;
            }
            auto* entry = qobject_cast<TextEntryDialog*>(d);
            QVERIFY(entry);
            prompts << entry->promptLabel()->text();
            // Masked: what is typed never shows.
            QCOMPARE(entry->field()->echoMode(), QLineEdit::Password);
            if (taps == u"Vazgeç") {
                touchTap(entry->button(TextEntryDialog::cancelCaption()));
                return;
            }
            // SkipEmptyParts makes the empty row type nothing and only confirm.
            for (const QString& key : taps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (key == u"ABC" || key == u"123") {
                    touchTap(entry->switchButton());
                    continue;
                }
                for (const QChar c : key) {
                    // A character goes to the letter keyboard or the digit keypad, whichever the
                    // entry shows at that moment.
                    touchTap(entry->lettersShown() ? entry->keyboard()->key(QString(c))
                                                   : entry->keypad()->key(QString(c)));
                }
            }
            touchTap(entry->button(TextEntryDialog::defaultConfirmCaption()));
        };
    }
    QCOMPARE(ts.sys().passwords().AskSystemPassword(), allowed);
    // No dialog came up without a step waiting for it, and each planned dialog came up.
    QCOMPARE(person.unexpected, 0);
    QVERIFY(person.steps.isEmpty());
    // The first dialog asks for a new password, not for the existing one.
    QCOMPARE(prompts.value(0), OperationPasswords::firstUsePrompt());
    QCOMPARE(ts.sys().passwords().systemPasswordSet(), set);
    if (!set)
        return;
    // From now on it is asked, and the one chosen opens.
    const QString chosen = dialogs.first()
                               .remove(QStringLiteral("ABC"))
                               .remove(QStringLiteral("123"))
                               .remove(QLatin1Char(' '));
    // On the second ask the text is put straight into the field, and the title is recorded. It
    // must now be the system-password prompt rather than the first-use one.
    person.steps << [&prompts, chosen](QDialog* d) {
        auto* entry = qobject_cast<TextEntryDialog*>(d);
        QVERIFY(entry);
        prompts << entry->windowTitle();
        entry->setText(chosen);
        touchTap(entry->button(TextEntryDialog::defaultConfirmCaption()));
    };
    QVERIFY(ts.sys().passwords().AskSystemPassword());
    QCOMPARE(prompts.last(), OperationPasswords::systemPasswordPrompt());
}

QTEST_MAIN(TestStartupDialogs)
#include "tst_startupdialogs.moc"
