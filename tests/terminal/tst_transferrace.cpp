// kavro-test: db
// Two terminals, each a process of its own, move their checks onto the same
// free table at the same moment: one check lands on the table, the other is
// asked again and goes to an additional check on it; no line is lost or
// doubled and no ticket is sent twice.
#include "workerfixture.h"

using namespace kavro;
using namespace kavro::test;

class TestTransferRace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void twoTerminalsTakeTheSameFreeTable()
    {
        WorkerFixture f;
        const auto a = f.worker(QStringLiteral("KASA1"));
        const auto b = f.worker(QStringLiteral("KASA2"));
        QVERIFY(a->start());
        QVERIFY(b->start());
        for (int round = 0; round < 4; ++round) {
            const QString from1 = QString::number(101 + 2 * round);
            const QString from2 = QString::number(102 + 2 * round);
            const QString target = QString::number(120 + round);
            QVERIFY(a->run(QStringLiteral("table ") + from1));
            QVERIFY(a->run(QStringLiteral("tap 1001 2")));
            QVERIFY(a->run(QStringLiteral("send")));
            QVERIFY(b->run(QStringLiteral("table ") + from2));
            QVERIFY(b->run(QStringLiteral("tap 2001 3")));
            QVERIFY(b->run(QStringLiteral("send")));
            // Whatever each is asked (the confirmation, the notice, and for
            // the one that comes second the choice for the occupied table),
            // the answer is the extra check; a notice takes any answer.
            for (int i = 0; i < 4; ++i) {
                QVERIFY(a->run(QStringLiteral("answer Ek Adisyon Aç")));
                QVERIFY(b->run(QStringLiteral("answer Ek Adisyon Aç")));
            }
            const double before =
                f.db().scalar(QStringLiteral("SELECT SUM(ADET) FROM ADSSATIR")).toDouble();
            a->post(QStringLiteral("transfer ") + target);
            b->post(QStringLiteral("transfer ") + target);
            QVERIFY2(a->answer(), qPrintable(a->shown().join(u'\n')));
            QVERIFY2(b->answer(), qPrintable(b->shown().join(u'\n')));
            QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE DEPKODU='01' AND "
                                            "MASANO=?"),
                             {target}),
                     1);
            QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE DEPKODU='01' AND "
                                            "MASANO=?"),
                             {target + QStringLiteral("/1")}),
                     1);
            QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE MASANO IN (?,?)"),
                             {from1, from2}),
                     0);
            QCOMPARE(f.db().scalar(QStringLiteral("SELECT SUM(ADET) FROM ADSSATIR")).toDouble(),
                     before);
            const QStringList faults = f.faults(false);
            QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("round %1: ").arg(round) +
                                                  faults.join(QStringLiteral("; "))));
            QVERIFY(a->run(QStringLiteral("release")));
            QVERIFY(b->run(QStringLiteral("release")));
        }
        QVERIFY2(a->alarms().isEmpty(), qPrintable(a->alarms().join(u'\n')));
        QVERIFY2(b->alarms().isEmpty(), qPrintable(b->alarms().join(u'\n')));
        a->quit();
        b->quit();
    }
};

QTEST_GUILESS_MAIN(TestTransferRace)
#include "tst_transferrace.moc"
