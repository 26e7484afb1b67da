// kavro-test: db
// Document numbers shared by every terminal, the audit rows of actions and
// the footer figures of lists.
#include "data/auditlog.h"
#include "data/counters.h"
#include "data/datasettotals.h"
#include "data/dberror.h"
#include "data/ddset.h"
#include "data/norvanedb.h"
#include "data/tableaggregates.h"
#include "support/testsystem.h"

#include <QProcess>
#include <QTest>

#include <algorithm>

using namespace kavro;
using kavro::test::TestSystem;

class TestCounters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sequenceStartsAtOneAndStoresTheNext()
    {
        TestSystem t;
        TNorvaneDB& db = t.sys().DB();
        QCOMPARE(Counters::NextNumber(db, QStringLiteral("ADISYON")), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT SIRANO FROM SAYACLAR WHERE TABLENAME='ADISYON'"))
                     .toLongLong(),
                 2);
        QCOMPARE(Counters::NextNumber(db, QStringLiteral("ADISYON")), 2);
        QCOMPARE(db.scalar(QStringLiteral("SELECT SIRANO FROM SAYACLAR WHERE TABLENAME='ADISYON'"))
                     .toLongLong(),
                 3);
        // A row whose number was never set hands out 0.
        db.execute(QStringLiteral("INSERT INTO SAYACLAR (TABLENAME,SIRANO) VALUES ('BOS',NULL)"));
        QCOMPARE(Counters::NextNumber(db, QStringLiteral("BOS")), 0);
        QCOMPARE(Counters::NextNumber(db, QStringLiteral("BOS")), 1);
    }

    void failureIsAnErrorNotADayNumber()
    {
        TestSystem t;
        t.sys().DB().execute(QStringLiteral("DROP TABLE SAYACLAR"));
        try {
            Counters::NextNumber(t.sys().DB(), QStringLiteral("ADISYON"));
            QFAIL("a counter that cannot be read must not hand out a number");
        } catch (const DbError& e) {
            QVERIFY(e.message().startsWith(QStringLiteral("Sıradaki Fis No Okunamıyor")));
        }
    }

    void fourTerminalsNeverShareANumber()
    {
        TestSystem t;
        QList<QProcess*> workers;
        for (int i = 0; i < 4; ++i) {
            auto* p = new QProcess(this);
            p->start(QStringLiteral(KAVRO_COUNTERWORKER_PATH),
                     {t.home(), QStringLiteral("ADISYONFISNO01"), QStringLiteral("250")});
            workers << p;
        }
        QList<qint64> numbers;
        for (QProcess* p : workers) {
            QVERIFY(p->waitForFinished(300000));
            QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
            for (const QByteArray& line : p->readAllStandardOutput().split('\n')) {
                if (!line.isEmpty())
                    numbers << line.toLongLong();
            }
        }
        std::sort(numbers.begin(), numbers.end());
        QCOMPARE(numbers.size(), 1000);
        for (int i = 0; i < numbers.size(); ++i)
            QCOMPARE(numbers[i], qint64(i + 1));
    }

    void writeLogStripsQuotesAndCuts()
    {
        TestSystem t;
        t.sys().session().userCode = QStringLiteral("SUPERVISOR");
        QVERIFY(t.sys().audit().WriteLog(
            QStringLiteral("PTARIH"), QStringLiteral("0"), QStringLiteral("SETPROGDATE"),
            QStringLiteral("'31.12.2008' \"tarih\" ") + QString(200, u'x')));
        const SqlResult r = t.sys().DB().query(QStringLiteral(
            "SELECT * FROM LOGLISTESI WHERE ISLEM='SETPROGDATE' AND TABLOADI='PTARIH' "
            "AND KULLANICI='SUPER(KASA1)'"));
        QCOMPARE(r.size(), 1);
        QCOMPARE(r.text(0, QStringLiteral("DEGISIKLIK")),
                 (QStringLiteral("31.12.2008 tarih ") + QString(200, u'x')).left(100));
        QCOMPARE(r.text(0, QStringLiteral("KULLANICI")), QStringLiteral("SUPER(KASA1)"));
        QCOMPARE(r.text(0, QStringLiteral("TABLOADI")), QStringLiteral("PTARIH"));
    }

    void aggregates()
    {
        TestSystem t;
        TNorvaneDB& db = t.sys().DB();
        db.execute(QStringLiteral("INSERT INTO DOVIZISL (KODU,KUR1,KUR2) VALUES ('A',1500.5,200),"
                                  "('A',10,0),('B',0,5000)"));
        TableAggregates& a = t.sys().aggregates();
        QCOMPARE(a.CountRows(QStringLiteral("DOVIZISL")), 3);
        QCOMPARE(a.CountRows(QStringLiteral("DOVIZISL"), QStringLiteral("WHERE KODU=?"),
                             {QStringLiteral("A")}),
                 2);
        QCOMPARE(a.SumDifference(QStringLiteral("DOVIZISL"), QStringLiteral("KUR1"),
                                 QStringLiteral("KUR2"), QStringLiteral("WHERE KODU=?"),
                                 {QStringLiteral("A")}),
                 1310.5);
        QCOMPARE(a.BalanceText(QStringLiteral("DOVIZISL"), QStringLiteral("KUR1"),
                               QStringLiteral("KUR2")),
                 QStringLiteral("3.689,50 (A)"));
        QCOMPARE(TableAggregates::balanceText(0), QStringLiteral("0,00 "));

        TDDSet set(t.sys());
        set.eTableName = QStringLiteral("DOVIZISL");
        set.eFilter = QStringLiteral("KODU=?");
        set.eFilterParams = {QStringLiteral("A")};
        QCOMPARE(DataSetTotals::DataSetSum(set, QStringLiteral("KUR1"), QStringLiteral("KUR2")),
                 1310.5);
        QVERIFY(!set.Active());
        QCOMPARE(
            DataSetTotals::DebitCreditText(set, QStringLiteral("KUR1"), QStringLiteral("KUR2")),
            QStringLiteral("Borç :1.510,50  Alacak :200,00  Bakiye :1.310,50"));
        t.ui().clearEvents();
        QCOMPARE(a.CountRows(QStringLiteral("DOVIZISL;DROP TABLE DOVIZISL")), 0);
        QCOMPARE(t.ui().events().size(), 1);
        QVERIFY(db.tableExists(QStringLiteral("DOVIZISL")));
    }
};

QTEST_GUILESS_MAIN(TestCounters)
#include "tst_counters.moc"
