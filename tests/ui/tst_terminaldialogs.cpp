// kavro-test: db gui
// The terminal's touch dialogs over the real login, rights and line
// operations: a small outlet, its waiters with keypad codes, and a person
// who taps the dialogs' buttons while they run.
#include "data/messenger.h"
#include "data/operationpasswords.h"
#include "data/systemdatamodule.h"
#include "data/terminalstate.h"
#include "support/touchscreen.h"
#include "tables/actionnames.h"
#include "tables/actionrights.h"
#include "tables/waitercodes.h"
#include "tables/waiterlogin.h"
#include "terminal/terminalfixture.h"
#include "ui/startup/tfdysec.h"
#include "ui/startup/tflogin.h"
#include "ui/startup/tfprgtarih.h"
#include "ui/terminal/extrasdialog.h"
#include "ui/terminal/invoicedialog.h"
#include "ui/terminal/roomsearchdialog.h"
#include "ui/terminal/tfdepartsec.h"
#include "ui/terminal/tfindsec.h"
#include "ui/terminal/tfkasiyersifre.h"
#include "ui/terminal/tfmesajform.h"
#include "ui/terminal/tfodano.h"
#include "ui/terminal/tftslogin.h"
#include "ui/terminal/touchinteraction.h"
#include "ui/touch/numerickeypad.h"
#include "ui/touch/textentrydialog.h"
#include "ui/touch/tilegrid.h"
#include "ui/touch/touchtile.h"
#include "ui/touch/turkishkeyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace kavro;
using namespace kavro::test;

namespace {
// The answer buttons of a message form that carry this caption.
int buttonsCaptioned(TFMesajForm* form, const QString& caption)
{
    // Counts the matches instead of stopping at the first, so a test can demand that a caption
    // appears exactly once. The comparison is TFMesajForm::sameCaption, not plain equality; the
    // test below passes "Vazgeç" without an ampersand and expects a count of 1.
    int found = 0;
    for (QAbstractButton* b : form->answerButtons())
        found += TFMesajForm::sameCaption(b->text(), caption) ? 1 : 0;
    return found;
}
} // namespace

namespace {

// Codes typed on the keypad or card reader. addWaiters ties each one to a single waiter, so a test
// picks its waiter by the department and rights it needs.
const QString kRestaurantOnly = QStringLiteral("1009"); // AYŞE: the restaurant only
const QString kAnywhere = QStringLiteral("2002");       // MEHMET: every department
const QString kChief = QStringLiteral("9000");          // ŞEF: may discard checks

// Waiters with keypad codes in two groups; only the chief's group may
// discard a check.
void addWaiters(TerminalFixture& f)
{
    // With GARSON emptied first, only these three waiters exist. A code can then match at most one
    // of them, and a code that is none of the three is certainly unknown.
    f.exec(QStringLiteral("DELETE FROM GARSON"));
    // Adds a group and returns the id generated for it through RETURNING, so the rights and
    // waiters below can refer to the group without a second query.
    const auto group = [&f](const QString& name) {
        return f.db()
            .query(QStringLiteral("INSERT INTO GARSONGRUP (GRUPADI) VALUES (?) RETURNING GGRUPID"),
                   {name})
            .scalar()
            .toInt();
    };
    const int service = group(QStringLiteral("SERVİS"));
    const int chief = group(QStringLiteral("ŞEF"));
    // Two rows for the same operation. The first placeholder takes the service group with YETKIVAR
    // 0, the second the chief's group with 1, so the bound order {service, chief} decides who may
    // discard a check.
    f.exec(QStringLiteral("INSERT INTO GARSONGRUPYETKI (GGRUPID,ISLEMADI,YETKIVAR) VALUES "
                          "(?,'CEKTE VAZGEC',0),(?,'CEKTE VAZGEC',1)"),
           {service, chief});
    WaiterCodes codes(f.sys());
    // AYŞE alone is given department "01". MEHMET and ŞEF get an empty department, which the
    // department tests treat as free to work in any of them.
    codes.addWaiter({QStringLiteral("07"), QStringLiteral("AYŞE"), service, QStringLiteral("01"),
                     QStringLiteral("1")},
                    kRestaurantOnly);
    codes.addWaiter(
        {QStringLiteral("08"), QStringLiteral("MEHMET"), service, QString(), QStringLiteral("1")},
        kAnywhere);
    codes.addWaiter(
        {QStringLiteral("09"), QStringLiteral("ŞEF"), chief, QString(), QStringLiteral("1")},
        kChief);
}

// Clicks each named keypad key in turn, and a key that does not exist fails with its name.
// QVERIFY2 returns only from this helper, so the remaining keys are skipped while the calling test
// carries on with the failure recorded.
void tapKeys(TFTSLogin& login, const QStringList& keys)
{
    for (const QString& k : keys) {
        QAbstractButton* key = login.key(k);
        QVERIFY2(key, qPrintable(k));
        key->click();
    }
}

// Finds the code field by its object name. It returns null if the form has no such field, and the
// callers use the result without checking it.
QLineEdit* secretOf(QWidget& form)
{
    return form.findChild<QLineEdit*>(QStringLiteral("secret"));
}

// Skips hidden cells, so a caption only matches a tile that could be tapped. Returns null when
// nothing matches, and the callers click the result directly.
TouchTile* tileCaptioned(TileGrid* grid, const QString& caption)
{
    for (int cell = 0; cell < grid->cellCount(); ++cell) {
        if (!grid->tileAt(cell)->isHidden() && grid->tileAt(cell)->text() == caption)
            return grid->tileAt(cell);
    }
    return nullptr;
}

// Collects the visible captions in cell order, so comparing them with an expected list checks the
// order as well.
QStringList tileCaptions(TileGrid* grid)
{
    QStringList out;
    for (int cell = 0; cell < grid->cellCount(); ++cell) {
        if (!grid->tileAt(cell)->isHidden())
            out << grid->tileAt(cell)->text();
    }
    return out;
}

} // namespace

class TestTerminalDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows give the keys tapped, whether the waiter gets in, and the message shown when not. "00"
    // is one key that types two zeros, so 1, 00, 9 spells 1009, AYŞE's code. The second row types
    // 5, removes it with Sil, then types 1009. The third row spells 1008, which belongs to no
    // waiter.
    void keypadLogin_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<bool>("admitted");
        QTest::addColumn<QString>("message");
        QTest::newRow("right code, with the double zero key")
            << QStringList{"1", "00", "9"} << true << QString();
        QTest::newRow("a slip cleared with Sil")
            << QStringList{"5", "Sil", "1", "0", "0", "9"} << true << QString();
        QTest::newRow("wrong code")
            << QStringList{"1", "00", "8"} << false << WaiterLogin::unknownCardText();
        QTest::newRow("nothing typed") << QStringList{} << false << WaiterLogin::unknownCardText();
    }
    void keypadLogin()
    {
        QFETCH(QStringList, keys);
        QFETCH(bool, admitted);
        QFETCH(QString, message);
        TerminalFixture f;
        addWaiters(f);
        QVERIFY(f.start());
        TFTSLogin login(*f.terminal);
        // Counts emissions of loggedIn; a failed attempt must not emit it at all.
        QSignalSpy loggedIn(&login, &TFTSLogin::loggedIn);
        QCOMPARE(login.findChild<QLabel*>(QStringLiteral("message"))->text(),
                 WaiterLogin::initialText());

        tapKeys(login, keys);
        // The field holds something exactly when keys were tapped, and whatever it holds is
        // masked.
        QCOMPARE(secretOf(login)->text().size() > 0, !keys.isEmpty());
        QCOMPARE(secretOf(login)->echoMode(), QLineEdit::Password);
        login.button(QStringLiteral("Login"))->click();

        QCOMPARE(loggedIn.count(), admitted ? 1 : 0);
        // The login screen stays up only when the attempt fails.
        QCOMPARE(f.terminal->loginShown(), !admitted);
        // Whatever happened, the code is gone from the form.
        QVERIFY(secretOf(login)->text().isEmpty());
        if (admitted) {
            // The waiter's only department is confirmed at once.
            QCOMPARE(f.state.departmentCode, QStringLiteral("01"));
            QCOMPARE(f.bill().check().tableNo(), QStringLiteral("07"));
        } else {
            QCOMPARE(login.findChild<QLabel*>(QStringLiteral("message"))->text(), message);
            // A refused code leaves no waiter behind in the terminal state.
            QVERIFY(f.state.waiterCode.isEmpty());
        }
    }

    // A card reader acts like a keyboard: it types the code into the secret field and presses
    // Return, which logs in without the Login button. Code 1009 is AYŞE, whose waiter code is
    // "07".
    void cardReaderTypesCodeAndEnter()
    {
        TerminalFixture f;
        addWaiters(f);
        QVERIFY(f.start());
        TFTSLogin login(*f.terminal);
        QSignalSpy loggedIn(&login, &TFTSLogin::loggedIn);
        QTest::keyClicks(secretOf(login), kRestaurantOnly);
        QTest::keyClick(secretOf(login), Qt::Key_Return);
        QCOMPARE(loggedIn.count(), 1);
        QCOMPARE(f.state.waiterCode, QStringLiteral("07"));
        QVERIFY(secretOf(login)->text().isEmpty());
    }

    void departSecChoosesTheDepartment()
    {
        TerminalFixture f;
        addWaiters(f);
        QVERIFY(f.start());
        // Dialogs shown through this interaction are handed to the Person, which runs the next
        // queued step on each one. The test finally requires person.unexpected to be 0.
        TouchInteraction touch;
        f.sys().setInteraction(&touch);
        Person person;
        person.attach(touch);
        QStringList offered;
        // pick(name) builds one step: record the tiles offered, check which one is preselected,
        // then tap name and "&Seç", or "&Vazgeç" when name is empty. offered is captured by
        // reference, so it can still be read after the picker has closed.
        const auto pick = [&offered](const QString& name) {
            return [&offered, name](QDialog* d) {
                auto* picker = qobject_cast<TFDepartSec*>(d);
                QVERIFY(picker);
                offered = tileCaptions(picker->grid());
                // Opened on the terminal's own department, as the drop-down is.
                QCOMPARE(picker->selected(), 1);
                if (name.isEmpty()) {
                    picker->button(QStringLiteral("&Vazgeç"))->click();
                    return;
                }
                tileCaptioned(picker->grid(), name)->click();
                picker->button(QStringLiteral("&Seç"))->click();
            };
        };
        TFTSLogin login(*f.terminal);
        QSignalSpy loggedIn(&login, &TFTSLogin::loggedIn);
        auto* department = login.findChild<QLineEdit*>(QStringLiteral("department"));

        // A waiter who may work anywhere has nothing preselected; a cancelled
        // picker leaves it so, and "&Tamam" then wants a department.
        person.steps << pick(QString());
        // Code 2002 is MEHMET, the waiter who may work in any department.
        tapKeys(login, {"2", "00", "2"});
        login.button(QStringLiteral("Depart Seç"))->click();
        // All three departments are offered, in tile order.
        QCOMPARE(offered, (QStringList{"BAR", "RESTORAN", "TERAS"}));
        QVERIFY(department->text().isEmpty());
        // "&Tamam" with no department does not log in, and the spy stays at 0.
        login.button(QStringLiteral("&Tamam"))->click();
        QCOMPARE(loggedIn.count(), 0);

        // Picked on the tiles, shown in the field and the drop-down; the code
        // typed before is kept by the login, not by the form.
        person.steps << pick(QStringLiteral("BAR"));
        login.button(QStringLiteral("Depart Seç"))->click();
        QCOMPARE(person.seen.last(), TFDepartSec::caption());
        // Choosing BAR writes its code "02" into the field and selects BAR in the drop-down.
        QCOMPARE(department->text(), QStringLiteral("02"));
        QCOMPARE(login.findChild<QComboBox*>()->currentText(), QStringLiteral("BAR"));
        // The field is already empty here, yet the later "&Tamam" still logs in as MEHMET ("08"),
        // so the typed code survived outside the form.
        QVERIFY(secretOf(login)->text().isEmpty());
        QCOMPARE(loggedIn.count(), 0);
        login.button(QStringLiteral("&Tamam"))->click();
        QCOMPARE(loggedIn.count(), 1);
        QCOMPARE(f.state.departmentCode, QStringLiteral("02"));
        QCOMPARE(f.state.waiterCode, QStringLiteral("08"));
        QCOMPARE(person.unexpected, 0);
    }

    void departmentTypedOnTheKeypad()
    {
        TerminalFixture f;
        addWaiters(f);
        QVERIFY(f.start());
        TFTSLogin login(*f.terminal);
        QSignalSpy loggedIn(&login, &TFTSLogin::loggedIn);
        tapKeys(login, {"2", "00", "2"});
        // MEHMET's code alone does not log in. The form asks for a department and lists all three
        // in the drop-down.
        login.button(QStringLiteral("Login"))->click();
        QCOMPARE(login.findChild<QLabel*>(QStringLiteral("message"))->text(),
                 WaiterLogin::chooseDepartmentText());
        QCOMPARE(login.findChild<QComboBox*>()->count(), 3);
        QCOMPARE(loggedIn.count(), 0);

        // Enter on the drop-down moves on to the secret.
        QTest::keyClick(login.findChild<QComboBox*>(), Qt::Key_Return);
        QCOMPARE(f.terminal->login().focus(), WaiterLogin::Field::Secret);

        // A code this terminal does not offer is refused, and the secret
        // must be typed again.
        auto* department = login.findChild<QLineEdit*>(QStringLiteral("department"));
        // A focus-in with a mouse reason acts as a tap on the department field, so the keypad taps
        // that follow go into it.
        QFocusEvent tapped(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(department, &tapped);
        // "99" is not one of the codes this terminal offers, so "&Tamam" is refused.
        tapKeys(login, {"9", "9"});
        login.button(QStringLiteral("&Tamam"))->click();
        QCOMPARE(login.findChild<QLabel*>(QStringLiteral("message"))->text(),
                 WaiterLogin::invalidDepartmentText());
        QCOMPARE(loggedIn.count(), 0);

        // After "99", Sil followed by 1 and 1 leaves "11", so Sil cleared both digits and not only
        // the last one.
        tapKeys(login, {"Sil", "1", "1"});
        QCOMPARE(department->text(), QStringLiteral("11"));
        // The refused attempt emptied the secret, so MEHMET's code is typed into it again before
        // "&Tamam".
        QTest::keyClicks(secretOf(login), kAnywhere);
        login.button(QStringLiteral("&Tamam"))->click();
        QCOMPARE(loggedIn.count(), 1);
        // Department code "11" resolves to TERAS.
        QCOMPARE(f.state.departmentName, QStringLiteral("TERAS"));
    }

    void supervisorCodeInKasiyerSifre_data()
    {
        // Each attempt is what the person does in one showing of the form:
        // a code typed on its keypad then "&Devam", or "cancel".
        QTest::addColumn<QStringList>("attempts");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("the chief's code") << QStringList{kChief} << true;
        QTest::newRow("a code without the right, then the chief's")
            << QStringList{kAnywhere, kChief} << true;
        QTest::newRow("a code without the right, then cancelled")
            << QStringList{kAnywhere, "cancel"} << false;
        QTest::newRow("an unknown code, then cancelled") << QStringList{"5", "cancel"} << false;
    }
    // AYŞE is logged in, and her service group lacks the discard right. CheckActionRight therefore
    // shows TFKasiyerSifre, once per attempt, until a code that holds the right is typed or the
    // person cancels.
    void supervisorCodeInKasiyerSifre()
    {
        QFETCH(QStringList, attempts);
        QFETCH(bool, allowed);
        TerminalFixture f;
        addWaiters(f);
        QVERIFY(f.start());
        QVERIFY(f.terminal->Login(kRestaurantOnly));
        QWidget screen;
        // The 470×604 widget at (100,50) is the area every dialog must fit in. The
        // TouchInteraction built on it uses it for its dialogs.
        screen.setGeometry(100, 50, 470, 604);
        TouchInteraction touch(&screen);
        f.sys().setInteraction(&touch);
        Person person;
        person.attach(touch);
        QStringList actions;
        QStringList problems;
        // One queued step per attempt. Each showing of the form uses up the next step, so the form
        // must appear exactly as many times as there are attempts.
        for (const QString& attempt : attempts) {
            person.steps << [&actions, &problems, &screen, attempt](QDialog* d) {
                auto* form = qobject_cast<TFKasiyerSifre*>(d);
                QVERIFY(form);
                actions << form->actionLabel()->text();
                // Problem text is recorded only while the label is visible. The first showing has
                // to record an empty string here.
                problems << (form->problemLabel()->isVisible() ? form->problemLabel()->text()
                                                               : QString());
                QCOMPARE(form->secretField()->echoMode(), QLineEdit::Password);
                KAVRO_VERIFY_TOUCHABLE(form, screen.geometry());
                // "&Devam" on an empty field leaves the form waiting.
                touchTap(form->button(TFKasiyerSifre::proceedCaption()));
                QVERIFY(form->isVisible());
                if (attempt == u"cancel") {
                    touchTap(form->button(TextEntryDialog::cancelCaption()));
                    return;
                }
                // Each character of the code is one keypad key. The unknown-code row uses the
                // single key "5".
                for (const QChar c : attempt)
                    touchTap(form->keypad()->key(QString(c)));
                // The displayed text must not reveal the typed code.
                QVERIFY(!form->secretField()->displayText().contains(attempt));
                touchTap(form->button(TFKasiyerSifre::proceedCaption()));
            };
        }
        // CheckActionRight blocks while the forms are answered by the queued steps, then returns
        // whether the right was granted.
        QCOMPARE(f.terminal->CheckActionRight(QStringLiteral("CEKTE VAZGEC")), allowed);
        QCOMPARE(person.unexpected, 0);
        // An empty queue means the form appeared once for every attempt and never fewer times.
        QVERIFY(person.steps.isEmpty());
        QCOMPARE(person.seen.value(0), TFKasiyerSifre::caption());
        // The operation in words, never its stored name.
        QCOMPARE(actions, QStringList(attempts.size(),
                                      ActionNames::describe(QStringLiteral("CEKTE VAZGEC"))));
        QVERIFY(!actions.first().contains(QStringLiteral("CEKTE VAZGEC")));
        // A code that did not open it is said so on the form that follows.
        QCOMPARE(problems.value(0), QString());
        for (int i = 1; i < problems.size(); ++i)
            QCOMPARE(problems.at(i), ActionRights::wrongCodeText());
        // The LOG table's name is passed through the dialect's id() before it goes into the query.
        const QString logged =
            f.db()
                .scalar(QStringLiteral("SELECT DEGISIKLIK FROM %1 WHERE ISLEM='KASIYERSIFRE'")
                            .arg(f.db().dialect().id(QStringLiteral("LOG"))))
                .toString();
        // A granted override is logged with the operation, the logged-in waiter and the owner of
        // the code used. A cancelled check leaves no row, and the scalar then reads as an empty
        // string.
        QCOMPARE(logged, allowed ? QStringLiteral("CEKTE VAZGEC AYŞE İçin ŞEF Şifresini Kullandı")
                                 : QString());
    }

    void mesajFormShowsTheNotice_data()
    {
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<bool>("withCancel");
        QTest::addColumn<QString>("tap");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("shownSize");
        const QString ok = TFMesajForm::okCaption();
        // A size of 0 is shown at point size 10. A size of 20 is shown as given. Only the
        // cancelled question returns false.
        QTest::newRow("size 0 is the default 10") << 0 << "maroon" << false << ok << true << 10;
        QTest::newRow("a red refusal at 20") << 20 << "red" << false << ok << true << 20;
        QTest::newRow("a question answered") << 20 << "black" << true << ok << true << 20;
        QTest::newRow("a question cancelled") << 20 << "black" << true << "&Vazgeç" << false << 20;
    }
    void mesajFormShowsTheNotice()
    {
        QFETCH(int, fontSize);
        QFETCH(QString, colour);
        QFETCH(bool, withCancel);
        QFETCH(QString, tap);
        QFETCH(bool, result);
        QFETCH(int, shownSize);
        TouchInteraction touch;
        Person person;
        person.attach(touch);
        const QString text = QStringLiteral("Kapanmış Çekte Değişiklik Yapılamaz. Masa başka bir "
                                            "terminalde açık olabilir, kontrol ediniz.");
        person.steps << [&](QDialog* d) {
            auto* form = qobject_cast<TFMesajForm*>(d);
            QVERIFY(form);
            QCOMPARE(form->textLabel()->text(), text);
            QCOMPARE(form->textLabel()->font().pointSize(), shownSize);
            QCOMPARE(form->textLabel()->palette().color(QPalette::WindowText), QColor(colour));
            // All of it, however many lines it takes.
            QVERIFY(form->textLabel()->wordWrap());
            // The label is at least as tall as its wrapped text needs at its current width, so no
            // line of the notice is cut off.
            QVERIFY(form->textLabel()->height() >=
                    form->textLabel()->heightForWidth(form->textLabel()->width()));
            // The form is no wider than the terminal's 470.
            QVERIFY(form->width() <= 470);
            QCOMPARE(form->button(TFMesajForm::cancelCaption()) != nullptr, withCancel);
            touchTap(form->button(tap));
        };
        // showNotice returns true for the OK caption and false for "&Vazgeç".
        QCOMPARE(touch.showNotice({text, withCancel, fontSize, colour}), result);
        QCOMPARE(person.seen, QStringList{TFMesajForm::caption()});
    }

    void questionsAnsweredByTouch()
    {
        QWidget screen;
        screen.setGeometry(100, 50, 470, 604);
        TouchInteraction touch;
        touch.setParentWidget(&screen);
        Person person;
        person.attach(touch);
        QList<QStringList> offered;
        // Each step records the form's answer captions, then taps the named one. An empty caption
        // closes the form with Escape instead, which leaves no answer.
        const auto tap = [&offered](const QString& caption) {
            return [&offered, caption](QDialog* d) {
                auto* form = qobject_cast<TFMesajForm*>(d);
                QVERIFY(form);
                QStringList captions;
                for (QAbstractButton* b : form->answerButtons())
                    captions << b->text();
                offered << captions;
                if (caption.isEmpty()) {
                    QTest::keyClick(form, Qt::Key_Escape); // closed without an answer
                    return;
                }
                QVERIFY2(form->button(caption), qPrintable(caption));
                touchTap(form->button(caption));
            };
        };
        // The seven steps answer, in order, the seven calls below: two askConfirm, two
        // chooseButton, two askYesNoCancel and one showMessage.
        person.steps << tap(QStringLiteral("&Evet")) << tap(QStringLiteral("&Hayır"))
                     << tap(QStringLiteral("&Zayii")) << tap(QStringLiteral("&Vazgeç"))
                     << tap(QStringLiteral("&Hayır")) << tap(QString())
                     << tap(TFMesajForm::okCaption());
        const QString sure = QStringLiteral("Tüm Özellikler Sıfırlanacak ?");
        // "&Evet" gives true and "&Hayır" gives false.
        QVERIFY(touch.askConfirm(QStringLiteral("Onay"), sure));
        QVERIFY(!touch.askConfirm(QStringLiteral("Onay"), sure));
        const QStringList reasons{QStringLiteral("&İptal"), QStringLiteral("&Zayii")};
        // The tapped reason comes back as its index: "&Zayii" is index 1 in reasons. "&Vazgeç",
        // which chooseButton adds itself, gives no value.
        QVERIFY(touch.chooseButton(QStringLiteral("İade"), QStringLiteral("Neden?"), reasons) ==
                std::optional<int>(1));
        QVERIFY(!touch.chooseButton(QStringLiteral("İade"), QStringLiteral("Neden?"), reasons));
        // "&Hayır" answers No, and closing with Escape answers Cancel.
        QCOMPARE(touch.askYesNoCancel(QStringLiteral("Tarih"), QStringLiteral("Değişsin mi?")),
                 Interaction::Answer::No);
        QCOMPARE(touch.askYesNoCancel(QStringLiteral("Tarih"), QStringLiteral("Değişsin mi?")),
                 Interaction::Answer::Cancel);
        touch.showMessage(Interaction::MessageKind::Error, QStringLiteral("Hata"),
                          QStringLiteral("Bağlantı koptu"));
        QCOMPARE(person.seen,
                 (QStringList{"Onay", "Onay", "İade", "İade", "Tarih", "Tarih", "Hata"}));
        // A yes/no question has two answers, yes/no/cancel included: nothing
        // reads a third.
        const QStringList yesNo{QStringLiteral("&Evet"), QStringLiteral("&Hayır")};
        // Index 0 is the first askConfirm and index 4 the first askYesNoCancel. Both offer the
        // same two captions.
        QCOMPARE(offered.value(0), yesNo);
        QCOMPARE(offered.value(4), yesNo);
        // The reason question offers the given reasons followed by "&Vazgeç".
        QCOMPARE(offered.value(2), (QStringList{"&İptal", "&Zayii", "&Vazgeç"}));
        // Each one in the middle of the terminal's screen.
        for (const QRect& r : std::as_const(person.placed)) {
            // Each recorded dialog must be centred on the screen within 2 pixels of Manhattan
            // distance, and must lie wholly inside it.
            QVERIFY((r.center() - screen.geometry().center()).manhattanLength() <= 2);
            QVERIFY(screen.geometry().contains(r));
        }
        QCOMPARE(person.unexpected, 0);
    }

    void textOnTheTurkishKeyboard()
    {
        TouchInteraction touch;
        Person person;
        person.attach(touch);
        // Each step clicks keyboard keys by name, then the dialog button with the given caption.
        // An empty caption means the keys themselves ended the dialog; a caption with no matching
        // button fails the test.
        const auto typeAndTap = [](const QStringList& keys, const QString& button) {
            return [keys, button](QDialog* d) {
                auto* keyboard = d->findChild<TurkishKeyboard*>();
                QVERIFY(keyboard);
                for (const QString& k : keys)
                    keyboard->key(k)->click();
                if (button.isEmpty())
                    return; // the keyboard's own OK was among the keys
                const QList<QPushButton*> buttons = d->findChildren<QPushButton*>();
                for (QPushButton* b : buttons) {
                    if (b->text() == button) {
                        b->click();
                        return;
                    }
                }
                QFAIL(qPrintable(button));
            };
        };
        // Shift is a toggle: Shift, ç, Shift, a, y gives "Çay", while a one-shot Shift would give
        // the same. In the second step, two "<" take "az tuzlu" to "az tuz" and "u" makes "az
        // tuzu". The third step types "x" and then cancels.
        person.steps << typeAndTap({"Shift", "ç", "Shift", "a", "y"}, QStringLiteral("&Tamam"))
                     << typeAndTap({"<", "<", "u", "OK"}, QString())
                     << typeAndTap({"x"}, QStringLiteral("&Vazgeç"));
        // The same request is used for all three calls, so the initial text set after the first
        // call applies to the second and the third.
        TextRequest request;
        request.caption = QStringLiteral("Not");
        request.prompt = QStringLiteral("Açıklama Giriniz");
        QCOMPARE(touch.askText(request), std::optional<QString>(QStringLiteral("Çay")));
        request.initial = QStringLiteral("az tuzlu");
        // The text shown is added to, not replaced by the first key.
        QCOMPARE(touch.askText(request), std::optional<QString>(QStringLiteral("az tuzu")));
        // The cancelled entry returns no value, not the typed "x".
        QVERIFY(!touch.askText(request));
        QCOMPARE(person.seen, QStringList(3, QStringLiteral("Not")));
        QCOMPARE(person.unexpected, 0);
    }

    void formsFitTheTerminal()
    {
        TerminalFixture f;
        addWaiters(f);
        QVERIFY(f.start());
        TFTSLogin login(*f.terminal);
        // Thirty departments are more than one page of tiles can hold.
        TFDepartSec picker(QStringList(30, QStringLiteral("RESTORAN")));
        TFKasiyerSifre code(QStringLiteral("Yetkiniz Yok Devam Şifresini Giriniz ..."),
                            QStringLiteral("KISI-GARSON-MASA DEGISTIR"));
        const QList<QWidget*> forms{&login, &picker, &code};
        for (QWidget* form : forms) {
            // Each form's smallest useful size must fit the terminal's 470×604; a failure names
            // the form's class.
            const QSize least = form->minimumSizeHint();
            QVERIFY2(least.width() <= 470 && least.height() <= 604,
                     qPrintable(form->metaObject()->className()));
        }
        // Keypad keys must be at least 44 pixels high to be tapped reliably.
        for (const char* k : {"1", "00", "Sil"})
            QVERIFY(login.key(k)->minimumSize().height() >= 44);
        // More departments than a page holds: the picker pages; with none
        // marked "&Seç" takes nothing.
        QVERIFY(picker.grid()->isPaged());
        QVERIFY(!picker.button(QStringLiteral("&Seç"))->isEnabled());
    }

    void extrasDialogChangesTheLine()
    {
        TerminalFixture f;
        // Two extras belong to code 301 and one to 201. The line is product 301, so only the first
        // two are offered.
        f.exec(QStringLiteral("INSERT INTO OZELLIK (ADI,FIYATI,KODU,STOKID) VALUES "
                              "('Acılı',0,'301',5),('Ekstra Lavaş',30,'301',5),"
                              "('Buzlu',0,'201',3)"));
        QVERIFY(f.login());
        QVERIFY(f.terminal->TapTable(QStringLiteral("1")));
        QVERIFY(f.tap(QStringLiteral("301")));
        // The check's counter selects whose line rows are read below.
        const qint64 fis = f.bill().fisCounter();
        ExtrasDialog dialog(*f.terminal);
        QCOMPARE(dialog.windowTitle(), ExtrasDialog::caption());
        // The extras of the line's product only, each with what it adds.
        const QString lavas = QStringLiteral("Ekstra Lavaş +30,00");
        QCOMPARE(tileCaptions(dialog.grid()), (QStringList{QStringLiteral("Acılı"), lavas}));

        // Tapping a tile copies the extra's name into the note field. "Ekle" then adds it to the
        // line and clears the field.
        tileCaptioned(dialog.grid(), lavas)->click();
        QCOMPARE(dialog.noteField()->text(), QStringLiteral("Ekstra Lavaş"));
        dialog.button(QStringLiteral("Ekle"))->click();
        QVERIFY(dialog.noteField()->text().isEmpty());
        // The row reads 80.00 once the +30 extra is added, so the plain line of 301 costs 50.00,
        // which the delete test's printed row confirms.
        QCOMPARE(f.lineRows(fis).last(), QStringLiteral("5 1 80.00  +Ekstra Lavaş"));
        QVERIFY(dialog.lineLabel()->text().endsWith(QStringLiteral("80,00")));

        // A note typed on the keyboard costs nothing; the keyboard's OK adds it.
        for (const char* k : {"a", "z", "Space", "t", "u", "z", "l", "u", "OK"})
            dialog.keyboard()->key(k)->click();
        tileCaptioned(dialog.grid(), QStringLiteral("Acılı"))->click();
        // "Çıkar" records the chosen extra as a "-" entry on the line.
        dialog.button(QStringLiteral("Çıkar"))->click();
        QCOMPARE(f.lineRows(fis).last(),
                 QStringLiteral("5 1 80.00  +Ekstra Lavaş +az tuzlu -Acılı"));

        // "Sıfırla" asks first, and the queued "yes" lets it remove every added and removed extra.
        f.ui().queueAnswer(QStringLiteral("yes"));
        dialog.button(QStringLiteral("Sıfırla"))->click();
        QCOMPARE(f.lineRows(fis).last(), QStringLiteral("5 1 80.00"));

        // A printed line is not changed, and the chosen extra stays in the
        // field.
        f.printLines();
        tileCaptioned(dialog.grid(), QStringLiteral("Acılı"))->click();
        dialog.button(QStringLiteral("Ekle"))->click();
        QCOMPARE(f.notices().last(),
                 QStringLiteral("red: Yazılmış Adisyonda Satır Değiştirilemez."));
        QCOMPARE(dialog.noteField()->text(), QStringLiteral("Acılı"));
        QCOMPARE(f.lineRows(fis).last(), QStringLiteral("5 1 80.00 YAZ"));

        dialog.button(QStringLiteral("&Kapat"))->click();
        // Closing with "&Kapat" accepts the dialog.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // "Satır Sil" on a printed line asks why it goes, with the question's
    // own "&Vazgeç" as the only way out.
    void deleteReasonHasOneVazgec_data()
    {
        QTest::addColumn<QString>("tap");
        QTest::addColumn<QString>("lastLine");
        // "&Vazgeç" leaves the printed line as it was. "&Zayii" turns it into 0.00. "&İptal"
        // leaves a last row with quantity -1.
        QTest::newRow("given up") << "&Vazgeç"
                                  << "5 1 50.00 YAZ";
        QTest::newRow("wastage") << "&Zayii"
                                 << "5 1 0.00";
        QTest::newRow("cancelled") << "&İptal"
                                   << "5 -1 50.00";
    }
    void deleteReasonHasOneVazgec()
    {
        QFETCH(QString, tap);
        QFETCH(QString, lastLine);
        TerminalFixture f;
        // Granting the right here means no supervisor code is asked for, so the reason question is
        // the only dialog.
        f.allowed.insert(QStringLiteral("SATIR IADE IPTAL"));
        QVERIFY(f.login());
        QVERIFY(f.terminal->TapTable(QStringLiteral("1")));
        QVERIFY(f.tap(QStringLiteral("301")));
        const qint64 fis = f.bill().fisCounter();
        f.printLines();
        QWidget screen;
        screen.setGeometry(100, 50, 470, 604);
        TouchInteraction touch(&screen);
        f.sys().setInteraction(&touch);
        Person person;
        person.attach(touch);
        // It starts at -1, so a step that never ran fails the count check instead of passing with
        // 0.
        int cancels = -1;
        person.steps << [&](QDialog* d) {
            auto* form = qobject_cast<TFMesajForm*>(d);
            QVERIFY(form);
            QVERIFY(form->headingLabel()->isVisible());
            QCOMPARE(form->headingLabel()->text(), QStringLiteral("Satır Sil"));
            cancels = buttonsCaptioned(form, QStringLiteral("Vazgeç"));
            KAVRO_VERIFY_TOUCHABLE(form, screen.geometry());
            touchTap(form->button(tap));
        };
        // RunLineOperation hands over the line operations. select(0) picks the first line, the
        // only one on this check.
        f.terminal->RunLineOperation([](LineOperations& o) {
            o.select(0);
            o.DeleteLine();
        });
        QCOMPARE(person.unexpected, 0);
        QCOMPARE(cancels, 1);
        QCOMPARE(f.lineRows(fis).last(), lastLine);
    }

    // The two questions that come before something is thrown away or
    // closed, answered on the screen.
    void questionsAskBeforeTheyThrowAway_data()
    {
        QTest::addColumn<bool>("finish"); // "Adisyon"; else "Vazgeç"
        QTest::addColumn<QString>("tap");
        QTest::addColumn<bool>("done");
        const QString ok = TFMesajForm::okCaption();
        // The two answers of each question: the OK caption confirms and the cancel caption gives
        // up.
        const QString no = TFMesajForm::cancelCaption();
        QTest::newRow("Vazgeç, confirmed") << false << ok << true;
        QTest::newRow("Vazgeç, given up") << false << no << false;
        QTest::newRow("Adisyon, confirmed") << true << ok << true;
        QTest::newRow("Adisyon, given up") << true << no << false;
    }
    void questionsAskBeforeTheyThrowAway()
    {
        QFETCH(bool, finish);
        QFETCH(QString, tap);
        QFETCH(bool, done);
        TerminalFixture f;
        f.allowed.insert(QStringLiteral("CEKTE VAZGEC"));
        // No check printer in this outlet: the close prints nothing.
        f.setConfig(QStringLiteral("RESTORANAdisyon"), QStringLiteral("Adisyonu Yazdir"),
                    QStringLiteral("0"));
        QVERIFY(f.login());
        QVERIFY(f.terminal->TapTable(QStringLiteral("1")));
        // Product 101 is tapped with a count of 2 and 301 once, which leaves two rows on the
        // check. That matches the 2 passed to discardQuestion below.
        QVERIFY(f.tap(QStringLiteral("101"), 2));
        QVERIFY(f.tap(QStringLiteral("301")));
        const qint64 fis = f.bill().fisCounter();
        QWidget screen;
        screen.setGeometry(100, 50, 470, 604);
        TouchInteraction touch(&screen);
        f.sys().setInteraction(&touch);
        Person person;
        person.attach(touch);
        QString asked;
        QStringList answers;
        person.steps << [&](QDialog* d) {
            auto* form = qobject_cast<TFMesajForm*>(d);
            QVERIFY(form);
            asked = form->textLabel()->text();
            for (QAbstractButton* b : form->answerButtons())
                answers << b->text();
            touchTap(form->button(tap));
        };
        // A check left without lines goes, and the waiter is told so.
        QString told;
        // Only a confirmed discard empties the check and brings a second notice, so a second step
        // is queued only in that case.
        if (!finish && done) {
            person.steps << [&](QDialog* d) {
                auto* form = qobject_cast<TFMesajForm*>(d);
                QVERIFY(form);
                told = form->textLabel()->text();
                touchTap(form->button(TFMesajForm::okCaption()));
            };
        }
        if (finish)
            f.terminal->SendAndFinish();
        else
            f.terminal->RunLineOperation([](LineOperations& o) { o.Discard(); });
        QCOMPARE(person.unexpected, 0);
        QCOMPARE(asked, finish ? TerminalController::finishQuestion()
                               : LineOperations::discardQuestion(2));
        QCOMPARE(answers, (QStringList{TFMesajForm::okCaption(), TFMesajForm::cancelCaption()}));
        const int lines = f.lineRows(fis).size();
        // A closed check is recognised by a MASANO value that starts with 'Z'.
        const bool closed = f.checkValue(fis, QStringLiteral("MASANO")).toString().startsWith('Z');
        // Finishing keeps both rows whether or not it closes the check. A confirmed discard
        // removes both rows without closing the check.
        if (finish) {
            QCOMPARE(closed, done);
            QCOMPARE(lines, 2);
        } else {
            QVERIFY(!closed);
            QCOMPARE(lines, done ? 0 : 2);
            QCOMPARE(told, done ? QStringLiteral("Boş Adisyon Silindi") : QString());
        }
    }

    // The invoice dialog worked with a finger only: the customer found by
    // a word of its title typed on the screen keyboard, its card read, a
    // field corrected, the invoice issued and the waiter told what
    // became of it.
    void invoiceByTouchWithTheKeyboard()
    {
        TerminalFixture f;
        f.exec(QStringLiteral("INSERT INTO MUSTERI (KODU,UNVAN,ADRES1,ADRES2,VD,VDNO) VALUES "
                              "('M1','ACAR LTD.','LİMAN CAD. 5','İZMİR','KONAK','111'),"
                              "('M2','KARA ÇİĞDEM ŞTİ.','ATA SK. 2','BORNOVA','BORNOVA','222'),"
                              "('M3','ÇINAR OTEL','KORDON 9','İZMİR','ALSANCAK','333')"));
        QVERIFY(f.login());
        QVERIFY(f.terminal->TapTable(QStringLiteral("1")));
        QVERIFY(f.tap(QStringLiteral("101")));
        const qint64 fis = f.bill().fisCounter();
        QWidget screen;
        screen.setGeometry(100, 50, 470, 604);
        screen.show();
        // The dialog is parented to the shown screen, so its placement and touch targets can be
        // checked against the screen's geometry.
        InvoiceDialog dialog(f.terminal->invoice(), &screen);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.customerList()->count(), 3);
        TurkishKeyboard* keys = dialog.keyboard();
        QVERIFY(keys && keys->isVisible());
        KAVRO_VERIFY_TOUCHABLE(&dialog, screen.geometry());

        // "çi" finds the start of a later word as well as the first, and
        // the dotless "ı" of "ÇINAR" too; one letter more leaves one card.
        touchTap(dialog.customerField());
        QVERIFY(dialog.customerField()->hasFocus());
        // The keyboard types capitals, so ç and i give "Çİ". That matches ÇİĞDEM and ÇINAR, which
        // makes 2 cards.
        for (const QString& k : {QStringLiteral("ç"), QStringLiteral("i")})
            touchTap(keys->key(k));
        QCOMPARE(dialog.customerField()->text(), QStringLiteral("Çİ"));
        QCOMPARE(dialog.customerList()->count(), 2);
        // Adding "ğ" gives "ÇİĞ", which only M2 still matches.
        touchTap(keys->key(QStringLiteral("ğ")));
        QCOMPARE(dialog.customerList()->count(), 1);
        // Choosing the row puts the customer's code, not its title, into the field.
        touchRow(dialog.customerList(), 0);
        QCOMPARE(dialog.customerField()->text(), QStringLiteral("M2"));
        // Reading the card fills the form's fields from the chosen customer.
        touchTap(dialog.button(InvoiceDialog::readCaption()));
        QCOMPARE(dialog.field(QStringLiteral("Ünvanı"))->text(),
                 QStringLiteral("KARA ÇİĞDEM ŞTİ."));

        // The keyboard goes for a look at the whole form and comes back on a
        // tap into a field; what is typed is added at the end, in capitals.
        touchTap(dialog.keyboardButton());
        QVERIFY(!keys->isVisible());
        QLineEdit* number = dialog.field(QStringLiteral("Vergi No"));
        touchTap(number);
        QVERIFY(keys->isVisible());
        QVERIFY(number->hasFocus());
        // "<" takes the read "222" to "22", and "9" makes "229".
        for (const QString& k : {QStringLiteral("<"), QStringLiteral("9")})
            touchTap(keys->key(k));
        QCOMPARE(number->text(), QStringLiteral("229"));
        KAVRO_VERIFY_TOUCHABLE(&dialog, screen.geometry());

        QSignalSpy done(&dialog, &QDialog::accepted);
        touchTap(dialog.button(InvoiceDialog::issueCaption()));
        QCOMPARE(done.count(), 1);

        // The interaction is installed only after the dialog has been accepted, so the steps
        // answer only what IssueInvoice shows.
        TouchInteraction touch(&screen);
        f.sys().setInteraction(&touch);
        Person person;
        person.attach(touch);
        // This outlet has no invoice form: the waiter is told that, once,
        // and the details typed are kept on the check all the same.
        QString told;
        person.steps << [&](QDialog* d) {
            auto* form = qobject_cast<TFMesajForm*>(d);
            QVERIFY(form);
            told = form->textLabel()->text();
            touchTap(form->button(TFMesajForm::okCaption()));
        };
        // IssueInvoice returns false because the form file is missing, yet it still stores the
        // typed fields on the check.
        QVERIFY(!f.terminal->IssueInvoice(dialog.typedFields()));
        QCOMPARE(person.unexpected, 0);
        QVERIFY2(told.endsWith(QStringLiteral("TPFatura.RPF Form Dosyasi Bulunamadi")),
                 qPrintable(told));
        QCOMPARE(f.checkValue(fis, QStringLiteral("FVDNO")).toString(), QStringLiteral("229"));
        QCOMPARE(f.checkValue(fis, QStringLiteral("MUSTERIKODU")).toString(), QStringLiteral("M2"));
    }

    // Every touch dialog at the terminal's 470 × 604: each target a
    // fingertip wide and high, nothing outside the dialog, the dialog on the
    // terminal.
    void everyDialogFitsTheTerminal()
    {
        TerminalFixture f;
        f.exec(QStringLiteral("INSERT INTO OZELLIK (ADI,FIYATI,KODU,STOKID) VALUES "
                              "('Acılı',0,'301',5),('Ekstra Lavaş',30,'301',5)"));
        // Eight customers fill the invoice dialog's list, so it is measured with a list that has
        // content.
        for (int i = 0; i < 8; ++i)
            f.exec(QStringLiteral("INSERT INTO MUSTERI (KODU,UNVAN) VALUES (?,?)"),
                   {QStringLiteral("M%1").arg(i), QStringLiteral("MÜŞTERİ %1 LTD.").arg(i)});
        QVERIFY(f.login());
        QVERIFY(f.terminal->TapTable(QStringLiteral("1")));
        QVERIFY(f.tap(QStringLiteral("301")));
        QWidget screen;
        screen.setGeometry(100, 50, 470, 604);

        // Each dialog is parented to the screen and owned by this vector. Raw pointers are kept
        // for the ones revisited after the loop.
        std::vector<std::unique_ptr<TouchDialog>> dialogs;
        dialogs.push_back(std::make_unique<TFMesajForm>(
            Notice{QStringLiteral("Program Kapansın mı "), true, 20, QStringLiteral("black")},
            &screen));
        dialogs.push_back(std::make_unique<TFMesajForm>(
            QStringLiteral("Hangi Yazıcı?"),
            QStringList{QStringLiteral("MUTFAK"), QStringLiteral("BAR"), QStringLiteral("KASA"),
                        QStringLiteral("PASTANE")},
            TFMesajForm::cancelCaption(), &screen));
        dialogs.push_back(std::make_unique<TFKasiyerSifre>(
            ActionRights::dialogText(), ActionNames::describe(QStringLiteral("CEK TRANSFER")),
            &screen));
        dialogs.push_back(std::make_unique<TextEntryDialog>(
            QStringLiteral("Not"), QStringLiteral("Açıklama Giriniz"),
            TextEntryDialog::Keys::Keyboard, false, &screen));
        auto password = std::make_unique<TextEntryDialog>(
            QStringLiteral("Sistem Şifresini Giriniz"), OperationPasswords::firstUsePrompt(),
            TextEntryDialog::Keys::KeypadAndKeyboard, true, &screen);
        TextEntryDialog* letters = password.get();
        dialogs.push_back(std::move(password));
        dialogs.push_back(
            std::make_unique<TFDepartSec>(QStringList(30, QStringLiteral("RESTORAN")), 2, &screen));
        dialogs.push_back(std::make_unique<ExtrasDialog>(*f.terminal, &screen));
        auto invoice = std::make_unique<InvoiceDialog>(f.terminal->invoice(), &screen);
        InvoiceDialog* form = invoice.get();
        dialogs.push_back(std::move(invoice));
        // With "CEK KAPAT" allowed, StartPayment goes ahead without asking for a code, and the
        // payment dialogs can then be built on it.
        f.allowed.insert(QStringLiteral("CEK KAPAT"));
        QVERIFY(f.terminal->StartPayment());
        auto payment = std::make_unique<TFOdaNo>(f.sys(), *f.terminal, &screen);
        TFOdaNo* paying = payment.get();
        dialogs.push_back(std::move(payment));
        // The nine discounts are added before TFIndSec is built, so its tiles are measured with
        // them present.
        for (int i = 0; i < 9; ++i)
            f.exec(QStringLiteral("INSERT INTO INDTANIM (INDID,INDADI,INDORAN,POSIND) "
                                  "VALUES (?,?,10,1)"),
                   {i + 1, QStringLiteral("İNDİRİM %1").arg(i + 1)});
        dialogs.push_back(std::make_unique<TFIndSec>(f.sys(), f.terminal->payment(), &screen));
        dialogs.push_back(
            std::make_unique<RoomSearchDialog>(f.sys(), f.terminal->payment(), &screen));
        dialogs.push_back(std::make_unique<ui::TFPrgTarih>(f.sys(), &screen));
        dialogs.push_back(std::make_unique<ui::TFLogin>(f.sys(), &screen));
        auto database = std::make_unique<ui::TFDYSec>(f.sys(), &screen);
        ui::TFDYSec* choice = database.get();
        dialogs.push_back(std::move(database));

        // Checks that the dialog lies inside the screen and that untouchable() finds nothing to
        // report. The state text names the case in a failure message.
        const auto check = [&screen](TouchDialog* dialog, const QString& state) {
            QVERIFY2(screen.geometry().contains(dialog->geometry()),
                     qPrintable(dialog->windowTitle() + state));
            const QStringList missed = untouchable(dialog, screen.geometry());
            QVERIFY2(missed.isEmpty(), qPrintable(dialog->windowTitle() + state +
                                                  QStringLiteral(": ") + missed.join("; ")));
        };
        for (const auto& dialog : dialogs) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            check(dialog.get(), QString());
            // Dialogs that have a keyboard toggle are checked again after it is tapped.
            if (dialog->keyboardButton()) {
                touchTap(dialog->keyboardButton());
                check(dialog.get(), QStringLiteral(" with its keyboard toggled"));
            }
            // Each dialog is hidden before the next one is shown, so one is shown at a time.
            dialog->hide();
        }
        // The other halves: the password's letters, the server page.
        letters->show();
        touchTap(letters->switchButton());
        check(letters, QStringLiteral(" with letters"));
        choice->show();
        touchTap(choice->serverButton());
        check(choice, QStringLiteral(" on the server page"));
        form->show();
        // The invoice dialog uses nearly the full 604 of height.
        QVERIFY(form->height() >= 600);
        // The payment dialog's other pages: the tender and the details.
        paying->show();
        for (const TFOdaNo::Page page : {TFOdaNo::Page::Tender, TFOdaNo::Page::Details}) {
            touchTap(paying->pageButton(page));
            check(paying, QStringLiteral(" on the page ") + TFOdaNo::pageCaption(page));
        }
        // The events recorded by the fixture during this test are cleared before it ends.
        f.ui().clearEvents();
    }
};

QTEST_MAIN(TestTerminalDialogs)
#include "tst_terminaldialogs.moc"
