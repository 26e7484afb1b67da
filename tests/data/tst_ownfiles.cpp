// kavro-test: db
// The terminal's own files and secrets: what cannot be a database is refused
// by name and never opened as a new, empty outlet; the database, its folder
// and the server password are their owner's alone; a report statement
// cannot change data, whatever it calls.
#include "data/connectionsettings.h"
#include "data/dberror.h"
#include "data/inifile.h"
#include "data/inistore.h"
#include "data/norvanedb.h"
#include "data/serverpasswordfile.h"
#include "data/systemdatamodule.h"
#include "data/transaction.h"
#include "printing/templateengine.h"
#include "printing/templaterun.h"
#include "support/programfolderfiles.h"
#include "support/testsystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

const QString kParams = QStringLiteral("SQL Server Params");
constexpr QFileDevice::Permissions kUserBits =
    QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;

// The permissions as the owner and the others see them (Qt repeats the
// owner's for "user").
QFileDevice::Permissions permissionsOf(const QString& path)
{
    return QFileInfo(path).permissions() & ~kUserBits;
}

QString workingFile(const TestSystem& ts)
{
    return QDir(ts.home()).filePath(QStringLiteral("DB/KAVRO.SQLITE"));
}

bool serverHasDatabase(const QString& name)
{
    TNorvaneDB admin(QStringLiteral("admin"));
    const ConnectionTarget t =
        ConnectionSettings::serverTarget(TestSystem::serverParams(), QStringLiteral("postgres"));
    admin.setBeforeConnect([t] { return t; });
    return admin.scalar(QStringLiteral("SELECT 1 FROM pg_database WHERE datname=?"), {name})
        .isValid();
}

} // namespace

class TestOwnFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void whatCannotBeTheOutletIsRefusedByName_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("not a database") << QByteArray("Bu bir veritabanı değil.\n").repeated(200);
    }
    void whatCannotBeTheOutletIsRefusedByName()
    {
        QFETCH(QByteArray, content);
        TestSystem ts(notStarted());
        if (TestSystem::onPostgres()) {
            // On the server an empty name would have made a database there.
            ts.sys().ini().WriteIniValue(QStringLiteral("Database"), kParams,
                                         QStringLiteral("Database Name"), QString());
            try {
                ts.sys().start();
                QFAIL("started without a database name");
            } catch (const NoDatabaseConfigured& e) {
                QVERIFY2(e.why().contains(QLatin1String("Database Name")), qPrintable(e.why()));
            }
            QVERIFY(!serverHasDatabase(QStringLiteral("mireldemo")));
            QCOMPARE(iniValue(ts, kParams, QStringLiteral("Database Name")), QString());
            return;
        }
        const QString file = workingFile(ts);
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(content);
        }
        try {
            ts.sys().start();
            QFAIL("a file that is no database was opened");
        } catch (const DbError& e) {
            QVERIFY2(e.message().contains(file), qPrintable(e.message()));
        }
        // Nothing was built into it.
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), content);
        // The command line says the same and stops.
        const CliRun r =
            runCli({QStringLiteral("--home"), ts.home(), QStringLiteral("session")}, "tables\n");
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(file), qPrintable(r.err));
    }

    void databaseAndSecretsAreTheOwnersOnly()
    {
        TestSystem ts(notStarted());
        const QFileDevice::Permissions ownerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        const QFileDevice::Permissions ownerFolder = ownerFile | QFileDevice::ExeOwner;
        if (TestSystem::onPostgres()) {
            // A connection file of an older version, with the password in it.
            const QString password = TestSystem::serverParams().password;
            QVERIFY(ServerPasswordFile(ts.sys().folder()).write(QString()));
            ts.sys().ini().WriteIniValue(QStringLiteral("Database"), kParams,
                                         QStringLiteral("Numeric Pswd Encrypted"), password);
            ts.sys().start();
            QVERIFY(ts.sys().DB().scalar(QStringLiteral("SELECT 1")).isValid());
            QCOMPARE(iniValue(ts, kParams, QStringLiteral("Numeric Pswd Encrypted")),
                     QStringLiteral("<none>"));
            const QString stored = ServerPasswordFile(ts.sys().folder()).path();
            QCOMPARE(permissionsOf(stored), ownerFile);
            QCOMPARE(permissionsOf(QFileInfo(stored).path()), ownerFolder);
            QCOMPARE(ts.filesContaining(password), QStringList());
            return;
        }
        // A database and folder an older version left readable by all.
        const QString file = workingFile(ts);
        const QFileDevice::Permissions open =
            ownerFile | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        QVERIFY(QFile::setPermissions(file, open));
        QVERIFY(QFile::setPermissions(QFileInfo(file).path(), open | QFileDevice::ExeOwner |
                                                                  QFileDevice::ExeGroup |
                                                                  QFileDevice::ExeOther));
        ts.sys().start();
        QCOMPARE(permissionsOf(file), ownerFile);
        QCOMPARE(permissionsOf(QFileInfo(file).path()), ownerFolder);
        // A new database is private from its first byte.
        const QString fresh = QDir(ts.home()).filePath(QStringLiteral("DB/YENI.SQLITE"));
        emptyDatabase(fresh);
        QCOMPARE(permissionsOf(fresh), ownerFile);
    }

    void reportStatementsCannotWrite()
    {
        TestSystem ts;
        TNorvaneDB& db = ts.sys().DB();
        const int rows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG")).toInt();
        const QString write = QStringLiteral("DELETE FROM CONFIG RETURNING KEYNAME");
        // Alone and inside a unit of work that goes on afterwards.
        QVERIFY_THROWS_EXCEPTION(DbError, db.readOnlyQuery(write));
        QCOMPARE(db.readOnlyQuery(QStringLiteral("SELECT COUNT(*) FROM CONFIG")).scalar().toInt(),
                 rows);
        {
            Transaction tx(db);
            db.execute(QStringLiteral("UPDATE CONFIG SET VALUESTR=VALUESTR"));
            QVERIFY_THROWS_EXCEPTION(DbError, db.readOnlyQuery(write));
            db.execute(QStringLiteral("DELETE FROM LOG"));
            tx.commit();
        }
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG")).toInt(), rows);
        // The connection writes again afterwards.
        QCOMPARE(db.execute(QStringLiteral("UPDATE CONFIG SET VALUESTR=VALUESTR WHERE 1=0")), 0);

        if (!TestSystem::onPostgres())
            return; // the embedded engine has no function that writes
        QVERIFY(ts.sys().config().WriteConfig(QStringLiteral("Test"), QStringLiteral("İşaret"),
                                              QStringLiteral("1")));
        const auto markerKept = [&db] {
            return db.scalar(QStringLiteral("SELECT COUNT(*) FROM CONFIG WHERE KEYNAME=?"),
                             {QStringLiteral("İşaret")})
                       .toInt() == 1;
        };
        // A function that writes, called from each place a report statement
        // comes from: a template's query line and the command line.
        db.execute(QStringLiteral("CREATE FUNCTION kavro_t_write() RETURNS integer LANGUAGE sql AS "
                                  "$$ DELETE FROM CONFIG; SELECT 1 $$"));
        QDir().mkpath(QDir(ts.home()).filePath(QStringLiteral("Tsr")));
        QFile tpl(QDir(ts.home()).filePath(QStringLiteral("Tsr/YAZAN.LST")));
        QVERIFY(tpl.open(QIODevice::WriteOnly));
        tpl.write(TemplateRun::kQueryMarker.toUtf8() + "\nSELECT kavro_t_write() AS X\n[X  ]\n");
        tpl.close();
        const TextDocument doc = TemplateEngine(ts.sys()).fill(QStringLiteral("YAZAN.LST"), {}, {});
        QVERIFY(!doc.ok());
        QVERIFY(markerKept());
        const CliRun r = runCli({QStringLiteral("--home"), ts.home(), QStringLiteral("print"),
                                 QStringLiteral("YAZAN.LST"), QStringLiteral("--master"),
                                 QStringLiteral("SELECT kavro_t_write() AS X")});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(QLatin1String("read-only")), qPrintable(r.err));
        QVERIFY(markerKept());
    }
};

QTEST_GUILESS_MAIN(TestOwnFiles)
#include "tst_ownfiles.moc"
