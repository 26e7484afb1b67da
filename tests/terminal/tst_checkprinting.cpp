// kavro-test: db
// Order tickets and check printing on the demo outlet: tickets in the spool
// folders of the preparation places, lines held by a ticket that waits for
// its printer, a failing printer that comes back, the interim check, the
// final check and the invoice.
#include "bill/checkmodule.h"
#include "bill/orderdispatch.h"
#include "data/codepage.h"
#include "data/configstore.h"
#include "data/terminalstate.h"
#include "printing/designedoutput.h"
#include "printing/printersettings.h"
#include "printing/printqueue.h"
#include "sessionfixture.h"
#include "terminal/terminalcontroller.h"

#include <QDir>
#include <QRegularExpression>
#include <QTcpServer>

using namespace kavro;
using namespace kavro::test;

namespace {

// The demo outlet with a terminal in its restaurant ("01"), driven in
// process: printers are spool folders below the programme folder.
struct PrintingFixture : SessionFixture
{
    TerminalState state;
    std::unique_ptr<TerminalController> terminal;

    PrintingFixture()
    {
        state.clock = [] { return QDateTime(QDate(2024, 5, 15), QTime(18, 0)); };
        terminal = std::make_unique<TerminalController>(sys(), state);
        // Every action right is granted, so no prompt for rights can stop a test in this file.
        terminal->setActionRightCheck([](const QString&) { return true; });
        if (!terminal->Start())
            qFatal("the terminal did not start");
        // The department and waiter are set after Start and before EnterDepartment. A failure of
        // either aborts the whole test binary through qFatal, not just the current test.
        state.departmentCode = QStringLiteral("01");
        state.departmentName = QStringLiteral("Lobi Restoran");
        state.waiterCode = state.cashierCode = QStringLiteral("03");
        state.waiterGroup = QStringLiteral("2");
        if (!terminal->EnterDepartment())
            qFatal("no department");
    }

    // Answers queued here are used by the terminal's prompts in the order they come. The events it
    // records are what shown() and printed() read.
    ScriptedInteraction& ui() { return system.ui(); }
    TFDM& bill() { return terminal->bill(); }
    void setConfig(const QString& section, const QString& key, const QString& value)
    {
        sys().config().WriteConfig(section, key, value);
    }

    // A table with products tapped on it, by product code.
    void order(const QString& table, const QStringList& products)
    {
        // A product whose group is not showing is reached by tapping the group that holds it
        // first. A failing QVERIFY here returns from this helper only, so the calling test goes on
        // with a partial order.
        QVERIFY(terminal->TapTable(table));
        for (const QString& code : products) {
            ProductMenu& menu = terminal->productMenu();
            if (!menu.findProduct(code))
                QVERIFY(terminal->TapGroup(menu.groupHolding(code)));
            QVERIFY(terminal->TapProduct(code));
        }
    }

    // The tickets a spool folder holds, oldest first, as text.
    QStringList spool(const QString& printer)
    {
        // Each printer's spool is a folder under Spool in the programme folder. switchOn points a
        // printer back at the same place as "dir:Spool/" plus its name.
        QDir dir(system.home() + QStringLiteral("/Spool/") + printer);
        QStringList out;
        // Files are read in file-name order and decoded from code page 857. A file that cannot be
        // opened is skipped, so the list can be shorter than the folder.
        for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name)) {
            QFile f(file.filePath());
            if (f.open(QIODevice::ReadOnly))
                out << CodePage::cp857().decode(f.readAll());
        }
        return out;
    }

    // Any single-value query, read as an int. A NULL or a missing row gives 0 through
    // QVariant::toInt.
    int count(const QString& sql, const QVariantList& params = {})
    {
        return db().scalar(sql, params).toInt();
    }
    // Lines of the check whose SIP is 0, which these tests read as not yet sent to a preparation
    // place.
    int unsent(qint64 fis)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? AND SIP=0"),
                     {fis});
    }
    // Lines of the check whose YAZ is 0, which these tests read as not yet printed on a check.
    int unprinted(qint64 fis)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? AND YAZ=0"),
                     {fis});
    }
    // What the kitchen's tickets add up to, product by product.
    QMap<QString, double> kitchenReceived(const QString& printer)
    {
        // Matches a ticket line made of leading whitespace, a signed quantity with a comma and one
        // decimal, one space and the product name, with trailing spaces dropped. For example, "
        // 3,0 Mercimek" gives 3.0 for "Mercimek" and "  -1,0 Ezogelin" gives -1.0.
        static const QRegularExpression item(QStringLiteral("^\\s+(-?\\d+,\\d)\\s(\\S.*?)\\s*$"));
        QMap<QString, double> out;
        // Quantities are summed over every ticket in the folder, so a negative line on a later
        // ticket cancels an earlier one: 1,0 and -1,0 of one product give 0.
        for (const QString& ticket : spool(printer)) {
            for (const QString& line : ticket.split(QStringLiteral("\r\n"))) {
                const QRegularExpressionMatch m = item.match(line);
                if (m.hasMatch())
                    out[m.captured(2)] += m.captured(1).replace(u',', u'.').toDouble();
            }
        }
        return out;
    }
    // What the check holds of the products of a place, product by product.
    QMap<QString, double> checkHolds(qint64 fis, int place)
    {
        // Sums ADET per product name over the check's lines whose product has HYERI equal to
        // place. It is keyed by name, like kitchenReceived, so the two maps compare directly.
        QMap<QString, double> out;
        db().forEachRow(QStringLiteral("SELECT S.ADI,SUM(A.ADET) FROM ADSSATIR A JOIN STOK S ON "
                                       "S.STOKID=A.STOKID WHERE A.FISCOUNTER=? AND S.HYERI=? "
                                       "GROUP BY S.ADI"),
                        {fis, place},
                        [&out](const QVariantList& r) { out[r[0].toString()] = r[1].toDouble(); });
        return out;
    }
    // A printer that refuses every connection.
    void switchOff(const QString& printer)
    {
        // A free local port is bound and released at once, so nothing listens there and a
        // connection to it is refused. The printer is then pointed at that port.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        PrinterSettings(sys()).writePrinter(printer,
                                            QStringLiteral("tcp://127.0.0.1:%1").arg(port));
    }
    void switchOn(const QString& printer)
    {
        // Points the printer back at its spool folder, the form that spool() reads.
        PrinterSettings(sys()).writePrinter(printer, QStringLiteral("dir:Spool/") + printer);
    }
    // An exact match against every text the scripted interface has shown since the fixture was
    // made.
    bool shown(const QString& text) { return ui().shownTexts().contains(text); }
    // The index of the first bill line whose stock id is that of the product code, or -1 when no
    // line has it.
    int lineOf(const QString& code)
    {
        // A code missing from STOK gives a stock id of 0 through toLongLong, and so normally no
        // match.
        const qint64 stokId =
            db().scalar(QStringLiteral("SELECT STOKID FROM STOK WHERE KODU=?"), {code})
                .toLongLong();
        for (int i = 0; i < bill().lineCount(); ++i) {
            if (bill().lines().at(i).stokId == stokId)
                return i;
        }
        return -1;
    }

    QStringList printed()
    {
        QStringList out;
        // Each print event as "PRINTER DOCUMENT", for example "MUTFAK SIPARIS.RPF", in the order
        // the events happened.
        for (const ScriptedInteraction::Event& e : ui().events()) {
            if (e.kind == QLatin1String("print"))
                out << e.printer + QLatin1Char(' ') + e.document;
        }
        return out;
    }
};

} // namespace

class TestCheckPrinting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ticketsGoToTheirPlaces()
    {
        PrintingFixture f;
        // Soup and a dessert for the kitchen and the pastry, an ayran for the bar.
        f.order(QStringLiteral("101"),
                {QStringLiteral("1001"), QStringLiteral("1001"), QStringLiteral("1501")});
        // Read after the taps, when the check exists, so that the later SQL counts are tied to
        // this check.
        const qint64 fis = f.bill().fisCounter();
        QVERIFY(f.terminal->SendOrders());
        // Two taps of one code and one of another give one ticket for each place that has lines,
        // and none for BAR.
        QCOMPARE(f.spool(QStringLiteral("MUTFAK")).size(), 1);
        QCOMPARE(f.spool(QStringLiteral("PASTANE")).size(), 1);
        QCOMPARE(f.spool(QStringLiteral("BAR")).size(), 0);
        const QString kitchen = f.spool(QStringLiteral("MUTFAK")).first();
        QVERIFY(kitchen.contains(QStringLiteral("SİPARİŞ FİŞİ")));
        QVERIFY(kitchen.contains(QStringLiteral("101")));
        // The kitchen ticket carries only the kitchen's lines, not the other place's product.
        QVERIFY(!kitchen.contains(QStringLiteral("Baklava")));
        QCOMPARE(f.unsent(fis), 0);
        // One notice names every printer of the dispatch with its portions.
        const QString both = OrderDispatch::sentText(1, 1, QStringLiteral("MUTFAK")) + u'\n' +
                             OrderDispatch::sentText(3, 1, QStringLiteral("PASTANE"));
        // A count of exactly 1 asserts that both printers appear together in a single notice
        // rather than in one notice per printer.
        QCOMPARE(f.ui().shownTexts().count(both), 1);

        // Nothing new: nothing printed the second time.
        QVERIFY(f.terminal->SendOrders());
        QCOMPARE(f.spool(QStringLiteral("MUTFAK")).size(), 1);

        // A product of no place is marked at the first dispatch.
        f.exec(QStringLiteral("UPDATE STOK SET HYERI=5 WHERE KODU='1002'"));
        f.order(QStringLiteral("101"), {QStringLiteral("1002")});
        QVERIFY(f.terminal->SendOrders());
        // The line is marked sent without any ticket: the kitchen folder still holds one file, and
        // no line of the check stays unsent.
        QCOMPARE(f.spool(QStringLiteral("MUTFAK")).size(), 1);
        QCOMPARE(f.unsent(fis), 0);
    }

    void dispatchOffAndPlacesWithoutPrinter()
    {
        PrintingFixture f;
        // With this option at "0" the dispatch still succeeds but writes nothing, and both lines
        // stay unsent.
        f.setConfig(QStringLiteral("Siparis"), QStringLiteral("Siparis Cıktıları Verilsin"),
                    QStringLiteral("0"));
        f.order(QStringLiteral("102"), {QStringLiteral("1001"), QStringLiteral("1501")});
        const qint64 fis = f.bill().fisCounter();
        QVERIFY(f.terminal->SendOrders());
        QCOMPARE(f.unsent(fis), 2);

        // Only the pastry has a printer: one ticket, every line sent.
        f.setConfig(QStringLiteral("Siparis"), QStringLiteral("Siparis Cıktıları Verilsin"),
                    QStringLiteral("1"));
        // An empty printer name for this department key leaves the kitchen without a printer. Its
        // line is still counted as sent, while the pastry gets its ticket.
        PrinterSettings(f.sys()).setDepartmentPrinter(
            QStringLiteral("01"), QStringLiteral(" Nolu Departman 1.GrupYazicisi"), QString());
        QVERIFY(f.terminal->SendOrders());
        QCOMPARE(f.spool(QStringLiteral("MUTFAK")).size(), 0);
        QCOMPARE(f.spool(QStringLiteral("PASTANE")).size(), 1);
        QCOMPARE(f.unsent(fis), 0);
    }

    void aFailingPrinterKeepsItsTicket()
    {
        PrintingFixture f;
        // The kitchen printer is a network printer that refuses connections.
        QTcpServer probe;
        // The same trick as switchOff, done inline because the port is needed again below to
        // switch the kitchen off a second time.
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        PrinterSettings(f.sys()).writePrinter(QStringLiteral("MUTFAK"),
                                              QStringLiteral("tcp://127.0.0.1:%1").arg(port));
        f.order(QStringLiteral("103"), {QStringLiteral("1001"), QStringLiteral("1501")});
        const qint64 fis = f.bill().fisCounter();
        // SendOrders still reports success with the kitchen down. The failure shows only as one
        // waiting job and a red notice naming the printer.
        QVERIFY(f.terminal->SendOrders());
        // Both lines are sent: the kitchen's is held by its ticket, which
        // waits in the queue for the printer.
        QCOMPARE(f.unsent(fis), 0);
        QCOMPARE(PrintQueue(f.sys()).waitingJobs(QStringLiteral("MUTFAK")).size(), 1);
        bool told = false;
        // Scans every recorded event for a red notice that mentions MUTFAK.
        for (const ScriptedInteraction::Event& e : f.ui().events())
            told = told || (e.kind == QLatin1String("notice") && e.colour == QLatin1String("red") &&
                            e.text.contains(QStringLiteral("MUTFAK")));
        QVERIFY(told);

        // A line added meanwhile goes on a ticket of its own; the waiting
        // ticket is not printed again.
        f.order(QStringLiteral("103"), {QStringLiteral("1002")});
        // The printer is back before this dispatch. It prints the waiting ticket unchanged first,
        // then a new ticket with only the added line, which is why tickets 0 and 1 differ as
        // checked below.
        PrinterSettings(f.sys()).writePrinter(QStringLiteral("MUTFAK"),
                                              QStringLiteral("dir:Spool/MUTFAK"));
        QVERIFY(f.terminal->SendOrders());
        const QStringList tickets = f.spool(QStringLiteral("MUTFAK"));
        QCOMPARE(tickets.size(), 2);
        QVERIFY(!tickets.at(0).contains(QStringLiteral("Ezogelin")));
        QVERIFY(tickets.at(1).contains(QStringLiteral("Ezogelin")));
        QVERIFY(!tickets.at(1).contains(QStringLiteral("Mercimek")));
        QCOMPARE(f.unsent(fis), 0);
        // waitingJobs() without a printer name must be empty for every printer.
        QVERIFY(PrintQueue(f.sys()).waitingJobs().isEmpty());

        // A ticket still waiting when the terminal closes goes out when it
        // starts again.
        PrinterSettings(f.sys()).writePrinter(QStringLiteral("MUTFAK"),
                                              QStringLiteral("tcp://127.0.0.1:%1").arg(port));
        // With the kitchen off again, the ticket for this line waits. The printer is then turned
        // on before a second controller starts on the same state and database.
        f.order(QStringLiteral("103"), {QStringLiteral("1003")});
        QVERIFY(f.terminal->SendOrders());
        QCOMPARE(PrintQueue(f.sys()).waitingJobs(QStringLiteral("MUTFAK")).size(), 1);
        PrinterSettings(f.sys()).writePrinter(QStringLiteral("MUTFAK"),
                                              QStringLiteral("dir:Spool/MUTFAK"));
        TerminalController restarted(f.sys(), f.state);
        // Starting the second controller sends the waiting ticket: the folder now holds three
        // files and no job waits anywhere.
        QVERIFY(restarted.Start());
        QCOMPARE(f.spool(QStringLiteral("MUTFAK")).size(), 3);
        QVERIFY(PrintQueue(f.sys()).waitingJobs().isEmpty());
    }

    void aMissingTicketTemplateStopsTheInterimCheck()
    {
        PrintingFixture f;
        // With the order ticket template gone from Tsr, the interim check fails before anything is
        // sent or printed. The check stays open and its one line stays unsent and unprinted.
        QVERIFY(QFile::remove(f.system.home() + QStringLiteral("/Tsr/SIPARIS.RPF")));
        f.order(QStringLiteral("104"), {QStringLiteral("1001")});
        const qint64 fis = f.bill().fisCounter();
        QVERIFY(!f.terminal->InterimCheck());
        QVERIFY(f.bill().hasCheck());
        QCOMPARE(f.unsent(fis), 1);
        QCOMPARE(f.unprinted(fis), 1);
    }

    void kitchenGetsWhatTheCheckHoldsAfterItsPrinterWasDown()
    {
        PrintingFixture f;
        // The kitchen refuses connections from the start, so the whole order's kitchen ticket
        // waits in the queue.
        f.switchOff(QStringLiteral("MUTFAK"));
        f.order(QStringLiteral("109"),
                {QStringLiteral("1001"), QStringLiteral("1001"), QStringLiteral("1001"),
                 QStringLiteral("1301"), QStringLiteral("1301"), QStringLiteral("1002")});
        const qint64 fis = f.bill().fisCounter();
        QVERIFY(f.terminal->SendOrders());
        QCOMPARE(PrintQueue(f.sys()).waitingJobs(QStringLiteral("MUTFAK")).size(), 1);

        // The ticket holds its lines while it waits: they are not lowered...
        QVERIFY(f.terminal->lines().select(f.lineOf(QStringLiteral("1001"))));
        QVERIFY(!f.terminal->lines().Decrease());
        QVERIFY(f.shown(TFDM::orderedLineText()));
        // ...nor discarded with what is new...
        QVERIFY(f.terminal->TapProduct(QStringLiteral("1003")));
        f.ui().queueAnswer(QStringLiteral("ok")); // the new line goes: sure?
        QVERIFY(f.terminal->lines().Discard());
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=?"), {fis}),
                 3);
        // ...and "Satır Sil" or a return takes them back by a line of its own.
        QVERIFY(f.terminal->TapTable(QStringLiteral("109")));
        QVERIFY(f.terminal->lines().select(f.lineOf(QStringLiteral("1002"))));
        f.ui().queueAnswer(QStringLiteral("&İptal"));
        QVERIFY(f.terminal->lines().DeleteLine());
        QVERIFY(f.terminal->lines().select(f.lineOf(QStringLiteral("1301"))));
        f.ui().queueAnswer(QStringLiteral("&Zayii"));
        QVERIFY(f.terminal->lines().DeleteOrReturn());

        // Once the kitchen is back, the waiting ticket prints whole and a second ticket carries
        // the deletions as negative quantities.
        f.switchOn(QStringLiteral("MUTFAK"));
        QVERIFY(f.terminal->SendOrders());
        QVERIFY(PrintQueue(f.sys()).waitingJobs().isEmpty());
        // The waiting ticket went first, whole; the changes followed on one
        // of their own.
        const QStringList tickets = f.spool(QStringLiteral("MUTFAK"));
        QCOMPARE(tickets.size(), 2);
        QVERIFY(tickets.at(0).contains(QStringLiteral("3,0 Mercimek")));
        QVERIFY(tickets.at(1).contains(QStringLiteral("-1,0 Ezogelin")));
        // Summed over both tickets, the kitchen must have exactly what the place-1 lines of the
        // check hold. The two asserts below pin one product at 0 and another at 2.
        const QMap<QString, double> received = f.kitchenReceived(QStringLiteral("MUTFAK"));
        QCOMPARE(received, f.checkHolds(fis, 1));
        QCOMPARE(received.value(QStringLiteral("Ezogelin Çorbası")), 0.0);
        QCOMPARE(received.value(QStringLiteral("Adana Kebap")), 2.0);
    }

    void aPlaceWhosePrinterIsNotFoundKeepsItsLines()
    {
        PrintingFixture f;
        // The department printer key, used as it stands. "MUTF", a part of "MUTFAK", is expected
        // to find that printer.
        const QString place1 = QStringLiteral(" Nolu Departman 1.GrupYazicisi");
        // Part of a printer's name finds the printer.
        PrinterSettings(f.sys()).setDepartmentPrinter(QStringLiteral("01"), place1,
                                                      QStringLiteral("MUTF"));
        f.order(QStringLiteral("110"), {QStringLiteral("1001")});
        QVERIFY(f.terminal->SendOrders());
        QCOMPARE(f.spool(QStringLiteral("MUTFAK")).size(), 1);

        // A name that finds no printer queues nothing and says so; the
        // lines stay new and the check is not closed with them.
        PrinterSettings(f.sys()).setDepartmentPrinter(QStringLiteral("01"), place1,
                                                      QStringLiteral("IZGARA"));
        // One line goes to the place whose printer name matches nothing, one to the pastry. The
        // pastry ticket prints, and only the other line stays unsent.
        f.order(QStringLiteral("110"), {QStringLiteral("1301"), QStringLiteral("1501")});
        const qint64 fis = f.bill().fisCounter();
        QVERIFY(f.terminal->SendOrders());
        QVERIFY(f.shown(OrderDispatch::noPrinterText(1, QStringLiteral("IZGARA"))));
        QCOMPARE(f.unsent(fis), 1);
        QCOMPARE(f.spool(QStringLiteral("PASTANE")).size(), 1);
        // The queued answer covers the closing prompt. SendAndFinish still refuses while a line is
        // unsent, and the check stays open and not closed.
        f.ui().queueAnswer(QStringLiteral("ok"));
        QVERIFY(!f.terminal->SendAndFinish());
        QVERIFY(f.bill().hasCheck());
        QVERIFY(!f.bill().isClosed());

        // Corrected, the next dispatch sends them.
        PrinterSettings(f.sys()).setDepartmentPrinter(QStringLiteral("01"), place1,
                                                      QStringLiteral("MUTFAK"));
        // With the place pointing at MUTFAK again, SendAndFinish sends the held line on a second
        // kitchen ticket and closes the check.
        f.ui().queueAnswer(QStringLiteral("ok"));
        QVERIFY(f.terminal->SendAndFinish());
        QCOMPARE(f.unsent(fis), 0);
        const QStringList kitchen = f.spool(QStringLiteral("MUTFAK"));
        QCOMPARE(kitchen.size(), 2);
        QVERIFY(kitchen.at(1).contains(QStringLiteral("Adana Kebap")));
    }

    void aCheckIsNotClosedWithALineTheKitchenDidNotGet()
    {
        PrintingFixture f;
        f.order(QStringLiteral("113"), {QStringLiteral("1001")});
        const qint64 fis = f.bill().fisCounter();
        QVERIFY(f.terminal->SendOrders());
        // Another terminal adds a kebab after this one sent the check.
        f.exec(QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,YAZ,SIP,H) "
                              "SELECT ?,STOKID,1,SFIYAT1,0,0,0 FROM STOK WHERE KODU='1301'"),
               {fis});
        // The row was written by SQL with YAZ and SIP at 0. FinishCheck alone refuses a check that
        // has unsent lines and shows newLinesText instead of closing.
        QVERIFY(!f.terminal->printing().FinishCheck());
        QVERIFY(f.shown(CheckPrinting::newLinesText()));
        QVERIFY(!f.bill().isClosed());
        // "Adisyon" sends it first, then closes.
        f.ui().queueAnswer(QStringLiteral("ok"));
        QVERIFY(f.terminal->SendAndFinish());
        QCOMPARE(f.unsent(fis), 0);
        // A MASANO starting with Z is how these tests find a closed check, and exactly one row
        // must match.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE FISCOUNTER=? AND "
                                        "MASANO LIKE 'Z%'"),
                         {fis}),
                 1);
        const QStringList kitchen = f.spool(QStringLiteral("MUTFAK"));
        QCOMPARE(kitchen.size(), 2);
        QVERIFY(kitchen.at(1).contains(QStringLiteral("Adana Kebap")));
    }

    void anInterimCheckWaitingForItsPrinterIsNotPrintedAgain()
    {
        PrintingFixture f;
        // With the check printer refusing connections, the interim check is queued instead of
        // printed.
        f.switchOff(QStringLiteral("KASA"));
        f.order(QStringLiteral("111"), {QStringLiteral("1001"), QStringLiteral("1501")});
        const qint64 fis = f.bill().fisCounter();
        // The check waits in the queue: the table is handed back, its lines
        // count as printed, and no "could not print" comes on top of the
        // queue's own notice.
        QVERIFY(f.terminal->InterimCheck());
        // Success here means the table was handed back. No separate failure text is added to the
        // queue's own notice.
        QVERIFY(!f.shown(QStringLiteral("Adisyon yazdırılamadı.")));
        QCOMPARE(f.unprinted(fis), 0);
        // YAZCOUNT 2 matches the two lines now counted as printed. The waiting KASA job, DURUM 0,
        // holds two TUR 1 rows for this check.
        QCOMPARE(f.count(QStringLiteral("SELECT YAZCOUNT FROM ADISYON WHERE FISCOUNTER=?"), {fis}),
                 2);
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM PRINTJOBSATIR L JOIN PRINTJOB J ON "
                                        "J.PRINTJOBID=L.PRINTJOBID WHERE L.FISCOUNTER=? AND "
                                        "L.TUR=1 AND J.YAZICI='KASA' AND J.DURUM=0"),
                         {fis}),
                 2);

        // The next "Ara Hesap" has nothing new to print.
        QVERIFY(f.terminal->TapTable(QStringLiteral("111")));
        // Nothing unprinted remains, so this interim check adds no job and leaves YAZCOUNT at 2.
        QVERIFY(f.terminal->InterimCheck());
        QCOMPARE(PrintQueue(f.sys()).waitingJobs(QStringLiteral("KASA")).size(), 1);
        QCOMPARE(f.count(QStringLiteral("SELECT YAZCOUNT FROM ADISYON WHERE FISCOUNTER=?"), {fis}),
                 2);

        // The printer back, the waiting check prints once.
        f.switchOn(QStringLiteral("KASA"));
        // RetryPrintJobs returns how many jobs went out. Here that is one, giving one file in the
        // KASA folder.
        QCOMPARE(f.terminal->RetryPrintJobs(), 1);
        QCOMPARE(f.spool(QStringLiteral("KASA")).size(), 1);
    }

    void anInterimCheckThatCannotPrintGivesItsLinesBack()
    {
        PrintingFixture f;
        // A page printer whose print programme fails: nothing is queued.
        f.setConfig(PrinterSettings::departmentSection(),
                    QStringLiteral("01 Nolu Departman Adisyon Yazıcısı"),
                    QStringLiteral("SALON LAZER"));
        // The department's check printer is a page printer, and its print command becomes "false",
        // a command that exits with failure.
        DesignedOutput::setPagePrinterProgram(QStringLiteral("false"));
        f.order(QStringLiteral("112"), {QStringLiteral("1001"), QStringLiteral("1001")});
        const qint64 fis = f.bill().fisCounter();
        const bool handedBack = f.terminal->InterimCheck();
        // The command is reset before any assert, because a failing QVERIFY returns at once and
        // would leave it set for the tests that follow.
        DesignedOutput::setPagePrinterProgram(QString());
        QVERIFY(!handedBack);
        QVERIFY(f.bill().hasCheck());
        QCOMPARE(f.unprinted(fis), 1);
        // A check that cannot print is not queued. The interim check fails, the check stays open,
        // its single line stays unprinted, YAZCOUNT stays 0, and the line has already been sent.
        QCOMPARE(f.count(QStringLiteral("SELECT YAZCOUNT FROM ADISYON WHERE FISCOUNTER=?"), {fis}),
                 0);
        // The line went to the kitchen all the same, and the waiter may
        // still not lower it.
        QCOMPARE(f.unsent(fis), 0);
    }

    void interimCheck()
    {
        PrintingFixture f;
        f.order(QStringLiteral("105"), {QStringLiteral("1001"), QStringLiteral("1001"),
                                        QStringLiteral("1002"), QStringLiteral("1003")});
        const qint64 fis = f.bill().fisCounter();
        // Quantities that round to nothing go; 0.6 stays.
        f.exec(QStringLiteral("UPDATE ADSSATIR SET ADET=0.4 WHERE FISCOUNTER=? AND STOKID="
                              "(SELECT STOKID FROM STOK WHERE KODU='1002')"),
               {fis});
        f.exec(QStringLiteral("UPDATE ADSSATIR SET ADET=0.6 WHERE FISCOUNTER=? AND STOKID="
                              "(SELECT STOKID FROM STOK WHERE KODU='1003')"),
               {fis});
        // The quantities were changed in the database behind the bill, so the lines are reloaded
        // for the terminal to see 0.4 and 0.6.
        f.bill().ReloadLines();
        // If the interim check fails, the message lists every shown text, joined by '|'.
        QVERIFY2(f.terminal->InterimCheck(), qPrintable(f.ui().shownTexts().join(u'|')));
        // After the print the table is handed back: there is no open check, and the tables page is
        // showing.
        QVERIFY(!f.bill().hasCheck());
        QCOMPARE(f.terminal->page(), TerminalController::Page::Tables);
        // Two rows remain: the 0.4 line is dropped, the 0.6 line is kept, and the two taps of 1001
        // share one line. Both rows count as printed, so YAZCOUNT is 2.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=?"), {fis}),
                 2);
        QCOMPARE(f.unprinted(fis), 0);
        QCOMPARE(f.unsent(fis), 0);
        QCOMPARE(f.count(QStringLiteral("SELECT YAZCOUNT FROM ADISYON WHERE FISCOUNTER=?"), {fis}),
                 2);
        // The kitchen ticket went out through the SIPARIS.RPF template, and the check itself is
        // one file in the KASA folder.
        QVERIFY(f.printed().contains(QStringLiteral("MUTFAK SIPARIS.RPF")));
        QCOMPARE(f.spool(QStringLiteral("KASA")).size(), 1);

        // Again without anything new: nothing printed, YAZCOUNT unchanged.
        QVERIFY(f.terminal->TapTable(QStringLiteral("105")));
        // Reopening the table and printing again with nothing new must leave the KASA folder and
        // YAZCOUNT as they were.
        QVERIFY(f.terminal->InterimCheck());
        QCOMPARE(f.spool(QStringLiteral("KASA")).size(), 1);
        QCOMPARE(f.count(QStringLiteral("SELECT YAZCOUNT FROM ADISYON WHERE FISCOUNTER=?"), {fis}),
                 2);
    }

    void finalCheckAndInvoice()
    {
        PrintingFixture f;
        // The text template of the check (the demo prints its layout).
        f.setConfig(QStringLiteral("Yazdir"), QStringLiteral("Adisyon Cıktısında FR3 Kullan"),
                    QStringLiteral("0"));
        f.order(QStringLiteral("106"), {QStringLiteral("1001"), QStringLiteral("1001")});
        const qint64 fis = f.bill().fisCounter();
        // Closing without payment is asked first.
        f.ui().queueAnswer(QStringLiteral("cancel"));
        // The first prompt of SendAndFinish asks about closing without payment, and "cancel" stops
        // it before any check prints.
        QVERIFY(!f.terminal->SendAndFinish());
        QVERIFY(f.bill().hasCheck());
        QCOMPARE(f.spool(QStringLiteral("KASA")), QStringList());
        f.ui().queueAnswer(QStringLiteral("ok"));
        // With "ok", the check closes under a Z table number and prints once, with TOPLAM in its
        // text.
        QVERIFY(f.terminal->SendAndFinish());
        QVERIFY(!f.bill().hasCheck());
        QVERIFY(f.count(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE FISCOUNTER=? AND "
                                       "MASANO LIKE 'Z%'"),
                        {fis}) == 1);
        // The two taps of 1001 end up in a single row, as the row count of 1 shows.
        const QStringList checks = f.spool(QStringLiteral("KASA"));
        QCOMPARE(checks.size(), 1);
        QVERIFY(checks.first().contains(QStringLiteral("TOPLAM")));
        // Equal lines were folded before the print.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=?"), {fis}),
                 1);

        // The invoice of the closed check: 118.00 at 18 % is 100.00 + 18.00.
        QVERIFY(f.bill().OpenCheck(QString(), fis));
        // The closed check is opened by its counter, its total is set to 118 in SQL and reloaded.
        // The invoice must then split 118 into MATRAH 100 and KDV 18 at 18 %.
        f.exec(QStringLiteral("UPDATE ADISYON SET TOPLAM=118 WHERE FISCOUNTER=?"), {fis});
        QVERIFY(f.bill().ReloadCheck());
        InvoiceDetails::Fields details = f.terminal->invoice().fields();
        details.title = QStringLiteral("ege mavi turizm a.ş.");
        details.taxOffice = QStringLiteral("kuşadası");
        details.taxNumber = QStringLiteral("1234567890");
        // Events are cleared so that shownTexts holds only what IssueInvoice shows.
        f.ui().clearEvents();
        QVERIFY(f.terminal->IssueInvoice(details));
        // The waiter hears where the invoice went.
        QCOMPARE(f.ui().shownTexts(),
                 QStringList{QStringLiteral("Fatura KASA Yazıcısına Gönderildi.")});
        QCOMPARE(f.db()
                     .scalar(QStringLiteral("SELECT MATRAH FROM ADISYON WHERE FISCOUNTER=?"), {fis})
                     .toDouble(),
                 100.0);
        QCOMPARE(f.db()
                     .scalar(QStringLiteral("SELECT KDV FROM ADISYON WHERE FISCOUNTER=?"), {fis})
                     .toDouble(),
                 18.0);
        // The title is stored upper-cased with Turkish casing, so "ege mavi turizm a.ş." becomes
        // "EGE MAVİ TURİZM A.Ş.", with i turned into dotted İ.
        QCOMPARE(
            f.db()
                .scalar(QStringLiteral("SELECT FUNVANI FROM ADISYON WHERE FISCOUNTER=?"), {fis})
                .toString(),
            QStringLiteral("EGE MAVİ TURİZM A.Ş."));
        // FYAZIYLA holds the invoice total written in words.
        QVERIFY(
            f.db()
                .scalar(QStringLiteral("SELECT FYAZIYLA FROM ADISYON WHERE FISCOUNTER=?"), {fis})
                .toString()
                .startsWith(QStringLiteral("YüzOnSekiz")));
        // The last print event must use the TPFatura.RPF template.
        QVERIFY(f.printed().last().endsWith(QStringLiteral("TPFatura.RPF")));
    }

    void printCommandToAPrinter()
    {
        PrintingFixture f;
        // The print command fills ADISYON.RPF from the --master query's single row. The DEPADI
        // value "TERAS" must show up in the one KASA spool file.
        const CliRun r = runCli({QStringLiteral("--home"), f.system.home(), QStringLiteral("print"),
                                 QStringLiteral("ADISYON.RPF"), QStringLiteral("--master"),
                                 QStringLiteral("SELECT 'TERAS' AS DEPADI, 12 AS TOPLAM"),
                                 QStringLiteral("--printer"), QStringLiteral("KASA")});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const QStringList slips = f.spool(QStringLiteral("KASA"));
        QCOMPARE(slips.size(), 1);
        QVERIFY(slips.first().contains(QStringLiteral("TERAS")));
        // Either a file or a printer.
        QCOMPARE(
            runCli({QStringLiteral("--home"), f.system.home(), QStringLiteral("print"),
                    QStringLiteral("ADISYON.RPF"), QStringLiteral("--out"), QStringLiteral("x.txt"),
                    QStringLiteral("--printer"), QStringLiteral("KASA")})
                .status,
            2);
    }

    void throughASessionScript()
    {
        SessionFixture f;
        // A login, then two 1001 and one 1501 on table 107, an interim check, one more 1001, and
        // "finish" with "ok" answered to its prompt.
        const SessionRun r = f.run(f.login(QStringLiteral("03")) +
                                   QStringLiteral("table 107\nproduct 1001 2\nproduct 1501\n"
                                                  "interim\ntable 107\nproduct 1001\nanswer ok\n"
                                                  "finish\n"));
        QCOMPARE(r.status, 0);
        QStringList prints;
        for (const QJsonObject& e : r.all(QStringLiteral("print")))
            prints << e.value(QStringLiteral("printer")).toString() + QLatin1Char(' ') +
                          e.value(QStringLiteral("document")).toString();
        // At least five prints are expected, all listed in the failure message: the interim's two
        // order tickets, its check, the later kitchen ticket, and the final check through
        // Adisyon.FR3.
        QVERIFY2(prints.size() >= 5, qPrintable(prints.join(QLatin1Char('\n'))));
        QCOMPARE(prints.at(0), QStringLiteral("MUTFAK SIPARIS.RPF"));
        QCOMPARE(prints.at(1), QStringLiteral("PASTANE SIPARIS.RPF"));
        QVERIFY(prints.at(2).startsWith(QStringLiteral("KASA ")));
        QCOMPARE(prints.at(3), QStringLiteral("MUTFAK SIPARIS.RPF"));
        QCOMPARE(prints.at(4), QStringLiteral("KASA Adisyon.FR3"));

        // "send" alone, then the invoice dialog's OK on the open check.
        const SessionRun invoice =
            f.run(f.login(QStringLiteral("03")) +
                  QStringLiteral("table 108\nproduct 1501\nsend\n"
                                 "invoice acar ltd.;liman cad. 5;izmir;konak;111\nshow\n"));
        QCOMPARE(invoice.status, 0);
        // There are exactly two prints: the pastry ticket from "send" and the invoice. The check's
        // first line has SIP 1 afterwards.
        const QList<QJsonObject> printed = invoice.all(QStringLiteral("print"));
        QCOMPARE(printed.size(), 2);
        QCOMPARE(printed.at(0).value(QStringLiteral("printer")).toString(),
                 QStringLiteral("PASTANE"));
        QCOMPARE(printed.at(1).value(QStringLiteral("document")).toString(),
                 QStringLiteral("TPFatura.RPF"));
        QVERIFY(printed.at(1)
                    .value(QStringLiteral("text"))
                    .toString()
                    .contains(QStringLiteral("ACAR LTD.")));
        QCOMPARE(invoice.check().value(QStringLiteral("FVD")).toString(), QStringLiteral("KONAK"));
        QCOMPARE(invoice.lines().first().value(QStringLiteral("SIP")).toInt(), 1);
    }
};

QTEST_MAIN(TestCheckPrinting)
#include "tst_checkprinting.moc"
