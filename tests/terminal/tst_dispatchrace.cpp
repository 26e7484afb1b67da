// kavro-test: db
// Two terminals, each a process of its own, send and print the same check at
// the same moment: every line goes on exactly one ticket with its whole
// quantity, an interim check is printed and counted once, and a unit tapped
// at one terminal while the other builds a ticket goes on the next ticket.
#include "workerfixture.h"

using namespace kavro;
using namespace kavro::test;

class TestDispatchRace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twoTerminalsSendAndPrintOneCheck()
    {
        WorkerFixture f;
        const auto a = f.worker(QStringLiteral("KASA1"));
        const auto b = f.worker(QStringLiteral("KASA2"));
        QVERIFY(a->start());
        QVERIFY(b->start());
        const QString table = QStringLiteral("table 101");
        // Kitchen, pastry and bar lines, a few more each round.
        const QStringList taps = {QStringLiteral("tap 1001"), QStringLiteral("tap 1501 2"),
                                  QStringLiteral("tap 2001"), QStringLiteral("tap 1301 3")};
        // What each terminal does at the same moment.
        const QList<std::pair<QString, QString>> moves = {
            {QStringLiteral("interim"), QStringLiteral("interim")},
            {QStringLiteral("send"), QStringLiteral("interim")},
            {QStringLiteral("interim"), QStringLiteral("send")},
            {QStringLiteral("send"), QStringLiteral("send")},
        };
        for (int round = 0; round < 20; ++round) {
            QVERIFY(a->run(table));
            for (int t = 0; t <= round % taps.size(); ++t)
                QVERIFY(a->run(taps.at((round + t) % taps.size())));
            QVERIFY(a->run(table));
            QVERIFY(b->run(table));
            const auto& [first, second] = moves.at(round % moves.size());
            a->post(first);
            b->post(second);
            QVERIFY2(a->answer(), qPrintable(a->shown().join(u'\n')));
            QVERIFY2(b->answer(), qPrintable(b->shown().join(u'\n')));
            const QStringList faults = f.faults(false);
            QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("round %1: ").arg(round) +
                                                  faults.join(QStringLiteral("; "))));
        }
        // Whatever was left new goes out with one more send.
        QVERIFY(a->run(table));
        QVERIFY(a->run(QStringLiteral("send")));
        const QStringList faults = f.faults(true);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        QVERIFY2(a->alarms().isEmpty(), qPrintable(a->alarms().join(u'\n')));
        QVERIFY2(b->alarms().isEmpty(), qPrintable(b->alarms().join(u'\n')));
        // Each interim check printed what was new once: YAZCOUNT is the
        // number of lines on the printed interim checks.
        const qint64 fis =
            f.db()
                .scalar(QStringLiteral("SELECT FISCOUNTER FROM ADISYON WHERE MASANO='101'"))
                .toLongLong();
        QCOMPARE(f.count(QStringLiteral("SELECT YAZCOUNT FROM ADISYON WHERE FISCOUNTER=?"), {fis}),
                 f.count(QStringLiteral("SELECT COUNT(*) FROM PRINTJOBSATIR WHERE FISCOUNTER=? AND "
                                        "TUR=1"),
                         {fis}));
        QVERIFY(f.count(QStringLiteral("SELECT YAZCOUNT FROM ADISYON WHERE FISCOUNTER=?"), {fis}) >
                0);
        a->quit();
        b->quit();
    }

    void unitsTappedWhileAnotherTerminalSends()
    {
        WorkerFixture f;
        const auto a = f.worker(QStringLiteral("KASA1"));
        const auto b = f.worker(QStringLiteral("KASA2"));
        QVERIFY(a->start());
        QVERIFY(b->start());
        QVERIFY(a->run(QStringLiteral("table 102")));
        QVERIFY(b->run(QStringLiteral("table 102")));
        // Forty taps on the soup at one terminal while the other sends the
        // check again and again.
        a->post(QStringLiteral("tap 1001 40"));
        for (int i = 0; i < 12; ++i)
            QVERIFY(b->run(QStringLiteral("send")));
        QVERIFY(a->answer());
        QVERIFY(b->run(QStringLiteral("send")));
        const QStringList faults = f.faults(true);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        // Every unit tapped is on the check and on a ticket, once.
        QCOMPARE(f.count(QStringLiteral("SELECT SUM(L.ADET) FROM PRINTJOBSATIR L JOIN ADSSATIR A "
                                        "ON A.COUNTER=L.SATIRCOUNTER JOIN STOK S ON "
                                        "S.STOKID=A.STOKID WHERE S.KODU='1001' AND L.TUR=0")),
                 40);
        QCOMPARE(f.count(QStringLiteral("SELECT SUM(A.ADET) FROM ADSSATIR A JOIN STOK S ON "
                                        "S.STOKID=A.STOKID WHERE S.KODU='1001'")),
                 40);
        QVERIFY2(b->alarms().isEmpty(), qPrintable(b->alarms().join(u'\n')));
        a->quit();
        b->quit();
    }
};

QTEST_MAIN(TestDispatchRace)
#include "tst_dispatchrace.moc"
