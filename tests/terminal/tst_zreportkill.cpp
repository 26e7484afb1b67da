// kavro-test: db
// The Z report killed, as a power cut would, before each statement it
// writes in turn, for every department and for the terminal's own.
// Afterwards the day in scope is either wholly archived, booked out and
// deleted or untouched, a Z report run again completes it, and a department
// out of scope keeps its day whatever happened.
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
    bool all = true; // every department, or the worker's restaurant "01"
    int days = 0;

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
        ++days;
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
        const QString checks = all ? QStringLiteral("1=1") : QStringLiteral("DEPKODU='01'");
        const QString slips = all ? QStringLiteral("1=1") : QStringLiteral("SDEPART='01'");
        return {count(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE ") + checks),
                count(QStringLiteral("SELECT COUNT(*) FROM FISARSIV WHERE ") + checks),
                count(QStringLiteral("SELECT COUNT(*) FROM DEPOFIS WHERE ") + slips),
                count(QStringLiteral("SELECT COUNT(*) FROM XRAP"))};
    }

    // The bar's checks of every day laid so far, as they were laid.
    bool otherDepartmentKept()
    {
        return all ||
               (count(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE DEPKODU='02'")) ==
                    3 * days &&
                count(QStringLiteral("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER IN (SELECT "
                                     "FISCOUNTER FROM ADISYON WHERE DEPKODU='02')")) == 6 * days &&
                count(QStringLiteral("SELECT COUNT(*) FROM FISARSIV WHERE DEPKODU='02'")) == 0 &&
                count(QStringLiteral("SELECT COUNT(*) FROM DEPOFIS WHERE SDEPART='02'")) == 0);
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
    void killedBeforeEachWrite_data()
    {
        QTest::addColumn<bool>("all");
        QTest::newRow("every department") << true;
        QTest::newRow("one department") << false;
    }
    void killedBeforeEachWrite()
    {
        QFETCH(bool, all);
        KillFixture f;
        f.all = all;
        const QString zreport = all ? QStringLiteral("zreport all") : QStringLiteral("zreport");
        QCOMPARE(f.products.size(), 2);
        for (int n = 1;; ++n) {
            QVERIFY2(n < 200, "the Z report never ran to its end");
            if (f.day().checks == 0)
                f.newDay(n);
            const Day before = f.day();
            const auto w = f.worker(QStringLiteral("KASA1"));
            QVERIFY(w->start());
            QVERIFY(w->run(QStringLiteral("killat %1").arg(n)));
            const bool completed = w->run(zreport);
            w->kill();
            const Day after = f.day();
            QVERIFY2(f.otherDepartmentKept(),
                     qPrintable(QStringLiteral("killed before write %1").arg(n)));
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
                QVERIFY(again->run(zreport));
                again->quit();
                QVERIFY(f.done(before, f.day()));
                QVERIFY(f.otherDepartmentKept());
            }
        }
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM DEPOFIS")),
                 f.count(QStringLiteral("SELECT COUNT(DISTINCT DEPOFISID) FROM DEPOFIS")));
    }
};

QTEST_GUILESS_MAIN(TestZReportKill)
#include "tst_zreportkill.moc"
