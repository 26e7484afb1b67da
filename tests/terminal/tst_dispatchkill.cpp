// kavro-test: db
// A terminal process killed at random moments while it sends orders and
// prints checks, fifty times. After each kill the terminal starts again on
// the same computer, as a waiter would start it: every line is then on
// exactly one ticket with its quantity, every ticket has been printed, and a
// ticket reaches a printer twice only as the same job, sent again by the
// queue because the killed terminal never learnt that the printer had it.
#include "workerfixture.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

using namespace kavro;
using namespace kavro::test;

class TestDispatchKill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedWhileSendingAndPrinting()
    {
        WorkerFixture f;
        // The printer lingers after taking a job, so that many kills fall
        // between "printed" and the terminal writing it down.
        f.env.insert(QStringLiteral("KAVRO_LP_DELAY"), QStringLiteral("0.05"));
        const quint32 seed = qEnvironmentVariableIsSet("KAVRO_TEST_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("KAVRO_TEST_SEED"))
                                 : QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        const QStringList tables = {QStringLiteral("101"), QStringLiteral("102"),
                                    QStringLiteral("103")};
        qint64 roundMs = 0;
        int resent = 0;
        for (int round = 0; round < 51; ++round) {
            const QString table = QStringLiteral("table ") + tables.at(round % tables.size());
            const QStringList operations = {table,
                                            QStringLiteral("tap 1001"),
                                            QStringLiteral("tap 1501 2"),
                                            QStringLiteral("send"),
                                            QStringLiteral("tap 1301"),
                                            QStringLiteral("tap 2001"),
                                            QStringLiteral("interim"),
                                            table,
                                            QStringLiteral("tap 1002"),
                                            round % 4 == 3 ? QStringLiteral("finish")
                                                           : QStringLiteral("send")};
            const auto w = f.worker(QStringLiteral("KASA1"));
            QVERIFY(w->start());
            QElapsedTimer timer;
            timer.start();
            for (const QString& op : operations)
                w->post(op);
            if (round == 0) {
                // The first round runs to its end: how long a round takes
                // is where the kills of the others fall.
                for (int i = 0; i < operations.size(); ++i)
                    w->answer();
                roundMs = timer.elapsed();
                w->quit();
            } else {
                QThread::msleep(random.bounded(quint32(roundMs) + 1));
                w->kill();
            }
            // The terminal again, on the same computer: its start sends what
            // the queue still holds, and a send takes the lines still new.
            const auto again = f.worker(QStringLiteral("KASA1"));
            QVERIFY(again->start());
            QVERIFY(again->run(table));
            QVERIFY(again->run(QStringLiteral("send")));
            again->quit();
            int twice = 0;
            const QStringList faults = f.faults(true, &twice);
            QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("seed %1, round %2: %3")
                                                      .arg(seed)
                                                      .arg(round)
                                                      .arg(faults.join(QStringLiteral("; ")))));
            resent = twice;
        }
        qInfo("seed %u: a round takes %lld ms; %d jobs were sent again after a kill", seed, roundMs,
              resent);
    }
};

QTEST_MAIN(TestDispatchKill)
#include "tst_dispatchkill.moc"
