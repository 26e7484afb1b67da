// kavro-test: db
// The durable print queue: a network printer that takes, refuses and drops
// jobs; the waiter's red notice; nothing lost over a restart and nothing
// printed twice, also with two terminals on one database.
#include "printing/fakenetworkprinter.h"
#include "printing/printersettings.h"
#include "printing/printqueue.h"
#include "printing/rawprinter.h"
#include "support/testsystem.h"

#include <QDir>
#include <QProcess>
#include <QTest>

#include <fcntl.h>
#include <termios.h>

using namespace kavro;
using kavro::test::TestSystem;

namespace {

// A receipt printer on a serial or USB line, played by a pseudo-terminal in
// raw mode: the programme writes to its device file, the printer reads the
// other end and, when it answers, answers the status request there.
class FakeDevicePrinter
{
public:
    // Opens the master side of a pseudo-terminal and the line side as the device, then puts the
    // line in raw mode so ticket bytes pass without newline translation or echo. The reader thread
    // starts last, once m_master is valid.
    explicit FakeDevicePrinter(bool answers)
        : m_answers(answers)
    {
        // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal.
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ::grantpt(m_master);
        ::unlockpt(m_master);
        m_device = QString::fromLocal8Bit(::ptsname(m_master));
        // Opening the line here lets raw mode be set before the programme opens the device path.
        m_line = ::open(::ptsname(m_master), O_RDWR | O_NOCTTY);
        termios tio{};
        ::tcgetattr(m_line, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(m_line, TCSANOW, &tio);
        m_thread = std::thread([this] { run(); });
    }
    // The reader notices m_stop within one 20 ms poll. It is joined before the descriptors are
    // closed, so it never polls a closed descriptor.
    ~FakeDevicePrinter()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_line);
        ::close(m_master);
    }
    QString device() const { return m_device; }
    // Returns a copy taken under the lock, because the reader thread keeps appending.
    QByteArray received() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_received;
    }

private:
    // Every chunk is added to m_received before the check, so a status request split over two
    // reads still matches on the bytes gathered so far. A printer built with answers false records
    // the request but never replies, which makes it the silent printer.
    void run()
    {
        char buffer[4096];
        while (!m_stop) {
            pollfd p{m_master, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            // A failed or empty read is skipped and polling goes on until stop.
            const ssize_t n = ::read(m_master, buffer, sizeof buffer);
            if (n <= 0)
                continue;
            std::lock_guard<std::mutex> lock(m_mutex);
            m_received.append(buffer, n);
            if (m_answers && m_received.endsWith(RawPrinter::statusRequest())) {
                const char online = 0x12;
                // Exactly one byte is written back, and only when the gathered bytes end with the
                // status request.
                [[maybe_unused]] const ssize_t w = ::write(m_master, &online, 1);
            }
        }
    }

    bool m_answers;
    int m_master = -1;
    int m_line = -1;
    QString m_device;
    // Atomic because the destructor writes it from the test thread while run() reads it.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    // Mutable so the const received() can lock it.
    mutable std::mutex m_mutex;
    QByteArray m_received;
};

} // namespace

class TestPrintQueue : public QObject
{
    Q_OBJECT

private:
    // Counts only events of kind "notice" coloured red, which is how the waiter is told a printer
    // failed.
    static QStringList redNotices(const ScriptedInteraction& ui)
    {
        QStringList out;
        for (const auto& e : ui.events()) {
            if (e.kind == QLatin1String("notice") && e.colour == QLatin1String("red"))
                out << e.text;
        }
        return out;
    }
    // The "print" events carry the printer the job went out on and the job's display text.
    static QList<ScriptedInteraction::Event> prints(const ScriptedInteraction& ui)
    {
        QList<ScriptedInteraction::Event> out;
        for (const auto& e : ui.events()) {
            if (e.kind == QLatin1String("print"))
                out << e;
        }
        return out;
    }
    // The result is ESC @, the title, then 60 item lines of roughly 53 bytes each, about 3 KB in
    // total.
    static QByteArray ticket(const char* title)
    {
        // Long enough that a printer dropping the job leaves most of it unread.
        QByteArray b = QByteArray("\x1b@") + title + "\r\n";
        for (int i = 0; i < 60; ++i)
            b += "1 x Adana Kebap ............................ 320,00\r\n";
        return b;
    }
    // The bytes a marked copy should carry: the reprint mark in Latin-1, CRLF, then the job
    // unchanged.
    static QByteArray reprinted(const QByteArray& job)
    {
        return PrintQueue::reprintMark().toLatin1() + "\r\n" + job;
    }
    // The printer is registered on loopback at the fake's port. The shared wait time is set to 1 s
    // so a silent printer fails the test quickly.
    static void usePrinter(TestSystem& t, const QString& name, const FakeNetworkPrinter& printer,
                           bool answersStatus = true)
    {
        PrinterSettings s(t.sys());
        s.writePrinter(name, QStringLiteral("tcp://127.0.0.1:%1").arg(printer.port()));
        s.setAnswersStatus(name, answersStatus);
        // A printer that says nothing is given up on after a second.
        t.sys().config().WriteConfig(PrinterSettings::section(),
                                     QStringLiteral("Yazıcı Bekleme Süresi (sn)"),
                                     QStringLiteral("1"));
    }

private Q_SLOTS:
    void networkPrinterFailsAndComesBack()
    {
        TestSystem t;
        FakeNetworkPrinter kitchen;
        QVERIFY(kitchen.switchOn());
        PrinterSettings(t.sys()).writePrinter(
            QStringLiteral("MUTFAK"), QStringLiteral("tcp://127.0.0.1:%1").arg(kitchen.port()));

        // Taken at once.
        PrintQueue queue(t.sys());
        // submit only stores the job and returns its id; deliver does the sending. The fourth
        // argument is the text that the print event reports.
        const qint64 first = queue.submit(QStringLiteral("MUTFAK"), QStringLiteral("SIPARIS.RPF"),
                                          ticket("ilk"), QStringLiteral("ilk fiş"));
        QVERIFY(queue.deliver(first));
        QCOMPARE(kitchen.jobs(), QList<QByteArray>{ticket("ilk")});
        QCOMPARE(queue.job(first)->status, int(PrintQueue::Printed));
        QCOMPARE(prints(t.ui()).size(), 1);
        QCOMPARE(prints(t.ui()).first().printer, QStringLiteral("MUTFAK"));
        QCOMPARE(prints(t.ui()).first().text, QStringLiteral("ilk fiş"));

        // Switched off: refused; the job waits with its error and the waiter
        // hears in red which printer failed.
        kitchen.switchOff();
        const qint64 second =
            queue.submit(QStringLiteral("MUTFAK"), QStringLiteral("SIPARIS.RPF"), ticket("ikinci"));
        // A refused connection leaves the job Waiting with one attempt, an error holding
        // "reddetti", and one red notice naming the printer.
        QVERIFY(!queue.deliver(second));
        auto job = queue.job(second);
        QCOMPARE(job->status, int(PrintQueue::Waiting));
        QCOMPARE(job->attempts, 1);
        QVERIFY2(job->error.contains(QStringLiteral("reddetti")), qPrintable(job->error));
        QCOMPARE(redNotices(t.ui()).size(), 1);
        QVERIFY(redNotices(t.ui()).first().contains(QStringLiteral("MUTFAK")));

        // On again, but it drops the job after a few bytes: still waiting,
        // and the waiter is not told again on every retry round.
        QVERIFY(kitchen.switchOn(FakeNetworkPrinter::Mode::Drop));
        // retryPending returns how many jobs it printed, here none. The dropped send counts as a
        // second attempt, but the fake records no job for it and no new red notice is shown.
        QCOMPARE(queue.retryPending(), 0);
        job = queue.job(second);
        QCOMPARE(job->status, int(PrintQueue::Waiting));
        QCOMPARE(job->attempts, 2);
        QVERIFY2(job->error.contains(QStringLiteral("kesti")), qPrintable(job->error));
        QCOMPARE(redNotices(t.ui()).size(), 1);
        QCOMPARE(kitchen.jobs().size(), 1);
        QVERIFY(kitchen.connections() >= 2);

        // The programme is closed and started again; the printer works.
        kitchen.switchOff();
        // The queue lives in the database, so the PrintQueue made after the restart still finds
        // the waiting job.
        t.restart();
        QVERIFY(kitchen.switchOn());
        PrintQueue again(t.sys());
        QCOMPARE(again.waitingJobs(QStringLiteral("MUTFAK")).size(), 1);
        QCOMPARE(again.retryPending(), 1);
        // A second round finds nothing left to send.
        QCOMPARE(again.retryPending(), 0);
        QVERIFY(again.deliver(second)); // already printed: not sent again
        // The printer that dropped the connection may have printed it: the
        // copy that follows says that it is one.
        QCOMPARE(kitchen.jobs(), (QList<QByteArray>{ticket("ilk"), reprinted(ticket("ikinci"))}));
        QCOMPARE(again.job(second)->status, int(PrintQueue::Printed));
        // Three attempts: refused, dropped, then printed after the restart. The extra deliver call
        // added none.
        QCOMPARE(again.job(second)->attempts, 3);
    }

    void olderJobsOfAPrinterGoFirst()
    {
        TestSystem t;
        FakeNetworkPrinter bar;
        PrintQueue queue(t.sys());
        QVERIFY(bar.switchOn());
        PrinterSettings(t.sys()).writePrinter(QStringLiteral("BAR"),
                                              QStringLiteral("tcp://127.0.0.1:%1").arg(bar.port()));
        // The printer was switched on only to learn its port.
        bar.switchOff();
        const qint64 a = queue.submit(QStringLiteral("BAR"), QStringLiteral("A"), "A\r\n");
        QVERIFY(!queue.deliver(a));
        const qint64 b = queue.submit(QStringLiteral("BAR"), QStringLiteral("B"), "B\r\n");
        QVERIFY(!queue.deliver(b));
        // The second delivery tried the older job first and stopped there.
        QCOMPARE(queue.job(a)->attempts, 2);
        // The second deliver sent nothing of b, yet b records an error explaining why it was held
        // back.
        QCOMPARE(queue.job(b)->attempts, 0);
        QVERIFY(!queue.job(b)->error.isEmpty());
        QVERIFY(bar.switchOn());
        const qint64 c = queue.submit(QStringLiteral("BAR"), QStringLiteral("C"), "C\r\n");
        // One deliver call sends A, B and C in the order they were submitted.
        QVERIFY(queue.deliver(c));
        QCOMPARE(bar.jobs(), (QList<QByteArray>{"A\r\n", "B\r\n", "C\r\n"}));
    }

    void twoTerminalsNeverSendTheSameJob()
    {
        TestSystem t;
        PrinterSettings(t.sys()).writePrinter(QStringLiteral("KASA"),
                                              QStringLiteral("dir:Spool/KASA"));
        // A claim another terminal holds is waited for no longer than a
        // printer is.
        t.sys().config().WriteConfig(PrinterSettings::section(),
                                     QStringLiteral("Yazıcı Bekleme Süresi (sn)"),
                                     QStringLiteral("1"));
        ScriptedInteraction otherUi;
        // A second system for computer KASA2 on the same database and home, with its own scripted
        // UI, so print events can be told apart per terminal.
        std::unique_ptr<TFSDM> other = t.another(otherUi, QStringLiteral("KASA2"));
        PrintQueue here(t.sys());
        PrintQueue there(*other);
        const QDir spool(QDir(t.home()).filePath(QStringLiteral("Spool/KASA")));

        // A job claimed by a terminal that is still sending is left alone.
        const qint64 id = here.submit(QStringLiteral("KASA"), QStringLiteral("ADISYON.RPF"), "x");
        // DURUM 1 is the Sending state, as checked later with the held job. The owner KASA9's
        // claim runs 600 s into the future.
        t.sys().DB().execute(QStringLiteral("UPDATE PRINTJOB SET DURUM = 1, SAHIP = 'KASA9', "
                                            "SAHIPBITIS = ? WHERE PRINTJOBID = ?"),
                             {QDateTime::currentSecsSinceEpoch() + 600, id});
        // While the claim is live, the other terminal neither retries the job nor writes a spool
        // file.
        QCOMPARE(there.retryPending(), 0);
        QVERIFY(!there.deliver(id));
        QVERIFY(spool.entryList(QDir::Files).isEmpty());

        // Its claim ran out (the terminal died while sending): one of the
        // others takes it over, exactly once.
        t.sys().DB().execute(
            QStringLiteral("UPDATE PRINTJOB SET SAHIPBITIS = ? WHERE PRINTJOBID = ?"),
            {QDateTime::currentSecsSinceEpoch() - 1, id});
        QCOMPARE(there.retryPending(), 1);
        // The job is already printed, so this terminal finds nothing to do. deliver still returns
        // true, and only one spool file exists.
        QCOMPARE(here.retryPending(), 0);
        QVERIFY(here.deliver(id));
        // The spool name is the id padded to eight digits, a dash and the document name, e.g. id 7
        // gives "00000007-ADISYON.RPF", passed through spoolFileName.
        const QString file = RawPrinter::spoolFileName(
            QStringLiteral("%1-ADISYON.RPF").arg(id, 8, 10, QLatin1Char('0')));
        QCOMPARE(spool.entryList(QDir::Files), QStringList{file});
        QCOMPARE(prints(otherUi).size(), 1);
        QCOMPARE(prints(t.ui()).size(), 0);
    }

    void jobCutShortByTheEndOfTheProgrammeIsSentAfterARestart()
    {
        TestSystem t; // computer KASA1
        PrinterSettings(t.sys()).writePrinter(QStringLiteral("KASA"),
                                              QStringLiteral("dir:Spool/KASA"));
        // A run of the programme on this computer that has ended meanwhile.
        QProcess finished;
        finished.start(QStringLiteral("true"), QStringList{});
        QVERIFY(finished.waitForFinished());
        const qint64 deadPid = finished.processId();
        PrintQueue queue(t.sys());
        const qint64 cut = queue.submit(QStringLiteral("KASA"), QStringLiteral("SIPARIS.RPF"), "a");
        const qint64 held =
            queue.submit(QStringLiteral("KASA"), QStringLiteral("SIPARIS.RPF"), "b");
        const qint64 later = QDateTime::currentSecsSinceEpoch() + 600;
        TNorvaneDB& db = t.sys().DB();
        // Job cut is claimed until 600 s from now by an owner naming this computer, KASA1, and the
        // finished process. Job held gets the same expiry under a KASA2 owner.
        db.execute(QStringLiteral("UPDATE PRINTJOB SET DURUM = 1, SAHIP = ?, SAHIPBITIS = ? "
                                  "WHERE PRINTJOBID = ?"),
                   {QStringLiteral("KASA1#%1#00000001").arg(deadPid), later, cut});
        // Another computer still sending keeps its job.
        db.execute(QStringLiteral("UPDATE PRINTJOB SET DURUM = 1, SAHIP = 'KASA2#1#00000002', "
                                  "SAHIPBITIS = ? WHERE PRINTJOBID = ?"),
                   {later, held});
        // Only the job owned by this computer's ended run is taken over, though its claim has not
        // expired; the KASA2 job stays Sending.
        QCOMPARE(queue.retryPending(), 1);
        QCOMPARE(queue.job(cut)->status, int(PrintQueue::Printed));
        QCOMPARE(queue.job(held)->status, int(PrintQueue::Sending));
        // The printer may have had it from the run that ended: the copy says
        // so. A job printed the first time carries no mark.
        const qint64 fresh =
            queue.submit(QStringLiteral("KASA"), QStringLiteral("SIPARIS.RPF"), "c");
        QVERIFY(queue.deliver(fresh));
        const QDir spool(QDir(t.home()).filePath(QStringLiteral("Spool/KASA")));
        // Reads a job's spool file by the padded name. A missing file gives an empty array, so the
        // comparison fails instead of the test stopping.
        auto spooled = [&](qint64 id) {
            QFile f(spool.filePath(RawPrinter::spoolFileName(
                QStringLiteral("%1-SIPARIS.RPF").arg(id, 8, 10, QLatin1Char('0')))));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        QCOMPARE(spooled(cut), reprinted("a"));
        QCOMPARE(spooled(fresh), QByteArray("c"));
    }

    void printerWithoutAddressKeepsTheJob()
    {
        TestSystem t;
        PrintQueue queue(t.sys());
        const qint64 id = queue.submit(QStringLiteral("YOK"), QStringLiteral("SIPARIS.RPF"), "x");
        QVERIFY(!queue.deliver(id));
        QCOMPARE(queue.job(id)->status, int(PrintQueue::Waiting));
        // An unknown printer leaves the job Waiting, and the red notice starts with the printer
        // name and a space.
        QVERIFY(redNotices(t.ui()).first().startsWith(QStringLiteral("YOK ")));
    }

    // A job counts as printed only when the printer has shown that it took it.
    void whatCountsAsPrinted_data()
    {
        using M = FakeNetworkPrinter::Mode;
        // Columns: the fake's behaviour, whether the printer is set to answer the status request,
        // and the expected status, unconfirmed count and error fragment.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("answersStatus");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("unconfirmed");
        QTest::addColumn<QString>("error");
        QTest::newRow("answers the status request")
            << int(M::Accept) << true << int(PrintQueue::Printed) << 0 << QString();
        // A printer not set to answer counts as printed once it takes the bytes and closes. One
        // set to answer but silent waits, with "bildirmedi". A reset after taking everything
        // always waits with "kesti", whatever the setting.
        QTest::newRow("cannot answer, takes it and closes")
            << int(M::Silent) << false << int(PrintQueue::Printed) << 0 << QString();
        QTest::newRow("set to answer, but silent")
            << int(M::Silent) << true << int(PrintQueue::Waiting) << 1 << "bildirmedi";
        QTest::newRow("never reads")
            << int(M::NeverRead) << true << int(PrintQueue::Waiting) << 1 << "bildirmedi";
        QTest::newRow("takes it all, then resets")
            << int(M::TakeAllReset) << true << int(PrintQueue::Waiting) << 1 << "kesti";
        QTest::newRow("cannot answer, resets after taking it all")
            << int(M::TakeAllReset) << false << int(PrintQueue::Waiting) << 1 << "kesti";
    }
    void whatCountsAsPrinted()
    {
        QFETCH(int, mode);
        QFETCH(bool, answersStatus);
        QFETCH(int, status);
        QFETCH(int, unconfirmed);
        QFETCH(QString, error);
        TestSystem t;
        FakeNetworkPrinter kitchen;
        QVERIFY(kitchen.switchOn(FakeNetworkPrinter::Mode(mode)));
        usePrinter(t, QStringLiteral("MUTFAK"), kitchen, answersStatus);
        PrintQueue queue(t.sys());
        const qint64 id =
            queue.submit(QStringLiteral("MUTFAK"), QStringLiteral("SIPARIS.RPF"), ticket("fiş"));
        // deliver returns true only when the job ends Printed.
        QCOMPARE(queue.deliver(id), status == PrintQueue::Printed);
        const auto job = queue.job(id);
        QCOMPARE(job->status, status);
        QCOMPARE(job->unconfirmed, unconfirmed);
        QVERIFY2(job->error.contains(error), qPrintable(job->error));
        // There is exactly one red notice on failure and exactly one print event on success, never
        // both.
        QCOMPARE(redNotices(t.ui()).size(), status == PrintQueue::Printed ? 0 : 1);
        QCOMPARE(prints(t.ui()).size(), status == PrintQueue::Printed ? 1 : 0);
    }

    // A printer that takes every job and resets the connection gets a job a
    // limited number of times, the copies marked, and then its later jobs go
    // on while the doubtful one waits for a person.
    void anUnconfirmedJobIsSetAsideAfterAFewTries()
    {
        TestSystem t;
        FakeNetworkPrinter bar;
        QVERIFY(bar.switchOn(FakeNetworkPrinter::Mode::TakeAllReset));
        usePrinter(t, QStringLiteral("BAR"), bar);
        PrintQueue queue(t.sys());
        const qint64 doubtful =
            queue.submit(QStringLiteral("BAR"), QStringLiteral("SIPARIS.RPF"), "rakı\r\n");
        // The first deliver and two retry rounds each send the job, and the last two copies are
        // marked. After these three sends the job is Uncertain and appears in uncertainJobs.
        QVERIFY(!queue.deliver(doubtful));
        QCOMPARE(queue.retryPending(), 0);
        QCOMPARE(queue.retryPending(), 0);
        QCOMPARE(bar.jobs(),
                 (QList<QByteArray>{"rakı\r\n", reprinted("rakı\r\n"), reprinted("rakı\r\n")}));
        QCOMPARE(queue.job(doubtful)->status, int(PrintQueue::Uncertain));
        QCOMPARE(queue.uncertainJobs().size(), 1);
        QVERIFY(redNotices(t.ui()).last().contains(QStringLiteral("doğrulamadı")));
        QVERIFY(redNotices(t.ui()).last().contains(QStringLiteral("BAR")));

        // Set aside: no more tries, and the printer's next job is not held up.
        QCOMPARE(queue.retryPending(), 0);
        QVERIFY(!queue.deliver(doubtful));
        QVERIFY(bar.switchOn(FakeNetworkPrinter::Mode::Accept));
        const qint64 next =
            queue.submit(QStringLiteral("BAR"), QStringLiteral("SIPARIS.RPF"), "ayran\r\n");
        QVERIFY(queue.deliver(next));
        QCOMPARE(bar.jobs().size(), 4);
        QCOMPARE(bar.jobs().last(), QByteArray("ayran\r\n"));

        // A person decides: sent again (marked), or confirmed from the paper.
        QVERIFY(queue.sendAgain(doubtful));
        QVERIFY(!queue.sendAgain(doubtful));
        QCOMPARE(queue.retryPending(), 1);
        QCOMPARE(bar.jobs().last(), reprinted("rakı\r\n"));
        const qint64 other =
            queue.submit(QStringLiteral("BAR"), QStringLiteral("SIPARIS.RPF"), "çay\r\n");
        // The job is forced to DURUM 3 by hand, a state from which confirmPrinted accepts it; a
        // second confirm on the Printed job is refused.
        t.sys().DB().execute(QStringLiteral("UPDATE PRINTJOB SET DURUM = 3 WHERE PRINTJOBID = ?"),
                             {other});
        QVERIFY(queue.confirmPrinted(other));
        QCOMPARE(queue.job(other)->status, int(PrintQueue::Printed));
        QVERIFY(!queue.confirmPrinted(other));
    }

    void printerNamesResolveByOneRule_data()
    {
        // Resolving a name: an exact match wins; otherwise the last printer whose name contains
        // it. Case counts, blanks around the name are ignored, and no match or an empty name gives
        // an empty string.
        QTest::addColumn<QStringList>("printers");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("resolved");
        const QStringList kitchens{QStringLiteral("KITCHEN2"), QStringLiteral("OLD KITCHEN")};
        QTest::newRow("equal") << kitchens << "KITCHEN2"
                               << "KITCHEN2";
        // "KITCHEN" is in both names; "OLD KITCHEN" wins because it comes later in the list.
        QTest::newRow("last that contains it") << kitchens << "KITCHEN"
                                               << "OLD KITCHEN";
        QTest::newRow("equal wins over containing") << QStringList{"BAR", "HAVUZ BAR"} << "BAR"
                                                    << "BAR";
        QTest::newRow("case counts") << kitchens << "kitchen" << QString();
        QTest::newRow("blanks around") << kitchens << " KITCHEN2 "
                                       << "KITCHEN2";
        QTest::newRow("nothing matches") << kitchens << "BAR" << QString();
        QTest::newRow("empty name") << kitchens << "" << QString();
    }
    void printerNamesResolveByOneRule()
    {
        QFETCH(QStringList, printers);
        QFETCH(QString, name);
        QFETCH(QString, resolved);
        QCOMPARE(PrinterSettings::resolveIn(printers, name), resolved);
    }

    // A job names a printer the way the settings do; the name is resolved
    // each time the job is sent.
    void aJobWaitsForItsPrinterNameToStandForAPrinter()
    {
        TestSystem t;
        PrinterSettings settings(t.sys());
        settings.writePrinter(QStringLiteral("BAR"), QStringLiteral("dir:Spool/BAR"));
        PrintQueue queue(t.sys());
        const qint64 id =
            queue.submit(QStringLiteral("MUTFAK"), QStringLiteral("SIPARIS.RPF"), "köfte\r\n");
        // Only BAR exists and it does not contain "MUTFAK", so the job waits.
        QVERIFY(!queue.deliver(id));
        QCOMPARE(queue.job(id)->status, int(PrintQueue::Waiting));
        QVERIFY(redNotices(t.ui()).first().startsWith(QStringLiteral("MUTFAK ")));

        settings.writePrinter(QStringLiteral("ANA MUTFAK"), QStringLiteral("dir:Spool/ANA"));
        // The retry resolves MUTFAK to ANA MUTFAK by containment. The job keeps the name it asked
        // for and records where it was printed.
        QCOMPARE(queue.retryPending(), 1);
        const auto job = queue.job(id);
        QCOMPARE(job->status, int(PrintQueue::Printed));
        QCOMPARE(job->printer, QStringLiteral("MUTFAK"));
        QCOMPARE(job->printedOn, QStringLiteral("ANA MUTFAK"));
        QCOMPARE(prints(t.ui()).last().printer, QStringLiteral("ANA MUTFAK"));
        QCOMPARE(QDir(t.home() + QStringLiteral("/Spool/ANA")).entryList(QDir::Files).size(), 1);
        QVERIFY(!job->reprint); // it never reached a printer before
    }

    // Two terminals on one job: one prints it, the other one waits for it
    // and reports it printed, without a second copy and without a red word.
    void aJobAnotherTerminalPrintsCountsAsPrinted()
    {
        TestSystem t;
        FakeNetworkPrinter kitchen;
        QVERIFY(kitchen.switchOn());
        // The 700 ms delay keeps the worker's send open, so this terminal meets a live claim.
        kitchen.setAnswerDelayMs(700); // busy: the other terminal waits for it
        usePrinter(t, QStringLiteral("MUTFAK"), kitchen);
        // The 5 s wait is long enough to outlast the delayed answer.
        t.sys().config().WriteConfig(PrinterSettings::section(),
                                     QStringLiteral("Yazıcı Bekleme Süresi (sn)"),
                                     QStringLiteral("5"));
        PrintQueue queue(t.sys());
        const qint64 id =
            queue.submit(QStringLiteral("MUTFAK"), QStringLiteral("ADISYON.RPF"), ticket("hesap"));

        QProcess other;
        // A separate worker process runs a retry round as computer KASA2 over the same home.
        other.start(QStringLiteral(KAVRO_QUEUEWORKER_PATH),
                    {t.home(), QStringLiteral("KASA2"), QStringLiteral("retry")});
        QVERIFY(other.waitForStarted());
        // Waits until the worker has connected and so holds the job, before this terminal
        // delivers.
        QTRY_VERIFY_WITH_TIMEOUT(kitchen.connections() == 1, 20000);
        // This terminal sent nothing, yet deliver returns true after the other's send ends. The
        // worker prints 1, the count from its retry round, and the printer saw one connection and
        // one copy.
        QVERIFY(queue.deliver(id));
        QVERIFY(other.waitForFinished(20000));
        QCOMPARE(other.readAllStandardOutput().trimmed(), QByteArray("1"));
        QCOMPARE(kitchen.jobs(), QList<QByteArray>{ticket("hesap")});
        QCOMPARE(kitchen.connections(), 1);
        QVERIFY(redNotices(t.ui()).isEmpty());
    }

    // A terminal killed while its printer held the job: the job goes out
    // again from the next start, under the reprint mark.
    void aTerminalKilledWhileSendingLeavesAMarkedCopy()
    {
        TestSystem t;
        FakeNetworkPrinter kitchen;
        QVERIFY(kitchen.switchOn(FakeNetworkPrinter::Mode::NeverRead));
        usePrinter(t, QStringLiteral("MUTFAK"), kitchen);
        // A 30 s wait keeps the worker stuck sending to the printer that never reads until it is
        // killed.
        t.sys().config().WriteConfig(PrinterSettings::section(),
                                     QStringLiteral("Yazıcı Bekleme Süresi (sn)"),
                                     QStringLiteral("30"));
        PrintQueue queue(t.sys());
        const qint64 id =
            queue.submit(QStringLiteral("MUTFAK"), QStringLiteral("SIPARIS.RPF"), ticket("ilk"));

        QProcess killed;
        killed.start(
            QStringLiteral(KAVRO_QUEUEWORKER_PATH),
            {t.home(), QStringLiteral("KASA1"), QStringLiteral("deliver"), QString::number(id)});
        QVERIFY(killed.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(kitchen.connections() == 1, 20000);
        killed.kill();
        QVERIFY(killed.waitForFinished());
        // The killed worker leaves its claim in the database, so the job is still Sending.
        QCOMPARE(queue.job(id)->status, int(PrintQueue::Sending));

        QVERIFY(kitchen.switchOn(FakeNetworkPrinter::Mode::Accept));
        t.restart();
        PrintQueue again(t.sys());
        // After the restart the job is taken over and sent as a marked copy. unconfirmed stays at
        // 1 from the send that was cut short.
        QCOMPARE(again.retryPending(), 1);
        QCOMPARE(kitchen.jobs(), QList<QByteArray>{reprinted(ticket("ilk"))});
        QCOMPARE(again.job(id)->unconfirmed, 1);
    }

    // The bytes of printed jobs go after the kept days; the rows stay.
    void printHistoryKeepsRowsButNotBytes()
    {
        TestSystem t;
        PrinterSettings(t.sys()).writePrinter(QStringLiteral("KASA"),
                                              QStringLiteral("dir:Spool/KASA"));
        t.sys().config().WriteConfig(PrinterSettings::section(),
                                     QStringLiteral("Basılmış İş Saklama Günü"),
                                     QStringLiteral("10"));
        PrintQueue queue(t.sys());
        TNorvaneDB& db = t.sys().DB();
        QList<qint64> ids;
        // Each job's document name and content are the same word.
        for (const char* name : {"eski", "yeni", "bekleyen"})
            ids << queue.submit(QStringLiteral("KASA"), QString::fromLatin1(name), name);
        QVERIFY(queue.deliver(ids[0]));
        QVERIFY(queue.deliver(ids[1]));
        const QDateTime now = QDateTime::currentDateTime();
        // With 10 kept days, printed jobs from 11 and 9 days ago fall on either side of the limit.
        // The waiting job is 40 days old but has no print time.
        db.execute(QStringLiteral("UPDATE PRINTJOB SET BASIMZAMANI = ? WHERE PRINTJOBID = ?"),
                   {now.addDays(-11), ids[0]});
        db.execute(QStringLiteral("UPDATE PRINTJOB SET BASIMZAMANI = ? WHERE PRINTJOBID = ?"),
                   {now.addDays(-9), ids[1]});
        // Old but never printed: kept whole.
        db.execute(QStringLiteral("UPDATE PRINTJOB SET KAYITZAMANI = ? WHERE PRINTJOBID = ?"),
                   {now.addDays(-40), ids[2]});

        // Only the 11-day-old printed job loses its bytes. A second call finds nothing more to
        // clear.
        QCOMPARE(queue.pruneHistory(), 1);
        QCOMPARE(queue.pruneHistory(), 0);
        const SqlResult rows = db.query(
            QStringLiteral("SELECT PRINTJOBID, BELGE, DURUM, ICERIK IS NULL, METIN IS NULL, "
                           "BASIMZAMANI IS NULL FROM PRINTJOB ORDER BY PRINTJOBID"));
        QCOMPARE(rows.size(), 3);
        // Per row: DURUM, ICERIK null, METIN null, BASIMZAMANI null. The old printed row keeps
        // DURUM 2 with content and text cleared; the newer one keeps everything; the waiting row
        // has DURUM 0 and no print time.
        const QList<QList<int>> flags{{2, 1, 1, 0}, {2, 0, 0, 0}, {0, 0, 0, 1}};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(rows.value(i, 1).toString(), QStringList({"eski", "yeni", "bekleyen"})[i]);
            const QList<int> got{rows.value(i, 2).toInt(), rows.value(i, 3).toInt(),
                                 rows.value(i, 4).toInt(), rows.value(i, 5).toInt()};
            QCOMPARE(got, flags[i]);
        }
    }

    void aDevicePrinterShowsItTookTheJobToo_data()
    {
        QTest::addColumn<bool>("answers");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("printed");
        // Asking a printer that answers, or not asking at all, counts as printed. Asking a silent
        // one does not.
        QTest::newRow("answers") << true << true << true;
        QTest::newRow("silent, asked") << false << true << false;
        QTest::newRow("cannot answer") << false << false << true;
    }
    void aDevicePrinterShowsItTookTheJobToo()
    {
        QFETCH(bool, answers);
        QFETCH(bool, asked);
        QFETCH(bool, printed);
        TestSystem t;
        FakeDevicePrinter receipt(answers);
        PrinterSettings s(t.sys());
        // The pseudo-terminal's path lies under /dev, so the dev: address is accepted.
        QVERIFY(s.writePrinter(QStringLiteral("KASA"), QStringLiteral("dev:") + receipt.device()));
        s.setAnswersStatus(QStringLiteral("KASA"), asked);
        t.sys().config().WriteConfig(PrinterSettings::section(),
                                     QStringLiteral("Yazıcı Bekleme Süresi (sn)"),
                                     QStringLiteral("1"));
        PrintQueue queue(t.sys());
        const qint64 id =
            queue.submit(QStringLiteral("KASA"), QStringLiteral("ADISYON.RPF"), ticket("hesap"));
        QCOMPARE(queue.deliver(id), printed);
        QCOMPARE(queue.job(id)->unconfirmed, printed ? 0 : 1);
        // QTRY_VERIFY retries because the reader thread may still be collecting bytes. Only the
        // start is checked, since a status request may follow the ticket.
        QTRY_VERIFY(receipt.received().startsWith(ticket("hesap")));
    }
};

QTEST_GUILESS_MAIN(TestPrintQueue)
#include "tst_printqueue.moc"
