// kavro-test: gui
// kavro-test: db
// The terminal window driven by touches: a waiter logs in on the keypad,
// opens a table, taps a group and products, changes and returns lines and
// prints the interim check. What the database and the printers hold after
// it must be exactly what the same session played through kavro-cli leaves.

#include "bill/checkmodule.h"
#include "data/codepage.h"
#include "data/terminalstate.h"
#include "tables/waiterlogin.h"
#include "terminal/sessionfixture.h"
#include "terminal/terminalcontroller.h"
#include "ui/terminal/checklinesmodel.h"
#include "ui/terminal/checklinesview.h"
#include "ui/terminal/checkpagewidget.h"
#include "ui/terminal/grouppagewidget.h"
#include "ui/terminal/productpagewidget.h"
#include "ui/terminal/tablepagewidget.h"
#include "ui/terminal/tfmain.h"
#include "ui/terminal/tftslogin.h"
#include "ui/touch/tilegrid.h"
#include "ui/touch/touchtile.h"
#include "ui/windowfixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

// What a session leaves behind: the lines and totals of the table's checks
// and what each printer's spool folder received.
QStringList outcome(SessionFixture& f, const QString& table)
{
    QStringList out;
    const SqlResult lines = f.db().query(
        QStringLiteral("SELECT S.STOKID,S.ADET,S.BIRIMFIYAT,S.YAZ,S.SIP,S.ACIKLAMA,S.GARSONKODU "
                       "FROM ADSSATIR S JOIN ADISYON A ON A.FISCOUNTER=S.FISCOUNTER "
                       "WHERE A.MASANO=? ORDER BY S.COUNTER"),
        {table});
    for (int i = 0; i < lines.size(); ++i) {
        QStringList row;
        for (int c = 0; c < lines.columns().size(); ++c)
            row << lines.value(i, c).toString();
        out << QStringLiteral("line ") + row.join(QLatin1Char('|'));
    }
    const SqlResult checks =
        f.db().query(QStringLiteral("SELECT FISCOUNTER,ADISYONNO,STOPLAM,TOPLAM,YAZCOUNT,KISI "
                                    "FROM ADISYON WHERE MASANO=? ORDER BY FISCOUNTER"),
                     {table});
    for (int i = 0; i < checks.size(); ++i) {
        QStringList row;
        for (int c = 0; c < checks.columns().size(); ++c)
            row << checks.value(i, c).toString();
        out << QStringLiteral("check ") + row.join(QLatin1Char('|'));
    }
    QDir spool(f.system.home() + QStringLiteral("/Spool"));
    for (const QString& printer : spool.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        QDir dir(spool.filePath(printer));
        for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name)) {
            QFile in(file.filePath());
            if (!in.open(QIODevice::ReadOnly))
                continue;
            // A ticket carries the moment it was printed, which is the
            // computer's and not the session's.
            static const QRegularExpression time(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"));
            out << printer + QStringLiteral(": ") +
                       CodePage::cp857()
                           .decode(in.readAll())
                           .replace(time, QStringLiteral("ss:dd:sn"));
        }
    }
    return out;
}

} // namespace

class TestTFMain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void touchesLeaveWhatTheSameSessionScriptLeaves()
    {
        WindowFixture w;
        TFMain& window = *w.window;
        QVERIFY(window.loginInFront());
        QCOMPARE(window.windowTitle(), QStringLiteral("Norvane POS"));
        QCOMPARE(window.size(), QSize(470, 604));
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);

        // A wrong code keeps the login in front.
        w.typeOnKeypad(QStringLiteral("0000"));
        w.click(window.loginForm()->button(QStringLiteral("Login")));
        QVERIFY(window.loginInFront());

        // Mehmet works in the restaurant only: his code alone lets him in.
        w.typeOnKeypad(w.codes.value(QStringLiteral("03")));
        w.click(window.loginForm()->button(QStringLiteral("Login")));
        QVERIFY(!window.loginInFront());
        QCOMPARE(window.currentPage(), window.tablePage());
        QVERIFY(!window.menuBar()->isVisible()); // a waiter's rights word shows no menu

        w.tapTile(window.tablePage()->grid(), QStringLiteral("103"));
        QCOMPARE(window.currentPage(), window.groupPage());
        w.tapTile(window.groupPage()->grid(), QStringLiteral("10"));
        QCOMPARE(window.currentPage(), window.productPage());
        w.tapTile(window.productPage()->grid(), QStringLiteral("1001"));
        w.tapTile(window.productPage()->grid(), QStringLiteral("1002"));
        QCOMPARE(w.terminal->bill().lineCount(), 2);

        w.click(window.tab(TFMain::Page::Check));
        QCOMPARE(window.currentPage(), window.checkPage());
        QCOMPARE(window.checkPage()->lineGrid()->model()->rowCount(), 2);
        w.click(w.checkButton(QStringLiteral("+")));
        QCOMPARE(window.checkPage()->totalText(), w.terminal->bill()
                                                      .check()
                                                      .amount(QStringLiteral("TOPLAM"))
                                                      .toString(2)
                                                      .replace(QLatin1Char('.'), QLatin1Char(',')));
        // The label "Hesap" is no way round the rights word.
        w.click(window.checkPage()->accountLabel());
        QVERIFY(!window.menuBar()->isVisible());

        w.click(w.checkButton(QStringLiteral("Ara Hesap")));
        QCOMPARE(window.currentPage(), window.tablePage()); // the table is handed back
        QVERIFY(!w.checkButton(QStringLiteral("Ara Hesap"))->isEnabled());
        // Its tile was drawn again: the waiter below the number, in violet.
        TouchTile* tile = window.tablePage()->grid()->tileFor(QStringLiteral("103"));
        QCOMPARE(tile->text(), QStringLiteral("103\n 03"));
        QCOMPARE(tile->background(), QColor::fromString(TableTile::occupiedColour()));

        // A printed line goes back through the return: the waiter's group may
        // not, a supervisor's code lets it.
        w.tapTile(window.tablePage()->grid(), QStringLiteral("103"));
        w.click(window.tab(TFMain::Page::Check));
        w.tapLine(0);
        w.ui().queueAnswer(w.codes.value(QStringLiteral("01")));
        w.ui().queueAnswer(QStringLiteral("&İptal"));
        w.click(w.checkButton(QStringLiteral("Sil / İade")));
        QCOMPARE(w.ui().pendingAnswers(), 0);
        QCOMPARE(window.checkPage()->lineGrid()->model()->rowCount(), 3);
        w.click(w.checkButton(QStringLiteral("Ara Hesap")));

        // The same session through the command line, on a demo of its own.
        SessionFixture cli;
        const SessionRun r =
            cli.run(cli.login(QStringLiteral("03")) +
                    QStringLiteral("table 103\ngroup 10\nproduct 1001\nproduct 1002\npage adisyon\n"
                                   "increase\ninterim\ntable 103\npage adisyon\nline 1\nanswer ") +
                    cli.codes.value(QStringLiteral("01")) +
                    QStringLiteral("\nanswer &İptal\nreturn\ninterim\n"));
        QVERIFY2(r.status == 0, qPrintable(r.out + r.err));

        const QStringList touched = outcome(w, QStringLiteral("103"));
        const QStringList scripted = outcome(cli, QStringLiteral("103"));
        QVERIFY(touched.filter(QStringLiteral("line ")).size() == 3);
        QVERIFY(!touched.filter(QStringLiteral("KASA: ")).isEmpty());
        for (int i = 0; i < qMin(touched.size(), scripted.size()); ++i)
            QCOMPARE(touched[i], scripted[i]);
        QCOMPARE(touched.size(), scripted.size());
    }

    void theTableTabShowsWhatOtherTerminalsOpened()
    {
        WindowFixture w;
        TFMain& window = *w.window;
        w.typeOnKeypad(w.codes.value(QStringLiteral("03")));
        w.click(window.loginForm()->button(QStringLiteral("Login")));
        QCOMPARE(window.currentPage(), window.tablePage());
        QCOMPARE(window.tablePage()->grid()->tileFor(QStringLiteral("104"))->text(),
                 QStringLiteral("104"));
        // Another terminal opens table 104 meanwhile; "Masa" shows it.
        w.exec(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,GARSONKODU,KISI) "
                              "VALUES (90001,'01','104','05',2)"));
        w.click(window.tab(TFMain::Page::Tables));
        TouchTile* tile = window.tablePage()->grid()->tileFor(QStringLiteral("104"));
        QCOMPARE(tile->text(), QStringLiteral("104\n 05"));
        QCOMPARE(tile->background(), QColor::fromString(TableTile::occupiedColour()));
    }

    void menuBarFollowsTheRightsWord()
    {
        WindowFixture w;
        TFMain& window = *w.window;
        // Ahmet may work in every outlet: he picks one, then confirms. His
        // rights word "7" shows the menu and its "Sistem" part.
        w.typeOnKeypad(w.codes.value(QStringLiteral("01")));
        w.click(window.loginForm()->button(QStringLiteral("Login")));
        QVERIFY(window.loginInFront());
        w.ui().queueAnswer(QStringLiteral("Lobi Restoran"));
        w.click(window.loginForm()->button(QStringLiteral("Depart Seç")));
        w.click(window.loginForm()->button(QStringLiteral("&Tamam")));
        QVERIFY(!window.loginInFront());
        QVERIFY(window.menuBar()->isVisible());
        QAction* choice = window.menuAction(QStringLiteral("Departman Seç"));
        QVERIFY(choice && choice->isEnabled());
        // Only what can be opened by now is offered.
        QVERIFY(window.menuAction(QStringLiteral("XRaporu")));
        QVERIFY(window.menuAction(QStringLiteral("Eski X Raporları")));
        QVERIFY(!window.menuAction(QStringLiteral("Genel İşlem Raporu")));
        QVERIFY(window.menuAction(QStringLiteral("Programı Kapat")));

        // "Departman Seç" goes back to the login, which waits for "&Tamam".
        choice->trigger();
        QVERIFY(window.loginInFront());
        QVERIFY(!window.menuBar()->isVisible());
        QVERIFY(w.terminal->login().openedFromMenu());
    }

    void productWithExtrasOpensTheirDialog()
    {
        WindowFixture w;
        TFMain& window = *w.window;
        int opened = 0;
        window.setWindowOpener(QStringLiteral("Ek"), [&](QWidget*) { ++opened; });
        w.showExtrasOnTap();
        w.typeOnKeypad(w.codes.value(QStringLiteral("03")));
        w.click(window.loginForm()->button(QStringLiteral("Login")));
        w.tapTile(window.tablePage()->grid(), QStringLiteral("105"));
        w.tapTile(window.groupPage()->grid(), QStringLiteral("13"));
        w.tapTile(window.productPage()->grid(), QStringLiteral("1303")); // no extras
        QCOMPARE(opened, 0);
        w.tapTile(window.productPage()->grid(), QStringLiteral("1301"));
        QCOMPARE(opened, 1);
        // "Ek" on the check page opens it for the selected line.
        w.click(window.tab(TFMain::Page::Check));
        w.click(w.checkButton(QStringLiteral("Ek")));
        QCOMPARE(opened, 2);
    }

    void failuresNeverEscapeAndTheScreenStaysUsable()
    {
        WindowFixture w;
        TFMain& window = *w.window;
        window.setWindowOpener(QStringLiteral("Fatura"), [](QWidget*) {
            throw std::runtime_error("yazıcı sürücüsü yanıt vermedi");
        });
        w.typeOnKeypad(w.codes.value(QStringLiteral("03")));
        w.click(window.loginForm()->button(QStringLiteral("Login")));
        w.tapTile(window.tablePage()->grid(), QStringLiteral("104"));
        w.click(window.tab(TFMain::Page::Check));
        w.ui().clearEvents();
        w.click(w.checkButton(QStringLiteral("Fatura")));
        QVERIFY(w.ui().shownTexts().contains(QStringLiteral("yazıcı sürücüsü yanıt vermedi")));
        // Still at work: the table page comes back on its tab.
        w.click(window.tab(TFMain::Page::Tables));
        QCOMPARE(window.currentPage(), window.tablePage());
        QVERIFY(window.tablePage()->grid()->tileFor(QStringLiteral("104")));
    }
};

QTEST_MAIN(TestTFMain)
#include "tst_tfmain.moc"
