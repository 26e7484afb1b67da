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

using namespace kavro;
using kavro::test::TestSystem;

class TestPrintQueue : public QObject
{
    Q_OBJECT

private:
    static QStringList redNotices(const ScriptedInteraction& ui)
    {
        QStringList out;
        for (const auto& e : ui.events()) {
            if (e.kind == QLatin1String("notice") && e.colour == QLatin1String("red"))
                out << e.text;
        }
        return out;
    }
    static QList<ScriptedInteraction::Event> prints(const ScriptedInteraction& ui)
    {
        QList<ScriptedInteraction::Event> out;
        for (const auto& e : ui.events()) {
            if (e.kind == QLatin1String("print"))
                out << e;
        }
        return out;
    }
    static QByteArray ticket(const char* title)
    {
        // Long enough that a printer dropping the job leaves most of it unread.
        QByteArray b = QByteArray("\x1b@") + title + "\r\n";
        for (int i = 0; i < 60; ++i)
            b += "1 x Adana Kebap ............................ 320,00\r\n";
        return b;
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
        t.restart();
        QVERIFY(kitchen.switchOn());
        PrintQueue again(t.sys());
        QCOMPARE(again.waitingJobs(QStringLiteral("MUTFAK")).size(), 1);
        QCOMPARE(again.retryPending(), 1);
        QCOMPARE(again.retryPending(), 0);
        QVERIFY(again.deliver(second)); // already printed: not sent again
        QCOMPARE(kitchen.jobs(), (QList<QByteArray>{ticket("ilk"), ticket("ikinci")}));
        QCOMPARE(again.job(second)->status, int(PrintQueue::Printed));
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
        bar.switchOff();
        const qint64 a = queue.submit(QStringLiteral("BAR"), QStringLiteral("A"), "A\r\n");
        QVERIFY(!queue.deliver(a));
        const qint64 b = queue.submit(QStringLiteral("BAR"), QStringLiteral("B"), "B\r\n");
        QVERIFY(!queue.deliver(b));
        // The second delivery tried the older job first and stopped there.
        QCOMPARE(queue.job(a)->attempts, 2);
        QCOMPARE(queue.job(b)->attempts, 0);
        QVERIFY(!queue.job(b)->error.isEmpty());
        QVERIFY(bar.switchOn());
        const qint64 c = queue.submit(QStringLiteral("BAR"), QStringLiteral("C"), "C\r\n");
        QVERIFY(queue.deliver(c));
        QCOMPARE(bar.jobs(), (QList<QByteArray>{"A\r\n", "B\r\n", "C\r\n"}));
    }

    void twoTerminalsNeverSendTheSameJob()
    {
        TestSystem t;
        PrinterSettings(t.sys()).writePrinter(QStringLiteral("KASA"),
                                              QStringLiteral("dir:Spool/KASA"));
        ScriptedInteraction otherUi;
        std::unique_ptr<TFSDM> other = t.another(otherUi, QStringLiteral("KASA2"));
        PrintQueue here(t.sys());
        PrintQueue there(*other);
        const QDir spool(QDir(t.home()).filePath(QStringLiteral("Spool/KASA")));

        // A job claimed by a terminal that is still sending is left alone.
        const qint64 id = here.submit(QStringLiteral("KASA"), QStringLiteral("ADISYON.RPF"), "x");
        t.sys().DB().execute(QStringLiteral("UPDATE PRINTJOB SET DURUM = 1, SAHIP = 'KASA9', "
                                            "SAHIPBITIS = ? WHERE PRINTJOBID = ?"),
                             {QDateTime::currentSecsSinceEpoch() + 600, id});
        QCOMPARE(there.retryPending(), 0);
        QVERIFY(!there.deliver(id));
        QVERIFY(spool.entryList(QDir::Files).isEmpty());

        // Its claim ran out (the terminal died while sending): one of the
        // others takes it over, exactly once.
        t.sys().DB().execute(
            QStringLiteral("UPDATE PRINTJOB SET SAHIPBITIS = ? WHERE PRINTJOBID = ?"),
            {QDateTime::currentSecsSinceEpoch() - 1, id});
        QCOMPARE(there.retryPending(), 1);
        QCOMPARE(here.retryPending(), 0);
        QVERIFY(here.deliver(id));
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
        db.execute(QStringLiteral("UPDATE PRINTJOB SET DURUM = 1, SAHIP = ?, SAHIPBITIS = ? "
                                  "WHERE PRINTJOBID = ?"),
                   {QStringLiteral("KASA1#%1#00000001").arg(deadPid), later, cut});
        // Another computer still sending keeps its job.
        db.execute(QStringLiteral("UPDATE PRINTJOB SET DURUM = 1, SAHIP = 'KASA2#1#00000002', "
                                  "SAHIPBITIS = ? WHERE PRINTJOBID = ?"),
                   {later, held});
        QCOMPARE(queue.retryPending(), 1);
        QCOMPARE(queue.job(cut)->status, int(PrintQueue::Printed));
        QCOMPARE(queue.job(held)->status, int(PrintQueue::Sending));
    }

    void printerWithoutAddressKeepsTheJob()
    {
        TestSystem t;
        PrintQueue queue(t.sys());
        const qint64 id = queue.submit(QStringLiteral("YOK"), QStringLiteral("SIPARIS.RPF"), "x");
        QVERIFY(!queue.deliver(id));
        QCOMPARE(queue.job(id)->status, int(PrintQueue::Waiting));
        QVERIFY(redNotices(t.ui()).first().startsWith(QStringLiteral("YOK ")));
    }
};

QTEST_GUILESS_MAIN(TestPrintQueue)
#include "tst_printqueue.moc"
