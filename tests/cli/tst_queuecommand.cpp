// kavro-cli queue: the jobs that wait and the ones set aside as uncertain,
// sent again under the reprint mark or confirmed from the paper.
#include "printing/printersettings.h"
#include "printing/printqueue.h"
#include "support/testsystem.h"

#include <QDir>
#include <QTest>

using namespace kavro;
using kavro::test::CliRun;
using kavro::test::runCli;
using kavro::test::TestSystem;

class TestQueueCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void uncertainJobsArePutRightByAPerson()
    {
        TestSystem t;
        // BAR prints to a "dir:" target, Spool/BAR, which the end of the test reads as a folder
        // under home.
        PrinterSettings(t.sys()).writePrinter(QStringLiteral("BAR"),
                                              QStringLiteral("dir:Spool/BAR"));
        PrintQueue queue(t.sys());
        // Two jobs with different payloads; submit returns their ids.
        const qint64 doubtful =
            queue.submit(QStringLiteral("BAR"), QStringLiteral("SIPARIS.RPF"), "rakı\r\n");
        const qint64 seen =
            queue.submit(QStringLiteral("BAR"), QStringLiteral("SIPARIS.RPF"), "ayran\r\n");
        // The UPDATE sets the columns that the list below then shows as "belirsiz" for both jobs.
        t.sys().DB().execute(QStringLiteral("UPDATE PRINTJOB SET DURUM = 3, BELIRSIZ = 3, "
                                            "TEKRAR = 1, HATA = 'kesti' WHERE PRINTJOBID IN (?,?)"),
                             {doubtful, seen});
        // Every run gets --home and the queue verb, and no stdin.
        auto cli = [&](const QStringList& args) {
            return runCli(QStringList{QStringLiteral("--home"), t.home(), QStringLiteral("queue")} +
                          args);
        };

        const CliRun list = cli({QStringLiteral("list")});
        QCOMPARE(list.status, 0);
        QCOMPARE(list.out.count(QStringLiteral("\tbelirsiz\t")), 2);
        // The first line of the list is the doubtful job: its id, a tab, then the printer.
        QVERIFY(list.out.startsWith(QString::number(doubtful) + QStringLiteral("\tBAR\t")));

        // resend prints the doubtful job again, while done only confirms the other. That is why
        // the spool ends up with just one file.
        QCOMPARE(cli({QStringLiteral("resend"), QString::number(doubtful)}).status, 0);
        QCOMPARE(cli({QStringLiteral("done"), QString::number(seen)}).status, 0);
        // Neither is uncertain any more; a job that is not cannot be changed.
        QCOMPARE(cli({QStringLiteral("done"), QString::number(seen)}).status, 1);
        // An id that is not a number is a usage error, status 2, not the status 1 of the repeated
        // done above.
        QCOMPARE(cli({QStringLiteral("resend"), QStringLiteral("x")}).status, 2);
        QCOMPARE(queue.job(doubtful)->status, int(PrintQueue::Printed));
        QCOMPARE(queue.job(seen)->status, int(PrintQueue::Printed));
        const QDir spool(t.home() + QStringLiteral("/Spool/BAR"));
        const QStringList files = spool.entryList(QDir::Files);
        QCOMPARE(files.size(), 1);
        QFile f(spool.filePath(files.first()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The resent file holds the reprint mark, CRLF, then the original bytes unchanged.
        QCOMPARE(f.readAll(), PrintQueue::reprintMark().toLatin1() + "\r\nrakı\r\n");
    }
};

// Supplies main() for this test class, running it without a GUI application.
QTEST_GUILESS_MAIN(TestQueueCommand)
#include "tst_queuecommand.moc"
