// kavro-test: db gui
// The dialogs that move a check, on the touch screen at the terminal's size:
// every target within reach of a finger on every page, and a transfer made
// by touches from the first tile to "&Onayla".
#include "support/touchscreen.h"
#include "terminal/terminalfixture.h"
#include "ui/terminal/tfcektransfer.h"
#include "ui/terminal/tfgarsonsec.h"
#include "ui/terminal/tfkisi.h"
#include "ui/terminal/tfmasagk.h"
#include "ui/terminal/tfmasaislem.h"
#include "ui/touch/numerickeypad.h"
#include "ui/touch/tilegrid.h"
#include "ui/touch/touchtile.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

// The tile of the grid that shows model row `row` on the grid's page.
TouchTile* tileOfRow(TileGrid* grid, int row)
{
    // Checks the dialogs that change a check's table, waiter and covers, each shown inside a 470 ×
    // 604 widget that stands for the terminal screen. One test moves a printed check by touches
    // from its tile to "&Onayla" and reads the stored check back; the other shows the table,
    // covers, waiter and combined dialogs and checks that each fits and that every target can be
    // touched. tileCaptioned looks up a model row by the first line of its caption, and tileOfRow
    // finds which cell of the grid is showing that row at the moment.
    for (int cell = 0; cell < grid->cellCount(); ++cell) {
        if (grid->rowAt(cell) == row)
            return grid->tileAt(cell);
    }
    // Null when the row is not on the grid's current page.
    return nullptr;
}

// A tile by the first line of its caption.
TouchTile* tileCaptioned(TileGrid* grid, const QString& caption)
{
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        const QString text = grid->model()->index(row, 0).data().toString();
        // Only the text before the first newline is compared, so a caption "3\n…" matches "3".
        if (text.section(u'\n', 0, 0) == caption)
            return tileOfRow(grid, row);
    }
    return nullptr;
}

} // namespace

class TestTransferDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void transferByTouches()
    {
        TerminalFixture f;
        f.allowed = {QStringLiteral("CEK TRANSFER")};
        QVERIFY(f.login());
        QVERIFY(f.terminal->TapTable(QStringLiteral("1")));
        QVERIFY(f.tap(QStringLiteral("101")));
        f.printLines();
        // The check's number finds its tile on the first page and its stored row at the end.
        const qint64 fis = f.bill().fisCounter();
        TransferDesk& desk = f.terminal->transfer();
        QVERIFY(desk.Start());
        QWidget screen;
        screen.setGeometry(100, 50, 470, 604);
        TFCekTransfer dialog(desk, &screen);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(screen.geometry().contains(dialog.geometry()));
        // Pages are shown from ConfirmPage down to CheckPage, so the walk ends on the first page,
        // where the touches begin; "&Onayla" may be visible only on the confirm page.
        for (int page = TFCekTransfer::ConfirmPage; page >= TFCekTransfer::CheckPage; --page) {
            dialog.showPage(page);
            QCOMPARE(dialog.button(QStringLiteral("&Onayla"))->isVisible(),
                     page == TFCekTransfer::ConfirmPage);
            KAVRO_VERIFY_TOUCHABLE(&dialog, screen.geometry());
        }
        // The current check is chosen on the first page; its tile turns on.
        touchTap(tileCaptioned(dialog.checkGrid(), QString::number(fis)));
        QCOMPARE(dialog.page(), int(TFCekTransfer::TablePage));
        touchTap(tileCaptioned(dialog.tableGrid(), QStringLiteral("3")));
        QCOMPARE(dialog.page(), int(TFCekTransfer::WaiterPage));
        touchTap(tileCaptioned(dialog.waiterGrid(), QStringLiteral("MEHMET")));
        QCOMPARE(dialog.page(), int(TFCekTransfer::ConfirmPage));
        QVERIFY(dialog.summaryLabel()->text().contains(QStringLiteral("Yeni Masa : 3")));
        // Two answers are queued before "&Onayla" is touched.
        f.ui().queueAnswer(QStringLiteral("ok"));
        f.ui().queueAnswer(QStringLiteral("ok"));
        touchTap(dialog.button(QStringLiteral("&Onayla")));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The stored check now has table 3 and MEHMET's waiter code, 08.
        QCOMPARE(f.checkValue(fis, QStringLiteral("MASANO")).toString(), QStringLiteral("3"));
        QCOMPARE(f.checkValue(fis, QStringLiteral("GARSONKODU")).toString(), QStringLiteral("08"));
    }

    void theOtherDialogsFitTheTerminal()
    {
        TerminalFixture f;
        // Thirty extra waiters, with codes 20 to 49, make the waiter list long enough to test that
        // it fits.
        for (int i = 0; i < 30; ++i)
            f.exec(QStringLiteral("INSERT INTO GARSON (GKODU,GADI,GGRUPID) VALUES (?,?,1)"),
                   {QStringLiteral("%1").arg(20 + i), QStringLiteral("GARSON %1").arg(i)});
        f.allowed = {QStringLiteral("CEK ACMA"), QStringLiteral("KISI-GARSON-MASA DEGISTIR")};
        QVERIFY(f.login());
        QVERIFY(f.terminal->TapTable(QStringLiteral("1")));
        QWidget screen;
        screen.setGeometry(100, 50, 470, 604);
        QVERIFY(f.terminal->tableDialog().Start());
        // The table dialog is opened with "2" already in its table field.
        TFMasaIslem tables(f.terminal->tableDialog(), QStringLiteral("2"), &screen);
        TFKisi covers(&screen);
        TFgarsonSec waiters(f.terminal->checkChanges().waiters(), &screen);
        QVERIFY(f.terminal->checkChanges().Start());
        TFMasaGK combined(f.terminal->checkChanges(), &screen);
        for (TouchDialog* d :
             std::initializer_list<TouchDialog*>{&tables, &covers, &waiters, &combined}) {
            d->show();
            QVERIFY(QTest::qWaitForWindowExposed(d));
            QVERIFY2(screen.geometry().contains(d->geometry()), qPrintable(d->windowTitle()));
            KAVRO_VERIFY_TOUCHABLE(d, screen.geometry());
        }
        // The combined dialog's other two pages are checked as well.
        for (int page : {TFMasaGK::WaitersPage, TFMasaGK::CoversPage}) {
            combined.showPage(page);
            KAVRO_VERIFY_TOUCHABLE(&combined, screen.geometry());
        }
        // "/" and the digits go into the field last touched.
        touchTap(tables.keypad()->key(QStringLiteral("/")));
        touchTap(tables.keypad()->key(QStringLiteral("1")));
        // The field began with "2", so "/" and "1" make "2/1".
        QCOMPARE(tables.tableField()->text(), QStringLiteral("2/1"));
    }
};

QTEST_MAIN(TestTransferDialog)
#include "tst_transferdialog.moc"
