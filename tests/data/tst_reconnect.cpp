// kavro-test: postgresql
// A server connection lost in the middle of a session (backend killed by an
// administrator, server restarted) is opened again by the next statement.
#include "data/connectionsettings.h"
#include "data/dberror.h"
#include "data/norvanedb.h"
#include "data/transaction.h"
#include "support/testsystem.h"

#include <QTest>

using namespace kavro;
using kavro::test::TestSystem;

class TestReconnect : public QObject
{
    Q_OBJECT

private:
    static void kill(TNorvaneDB& db)
    {
        const QString pid = db.backendProcessId();
        QVERIFY(!pid.isEmpty());
        TNorvaneDB admin(QStringLiteral("admin"));
        const ConnectionTarget t = ConnectionSettings::serverTarget(TestSystem::serverParams(),
                                                                    QStringLiteral("postgres"));
        admin.setBeforeConnect([t] { return t; });
        QVERIFY(
            admin.scalar(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid.toInt()}).toBool());
    }

private Q_SLOTS:
    void readAfterKillSucceeds()
    {
        TestSystem t;
        TNorvaneDB& db = t.sys().DB();
        const QString before = db.backendProcessId();
        kill(db);
        QVERIFY(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG")).toInt() > 0);
        QVERIFY(db.backendProcessId() != before);
        // The session settings were applied again on the new connection.
        QCOMPARE(db.scalar(QStringLiteral("SHOW statement_timeout")).toString(),
                 QStringLiteral("5min"));
    }

    void writeAfterKillFailsOnceThenWorks()
    {
        TestSystem t;
        TNorvaneDB& db = t.sys().DB();
        kill(db);
        // Whether a write reached the server is unknown, so it is not repeated.
        try {
            db.execute(QStringLiteral("UPDATE CONFIG SET VALUESTR=VALUESTR WHERE 1=0"));
            QFAIL("a write on a killed connection cannot succeed");
        } catch (const DbError& e) {
            QVERIFY(e.connectionLost());
        }
        QCOMPARE(db.execute(QStringLiteral("UPDATE CONFIG SET VALUESTR=VALUESTR WHERE 1=0")), 0);
    }

    void transactionsSurviveALostConnection()
    {
        TestSystem t;
        TNorvaneDB& db = t.sys().DB();
        const int rows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG")).toInt();
        {
            Transaction tx(db);
            db.execute(QStringLiteral("DELETE FROM CONFIG"));
            kill(db);
            QVERIFY_THROWS_EXCEPTION(DbError, db.execute(QStringLiteral("DELETE FROM LOG")));
            QVERIFY_THROWS_EXCEPTION(DbError, tx.commit());
        }
        // Nothing of the cut transaction remains.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG")).toInt(), rows);

        // A transaction begun on a connection lost while idle just starts
        // on a new one.
        kill(db);
        Transaction tx(db);
        db.execute(QStringLiteral("DELETE FROM LOG"));
        tx.commit();
    }
};

QTEST_GUILESS_MAIN(TestReconnect)
#include "tst_reconnect.moc"
