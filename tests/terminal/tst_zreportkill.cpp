// kavro-test: db
// The Z report killed, as a power cut would, before each statement it
// writes in turn. Afterwards the day is either wholly archived, booked out
// and deleted or untouched, and a Z report run again completes it.
#include "workerfixture.h"

using namespace kavro;
using namespace kavro::test;

namespace {

struct Day
{
    int checks = 0;
    int archived = 0;
    int slips = 0;
    int reports = 0;
};

struct KillFixture : WorkerFixture
{
    QVariantList products;

    KillFixture()
    {
        db().forEachRow(QStringLiteral("SELECT STOKID FROM STOK ORDER BY STOKID"), {},
                        [this](const QVariantList& r) {
                            if (products.size() < 2)
                                products << r[0];
                        });
    }

    // A day of six closed checks in two departments, two lines each.
    void newDay(int round)
    {
        for (int i = 0; i < 6; ++i) {
            const qint64 fis = 900000 + round * 10 + i;
            exec(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TUR,TOPLAM) "
                                "VALUES (?,?,?,?,30)"),
                 {fis, i % 2 ? QStringLiteral("01") : QStringLiteral("02"),
                  QStringLiteral("Z%1").arg(i),
                  i == 5 ? QStringLiteral("ZAYII") : QStringLiteral("SATIS")});
            exec(QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,TUTAR) "
                                "VALUES (?,?,1,10,10),(?,?,2,10,20)"),
                 {fis, products.value(0), fis, products.value(1)});
        }
    }

    Day day()
    {
        return {count(QStringLiteral("SELECT COUNT(*) FROM ADISYON")),
                count(QStringLiteral("SELECT COUNT(*) FROM FISARSIV")),
                count(QStringLiteral("SELECT COUNT(*) FROM DEPOFIS")),
                count(QStringLiteral("SELECT COUNT(*) FROM XRAP"))};
    }

    // The whole day went through: nothing left, every check archived once.
    bool done(const Day& before, const Day& after)
    {
        return after.checks == 0 && after.archived == before.archived + before.checks &&
               after.slips > before.slips && after.reports == before.reports + 1 &&
               count(QStringLiteral("SELECT COUNT(*) FROM FSSTRARV")) == 2 * after.archived;
    }
    bool untouched(const Day& before, const Day& after)
    {
        return after.checks == before.checks && after.archived == before.archived &&
               after.slips == before.slips && after.reports == before.reports;
    }
};

} // namespace

class TestZReportKill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void killedBeforeEachWrite()
    {
        KillFixture f;
        QCOMPARE(f.products.size(), 2);
        for (int n = 1;; ++n) {
            QVERIFY2(n < 200, "the Z report never ran to its end");
            if (f.day().checks == 0)
                f.newDay(n);
            const Day before = f.day();
            const auto w = f.worker(QStringLiteral("KASA1"));
            QVERIFY(w->start());
            QVERIFY(w->run(QStringLiteral("killat %1").arg(n)));
            const bool completed = w->run(QStringLiteral("zreport all"));
            w->kill();
            const Day after = f.day();
            if (completed) {
                // Past the last write: nothing was cut.
                QVERIFY(f.done(before, after));
                qInfo("the Z report ran to its end after %d kills", n - 1);
                break;
            }
            QVERIFY2(f.done(before, after) || f.untouched(before, after),
                     qPrintable(QStringLiteral("killed before write %1: %2 checks, %3 archived")
                                    .arg(n)
                                    .arg(after.checks)
                                    .arg(after.archived)));
            if (f.untouched(before, after)) {
                const auto again = f.worker(QStringLiteral("KASA1"));
                QVERIFY(again->start());
                QVERIFY(again->run(QStringLiteral("zreport all")));
                again->quit();
                QVERIFY(f.done(before, f.day()));
            }
        }
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM DEPOFIS")),
                 f.count(QStringLiteral("SELECT COUNT(DISTINCT DEPOFISID) FROM DEPOFIS")));
    }
};

QTEST_GUILESS_MAIN(TestZReportKill)
#include "tst_zreportkill.moc"
