// kavro-test: db gui
// The split dialog worked by a finger over the real split desk: lines
// tapped across and back, the arrows, "&Böl" and "&Vazgeç", each ending in
// what the database holds; and every target within reach.
#include "bill/checkmodule.h"
#include "data/norvanedb.h"
#include "support/touchscreen.h"
#include "terminal/terminalfixture.h"
#include "ui/terminal/tfadisyonbol.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTableWidget>

using namespace kavro;
using namespace kavro::test;

namespace {

struct SplitScreen
{
    TerminalFixture f;
    QWidget screen;
    std::unique_ptr<TFAdisyonBol> dialog;
    qint64 fis = 0;

    // Three soups and a kebab on table 1, printed; the dialog over the
    // terminal.
    void open()
    {
        f.allowed << QStringLiteral("CEK BOL");
        QVERIFY(f.login());
        QVERIFY(f.terminal->TapTable(QStringLiteral("1")));
        QVERIFY(f.tap(QStringLiteral("101"), 3));
        QVERIFY(f.tap(QStringLiteral("301")));
        f.printLines();
        fis = f.bill().fisCounter();
        screen.setGeometry(100, 50, 470, 604);
        screen.show();
        QVERIFY(f.terminal->split().Start());
        dialog = std::make_unique<TFAdisyonBol>(f.sys(), *f.terminal, &screen);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        KAVRO_VERIFY_TOUCHABLE(dialog.get(), screen.geometry());
        QVERIFY2(dialog->sizeHint().height() <= TouchDialog::TerminalHeight,
                 qPrintable(QString::number(dialog->sizeHint().height())));
    }

    void tap(const QString& caption)
    {
        QAbstractButton* b = dialog->button(caption);
        QVERIFY2(b && b->isEnabled() && b->isVisible(), qPrintable(caption));
        QCoreApplication::sendPostedEvents();
        touchTap(b);
    }
    void tapRow(QTableWidget* list, int row)
    {
        QCoreApplication::sendPostedEvents();
        touchRow(list, row);
    }

    // A list as "name quantity amount" rows.
    static QStringList shown(const QTableWidget* list)
    {
        QStringList out;
        for (int r = 0; r < list->rowCount(); ++r)
            out << list->item(r, 0)->text() + QLatin1Char(' ') + list->item(r, 1)->text() +
                       QLatin1Char(' ') + list->item(r, 2)->text();
        return out;
    }
};

} // namespace

class TestSplitDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void movesByTouchesAndLeavingPutsThemBack()
    {
        SplitScreen s;
        s.open();
        QCOMPARE(s.dialog->windowTitle(), TFAdisyonBol::caption());
        QVERIFY(!s.dialog->button(TFAdisyonBol::splitCaption())->isEnabled());

        // A tap on the soups moves one; the arrow takes the rest.
        s.tapRow(s.dialog->oldLines(), 0);
        QCOMPARE(SplitScreen::shown(s.dialog->newLines()), QStringList({"Mercimek 1 10,00"}));
        s.tap(TFAdisyonBol::wholeDown());
        QCOMPARE(SplitScreen::shown(s.dialog->oldLines()), QStringList({"Kebap 1 50,00"}));
        QCOMPARE(SplitScreen::shown(s.dialog->newLines()), QStringList({"Mercimek 3 30,00"}));
        QCOMPARE(s.dialog->newTotal()->text(), QStringLiteral("Yeni Çek Toplamı : 30,00"));
        QCOMPARE(s.dialog->oldTotal()->text(), QStringLiteral("Çek Toplamı : 50,00"));
        // One back by a tap on the new check's line, one by the arrow.
        s.tapRow(s.dialog->newLines(), 0);
        s.tap(TFAdisyonBol::unitUp());
        QCOMPARE(SplitScreen::shown(s.dialog->newLines()), QStringList({"Mercimek 1 10,00"}));
        KAVRO_VERIFY_TOUCHABLE(s.dialog.get(), s.screen.geometry());

        // "&Vazgeç" asks, then everything is back and the dialog closes.
        s.f.ui().queueAnswer(QStringLiteral("ok"));
        s.tap(TFAdisyonBol::cancelCaption());
        QVERIFY(!s.dialog->isVisible());
        QCOMPARE(s.f.lineRows(s.fis), QStringList({"1 3 10.00 YAZ", "5 1 50.00 YAZ"}));
        QCOMPARE(s.f.db()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE MASANO='1/1'"))
                     .toInt(),
                 0);
    }

    void splitWithoutPaymentGoesOnWithTheNextCheck()
    {
        SplitScreen s;
        s.open();
        s.dialog->oldLines()->setCurrentCell(1, 0);
        s.tap(TFAdisyonBol::wholeDown());
        QCOMPARE(SplitScreen::shown(s.dialog->newLines()), QStringList({"Kebap 1 50,00"}));
        s.f.ui().queueAnswer(QStringLiteral("ok"));     // the printer
        s.f.ui().queueAnswer(QStringLiteral("cancel")); // no payment: printed only
        s.tap(TFAdisyonBol::splitCaption());
        QVERIFY(s.dialog->isVisible());
        QCOMPARE(SplitScreen::shown(s.dialog->newLines()), QStringList());
        QCOMPARE(SplitScreen::shown(s.dialog->oldLines()), QStringList({"Mercimek 3 30,00"}));
        QCOMPARE(s.f.terminal->split().splitNumber(), 2);
        QCOMPARE(s.f.db()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE MASANO='1/1'"))
                     .toInt(),
                 1);
        // After a completed split "&Vazgeç" just closes; the rest stays on
        // the old check, which stays in front of the waiter.
        s.tap(TFAdisyonBol::cancelCaption());
        QVERIFY(!s.dialog->isVisible());
        QCOMPARE(s.f.bill().fisCounter(), s.fis);
        QCOMPARE(s.f.lineRows(s.fis), QStringList({"1 3 10.00 YAZ"}));
    }
};

QTEST_MAIN(TestSplitDialog)
#include "tst_splitdialog.moc"
