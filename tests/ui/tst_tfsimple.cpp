// kavro-test: gui
// kavro-test: db
// The simple dialog frame (its result, Enter between fields, the rights
// applied on show, the caption capture) and the help window with its two
// files.
#include "data/configstore.h"
#include "data/norvanedb.h"
#include "data/programfolder.h"
#include "data/systemdatamodule.h"
#include "data/textcodec.h"
#include "support/testsystem.h"
#include "ui/common/helpfiles.h"
#include "ui/common/tfhelp.h"
#include "ui/common/tfsimple.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace kavro;
using namespace kavro::test;

// A dialog of the programme built on the frame, named as they are.
class TFIndSec : public TFSimple
{
    Q_OBJECT

public:
    // Passes "İndirim Tanımları" to the frame as the caption. The tests expect this same text in
    // the header and use it as the FORM value of the rights row, so all three must stay equal. The
    // widgets go into content(). Only first and second are registered as data-aware, and the
    // rights test checks that the label stays enabled either way.
    TFIndSec(TFSDM& sys, QWidget* parent = nullptr)
        : TFSimple(sys, QStringLiteral("İndirim Tanımları"), parent)
    {
        auto* layout = new QVBoxLayout(content());
        first = new QLineEdit(content());
        second = new QLineEdit(content());
        grid = new QTableView(content());
        // The 2×2 model is parented to the grid so it is deleted with the view, and it gives the
        // Enter test a table with real cells to hold focus.
        grid->setModel(new QStandardItemModel(2, 2, grid));
        // DoubleClicked is the trigger the rights test expects back after a grant, so changing it
        // here changes that expectation too.
        grid->setEditTriggers(QAbstractItemView::DoubleClicked);
        label = new QLabel(QStringLiteral("Oran"), content());
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(second),
                           static_cast<QWidget*>(grid), static_cast<QWidget*>(label)})
            layout->addWidget(w);
        setDataAware(first);
        setDataAware(second);
    }

    // Public so the tests can reach each widget directly; the constructor always sets all four.
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;
    QTableView* grid = nullptr;
    QLabel* label = nullptr;
};

namespace {

// Truncate makes a second write replace the earlier bytes instead of appending. A failed open
// records a test failure through QVERIFY and leaves this helper.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A file that cannot be opened reads as an empty array. For a missing caption list this gives a
// count of zero, so the test fails on the compare rather than here.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Focus and key tests need the window active, or key events and focus changes are not delivered as
// a user would see them. The wait fails the test if activation never arrives.
void showActive(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
}

} // namespace

class TestTFSimple : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A click on either button ends the dialog, so it is opened a second time before the cancel
    // click. Each compare reads the result left by the click just before it.
    void buttonsGiveTheResult()
    {
        TestSystem t;
        TFIndSec dialog(t.sys());
        QCOMPARE(dialog.postButton()->text(), QStringLiteral("&Kaydet"));
        QCOMPARE(dialog.cancelButton()->text(), QStringLiteral("&Vazgeç"));
        dialog.open();
        QCOMPARE(dialog.header()->text(), QStringLiteral("İndirim Tanımları"));
        QTest::mouseClick(dialog.postButton(), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        dialog.open();
        QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // Return and keypad Enter (Qt::KeypadModifier) must both move to the next field. On the table
    // view, Enter stays with the grid. The final result of 0 shows that none of the three key
    // presses accepted or rejected the dialog.
    void enterWalksTheFieldsButNotTheGrid()
    {
        TestSystem t;
        TFIndSec dialog(t.sys());
        showActive(&dialog);
        dialog.first->setFocus();
        QTest::keyClick(dialog.first, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), dialog.second);
        QTest::keyClick(dialog.second, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(QApplication::focusWidget(), dialog.grid);
        QTest::keyClick(dialog.grid, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), dialog.grid);
        // Enter never closed the dialog.
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), 0);
    }

    // Columns: dialogSwitch is written under "Sipmle Formlar"/"Yetkilendirme", security sets the
    // rights system on or off, level is the user level, ekle is the EKLE value of the rights row,
    // and save is the expected enabled state. With switch "0" or security off, everything is
    // enabled. With a row, EKLE 0 refuses even at level 7 and -1 grants. Without a row, level 0
    // refuses and level 1 grants.
    void rightsAppliedOnShow_data()
    {
        QTest::addColumn<QString>("dialogSwitch");
        QTest::addColumn<bool>("security");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("ekle"); // -2: no rights row for the dialog
        QTest::addColumn<bool>("save");
        QTest::newRow("switch off") << "0" << true << 0 << 0 << true;
        QTest::newRow("rights system off") << "1" << false << 0 << 0 << true;
        QTest::newRow("row refuses at level 7") << "1" << true << 7 << 0 << false;
        QTest::newRow("row grants as -1") << "1" << true << 0 << -1 << true;
        QTest::newRow("no row, level 0") << "1" << true << 0 << -2 << false;
        QTest::newRow("no row, level 1") << "1" << true << 1 << -2 << true;
    }
    void rightsAppliedOnShow()
    {
        QFETCH(QString, dialogSwitch);
        QFETCH(bool, security);
        QFETCH(int, level);
        QFETCH(int, ekle);
        QFETCH(bool, save);
        TestSystem t;
        TFSDM& sys = t.sys();
        // "0" turns the check off for the "switch off" row whatever the user level or rights rows
        // say.
        sys.config().WriteConfig(QStringLiteral("Sipmle Formlar"), QStringLiteral("Yetkilendirme"),
                                 dialogSwitch);
        sys.options().securityActive = security;
        // The group "GARSON" is the KODU of the inserted row and the dialog caption is its FORM,
        // so the row applies to this user and this dialog.
        sys.session().userGroup = QStringLiteral("GARSON");
        sys.session().userLevel = level;
        // ekle == -2 leaves USERD without a row, so the outcome rests on the user level alone.
        if (ekle != -2)
            sys.DB().execute(
                QStringLiteral("INSERT INTO USERD (KODU,FORM,LISTE,EKLE) VALUES (?,?,1,?)"),
                {QStringLiteral("GARSON"), QStringLiteral("İndirim Tanımları"), ekle});

        TFIndSec dialog(sys);
        // The rights are applied when the dialog is shown, so every check comes after show().
        dialog.show();
        QCOMPARE(dialog.postButton()->isEnabled(), save);
        QCOMPARE(dialog.first->isEnabled(), save);
        QCOMPARE(dialog.second->isEnabled(), save);
        // The grid is made read-only by clearing its edit triggers, not by disabling it.
        QCOMPARE(dialog.grid->editTriggers() == QAbstractItemView::NoEditTriggers, !save);
        // The cancel button and the label are not data fields and stay enabled in every row.
        QVERIFY(dialog.cancelButton()->isEnabled());
        QVERIFY(dialog.label->isEnabled()); // not a data field
        // Only the refusing rows go on to check that a later show lifts the refusal.
        if (save)
            return;
        // Granted meanwhile, or the switch turned off: the next show frees
        // the fields and gives the grid its own editing back.
        for (const auto& grant : {std::function<void()>([&] {
                                      // First grant: with no rights row, level 1 grants, as in the
                                      // "no row, level 1" row.
                                      sys.DB().execute(QStringLiteral("DELETE FROM USERD"));
                                      sys.session().userLevel = 1;
                                  }),
                                  std::function<void()>([&] {
                                      // Second grant: switching the check off enables everything
                                      // whatever the rows and level.
                                      sys.config().WriteConfig(QStringLiteral("Sipmle Formlar"),
                                                               QStringLiteral("Yetkilendirme"),
                                                               QStringLiteral("0"));
                                  })}) {
            // Each round first restores a refusing state. In round one, level 0 with switch "1"
            // refuses whether the EKLE 0 row is there or no row exists. In round two the rows were
            // deleted in round one, so "no row, level 0" refuses. The grant is then seen to act on
            // the same dialog object.
            dialog.hide();
            sys.session().userLevel = 0;
            sys.config().WriteConfig(QStringLiteral("Sipmle Formlar"),
                                     QStringLiteral("Yetkilendirme"), QStringLiteral("1"));
            dialog.show();
            QVERIFY(!dialog.postButton()->isEnabled());
            dialog.hide();
            grant();
            dialog.show();
            QVERIFY(dialog.postButton()->isEnabled());
            QVERIFY(dialog.first->isEnabled());
            // The grid gets back DoubleClicked, the trigger set in the constructor, rather than
            // some fixed value.
            QCOMPARE(dialog.grid->editTriggers(),
                     QAbstractItemView::EditTriggers(QAbstractItemView::DoubleClicked));
        }
    }

    // "Form Adı Kaydet Modu" set to "2" turns caption capture on. The dialog is shown twice, yet
    // Users.Cfg must hold its caption once.
    void captionCapturedOnce()
    {
        TestSystem t;
        // Any value but "0" captures.
        t.sys().config().WriteConfig(QStringLiteral("Sistem"),
                                     QStringLiteral("Form Adı Kaydet Modu"), QStringLiteral("2"));
        const QString list = t.sys().folder().path(QStringLiteral("Users.Cfg"));
        // The list must not exist beforehand, so any caption counted was written by this test.
        QVERIFY(!QFile::exists(list));
        TFIndSec dialog(t.sys());
        dialog.show();
        dialog.hide();
        dialog.show();
        const QString text = QString::fromUtf8(readFile(list));
        QCOMPARE(text.count(QStringLiteral("İndirim Tanımları")), 1);
    }

    // dialogName() gives "FIndSec" here. After setObjectName("FBaska"), openHelp() reads other
    // files, so the help files follow the object name. The Help folder is made only after the
    // dialog is shown, which shows the files are read at click time.
    void helpButtonOpensTheDialogsFiles()
    {
        TestSystem t;
        const QString folder = t.home() + QStringLiteral("/Help");
        QVERIFY(!QDir(folder).exists());
        TFIndSec dialog(t.sys());
        QCOMPARE(dialog.dialogName(), QStringLiteral("FIndSec"));
        showActive(&dialog);
        QDir().mkpath(folder);
        // The manual file is named after the dialog, and the notes file adds "Ek" to that name.
        writeFile(folder + QStringLiteral("/FIndSec"), "Indirim secimi nasil yapilir.");
        writeFile(folder + QStringLiteral("/FIndSecEk"), "Benim notum");
        QTest::mouseClick(dialog.helpButton(), Qt::LeftButton);
        // shared() returns the one help window used for this dialog. The later compare shows the
        // same window is reused after a rename, not a new one.
        TFHelp* help = TFHelp::shared(t.sys(), &dialog);
        QVERIFY(help->isVisible());
        QVERIFY(!help->isModal());
        QCOMPARE(help->fileLabel()->text(), QStringLiteral("FIndSec"));
        QCOMPARE(help->manualText()->toPlainText(),
                 QStringLiteral("Indirim secimi nasil yapilir."));
        QCOMPARE(help->notesText()->toPlainText(), QStringLiteral("Benim notum"));
        // A dialog of another name gets its own.
        dialog.setObjectName(QStringLiteral("FBaska"));
        dialog.openHelp();
        QCOMPARE(TFHelp::shared(t.sys(), &dialog), help);
        // No "FBaska" file exists, so the reused window's manual page must be emptied, not left
        // showing the earlier text.
        QCOMPARE(help->manualText()->toPlainText(), QString());
    }
};

// The help window on its own.
class TestTFHelp : public QObject
{
    Q_OBJECT

private:
    // init() builds a fresh system and help window for each test. cleanup() destroys the help
    // window before the system it was built from.
    std::unique_ptr<TestSystem> t;
    std::unique_ptr<TFHelp> help;
    QString manual;
    QString notes;

private Q_SLOTS:
    void init()
    {
        t = std::make_unique<TestSystem>();
        help = std::make_unique<TFHelp>(t->sys());
        // Same naming as the frame uses: Help/FIndSec for the manual and Help/FIndSecEk for the
        // notes.
        manual = t->home() + QStringLiteral("/Help/FIndSec");
        notes = manual + QStringLiteral("Ek");
    }
    void cleanup()
    {
        help.reset();
        t.reset();
    }

    // The first showFor runs with no Help folder and must create it, leaving both pages empty. The
    // files are then written and page 1 is selected. The second showFor must read them again and
    // go back to page 0. The manual is markup shown as rich text ("<b>Kalın</b> başlık" reads as
    // "Kalın başlık"), and the Windows-1254 notes decode correctly. The manual stays read-only
    // until the writable action is triggered.
    void loadsBothFilesReadOnlyManual()
    {
        QVERIFY(help->showFor(QStringLiteral("FIndSec")));
        QVERIFY(QDir(t->home() + QStringLiteral("/Help")).exists()); // made when missing
        QCOMPARE(help->manualText()->toPlainText(), QString());
        writeFile(manual, "<b>Kalın</b> başlık");
        writeFile(notes, TextCodec::encode(QStringLiteral("Şişli şubesi için"),
                                           TextEncoding::Windows1254));
        help->pages()->setCurrentIndex(1);
        QVERIFY(help->showFor(QStringLiteral("FIndSec"))); // read again at every show
        QCOMPARE(help->pages()->currentIndex(), 0);
        QCOMPARE(help->manualText()->toPlainText(), QStringLiteral("Kalın başlık"));
        QCOMPARE(help->notesText()->toPlainText(), QStringLiteral("Şişli şubesi için"));
        QVERIFY(help->manualText()->isReadOnly());
        QVERIFY(!help->notesText()->isReadOnly());
        help->writableAction()->trigger();
        QVERIFY(!help->manualText()->isReadOnly());
    }

    // Each queued answer is used by the next question. "no" leaves the manual unwritten. "yes"
    // writes the manual as UTF-8 and the notes in Windows-1254, the code page of the notes file
    // that was read.
    void saveAsksThenWritesBoth()
    {
        QDir().mkpath(t->home() + QStringLiteral("/Help"));
        writeFile(notes,
                  TextCodec::encode(QStringLiteral("eski not: şube"), TextEncoding::Windows1254));
        QVERIFY(help->showFor(QStringLiteral("FIndSec")));
        help->makeWritable();
        help->manualText()->setPlainText(QStringLiteral("Yeni kılavuz"));
        help->notesText()->setPlainText(QStringLiteral("Yeni not: ğüş"));
        t->ui().queueAnswer(QStringLiteral("no"));
        help->saveAction()->trigger();
        QVERIFY(!QFile::exists(manual));
        t->ui().queueAnswer(QStringLiteral("yes"));
        help->saveAction()->trigger();
        QVERIFY(t->ui().shownTexts().contains(
            QStringLiteral("Değişiklikler Kaydedilecektir; Emin misiniz ?")));
        QCOMPARE(QString::fromUtf8(readFile(manual)), QStringLiteral("Yeni kılavuz"));
        // The notes keep the code page they were written in.
        QCOMPARE(readFile(notes),
                 TextCodec::encode(QStringLiteral("Yeni not: ğüş"), TextEncoding::Windows1254));
    }

    // Close asks only because the notes were typed into. "no" keeps the window open and writes
    // nothing. "yes" writes the notes and hides the window. No answers are left pending, so each
    // close click asked exactly once.
    void closeAsksAboutChangedNotes()
    {
        QVERIFY(help->showFor(QStringLiteral("FIndSec")));
        help->notesText()->insertPlainText(QStringLiteral("not")); // typed: changed
        t->ui().queueAnswer(QStringLiteral("no"));
        QTest::mouseClick(help->closeButton(), Qt::LeftButton);
        QVERIFY(help->isVisible()); // declined: stays, nothing written
        QVERIFY(!QFile::exists(notes));
        t->ui().queueAnswer(QStringLiteral("yes"));
        QTest::mouseClick(help->closeButton(), Qt::LeftButton);
        QVERIFY(!help->isVisible());
        QCOMPARE(QString::fromUtf8(readFile(notes)), QStringLiteral("not"));
        QCOMPARE(t->ui().pendingAnswers(), 0);
    }

    // With unchanged notes no question is shown, yet close still creates the notes file. The
    // manual is never written on close.
    void closeWithUnchangedNotesStillWrites()
    {
        QVERIFY(help->showFor(QStringLiteral("FIndSec")));
        t->ui().clearEvents();
        QTest::mouseClick(help->closeButton(), Qt::LeftButton);
        QVERIFY(t->ui().shownTexts().isEmpty()); // no question
        QVERIFY(!help->isVisible());
        QVERIFY(QFile::exists(notes));
        QVERIFY(!QFile::exists(manual));
    }

    // Escape hides the window without asking and without writing, even with changed notes.
    void escapeClosesWithoutSaving()
    {
        QVERIFY(help->showFor(QStringLiteral("FIndSec")));
        help->notesText()->setPlainText(QStringLiteral("kaybolur"));
        QTest::keyClick(help.get(), Qt::Key_Escape);
        QVERIFY(!help->isVisible());
        QVERIFY(!QFile::exists(notes));
    }

    // Each name would either leave the Help folder or is not usable as a file name: a parent step,
    // bare "..", either slash, an absolute path, a drive prefix, an empty name, or an embedded
    // NUL.
    void namesThatLeaveTheFolderAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << "../Database.Ini";
        QTest::newRow("dots") << "..";
        QTest::newRow("slash") << "Tsr/ADISYON.RPF";
        QTest::newRow("backslash") << "Tsr\\ADISYON.RPF";
        QTest::newRow("absolute") << "/etc/passwd";
        QTest::newRow("drive") << "C:boot.ini";
        QTest::newRow("empty") << "";
        QTest::newRow("nul") << QStringLiteral("FIndSec") + QChar(0) + QStringLiteral("x");
    }
    // A refused name is checked at both levels. HelpFiles reports invalid, gives no manual path
    // and writes no notes. showFor returns false, stays hidden and shows a message containing
    // "geçersiz".
    void namesThatLeaveTheFolderAreRefused()
    {
        QFETCH(QString, name);
        HelpFiles files(t->sys().folder(), name);
        QVERIFY(!files.valid());
        QCOMPARE(files.manualPath(), QString());
        QVERIFY(!files.writeNotes(QStringLiteral("x")));
        QVERIFY(!help->showFor(name));
        QVERIFY(!help->isVisible());
        QVERIFY(t->ui().shownTexts().join(u'\n').contains(QStringLiteral("geçersiz")));
    }
};

// Both test objects run under one QApplication. qExec returns nonzero on failure, so OR-ing the
// two gives a nonzero exit if either fails. Each object is destroyed before the next one runs.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    int status = 0;
    {
        TestTFSimple simple;
        status |= QTest::qExec(&simple, argc, argv);
    }
    {
        TestTFHelp help;
        status |= QTest::qExec(&help, argc, argv);
    }
    return status;
}

#include "tst_tfsimple.moc"
