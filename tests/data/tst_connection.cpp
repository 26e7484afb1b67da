// Reading the connection file and the command line into a connection.
#include "data/connectionsettings.h"
#include "data/inifile.h"
#include "data/inistore.h"
#include "data/programfolder.h"
#include "data/serverpasswordfile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace kavro;

class TestConnection : public QObject
{
    Q_OBJECT

private:
    static void writeIni(const QTemporaryDir& dir, const QByteArray& text)
    {
        QFile f(dir.filePath(QStringLiteral("Database.Ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    static void touch(const QString& path)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

private Q_SLOTS:
    void emptyFileAsksForADatabase()
    {
        QTemporaryDir dir;
        ProgramFolder folder(dir.path());
        IniStore ini(folder);
        ConnectionSettings settings(folder, ini);
        QVERIFY_THROWS_EXCEPTION(NoDatabaseConfigured, settings.ReadConnectionParams());
        const IniFile written = IniFile::load(dir.filePath(QStringLiteral("Database.Ini")));
        QCOMPARE(
            written.value(QStringLiteral("Database"), QStringLiteral("SQL Server 2000"), QString()),
            QStringLiteral("1"));
        QCOMPARE(written.value(QStringLiteral("SQL Server Params"), QStringLiteral("Login Name"),
                               QString()),
                 QStringLiteral("SA"));
    }

    void serverParametersAreUsedAsStored()
    {
        QTemporaryDir dir;
        writeIni(dir, "[Database]\nSQL Server 2000=1\n[SQL Server Params]\n"
                      "Server Name=db.otel.local:6543\nLogin Name=kasa\n"
                      "Numeric Pswd Encrypted=a;b c=d\nDatabase Name=OTEL2026\n");
        ProgramFolder folder(dir.path());
        IniStore ini(folder);
        ConnectionSettings settings(folder, ini);
        const ConnectionParams p = settings.ReadConnectionParams();
        QVERIFY(p.server);
        QCOMPARE(p.password, QStringLiteral("a;b c=d"));
        const ConnectionTarget t = settings.ApplyConnectionString(p, p.databaseName);
        QCOMPARE(t.driver, QStringLiteral("QPSQL"));
        QCOMPARE(t.host, QStringLiteral("db.otel.local"));
        QCOMPARE(t.port, 6543);
        QCOMPARE(t.user, QStringLiteral("kasa"));
        QCOMPARE(t.password, QStringLiteral("a;b c=d"));
        QCOMPARE(t.databaseName, QStringLiteral("otel2026"));
        QVERIFY(!t.describe().contains(QLatin1String("a;b")));
    }

    void passwordMovesOutOfTheConnectionFile()
    {
        QTemporaryDir dir;
        writeIni(dir, "[Database]\nSQL Server 2000=1\n[SQL Server Params]\n"
                      "Server Name=db.otel.local\nLogin Name=kasa\n"
                      "Numeric Pswd Encrypted=gizli-42\nDatabase Name=OTEL2026\n");
        ProgramFolder folder(dir.path());
        IniStore ini(folder);
        ConnectionSettings settings(folder, ini);
        // The first read works with the old file and moves the password out.
        QCOMPARE(settings.ReadConnectionParams().password, QStringLiteral("gizli-42"));
        QFile connectionFile(dir.filePath(QStringLiteral("Database.Ini")));
        QVERIFY(connectionFile.open(QIODevice::ReadOnly));
        QVERIFY(!connectionFile.readAll().contains("gizli-42"));
        const ServerPasswordFile passwordFile(folder);
        QCOMPARE(passwordFile.read(), std::optional<QString>(QStringLiteral("gizli-42")));
        QCOMPARE(QFileInfo(passwordFile.path()).permissions() &
                     ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(settings.ReadConnectionParams().password, QStringLiteral("gizli-42"));

        // The connection file copied to a new terminal carries no password.
        QTemporaryDir other;
        QVERIFY(
            QFile::copy(connectionFile.fileName(), other.filePath(QStringLiteral("Database.Ini"))));
        ProgramFolder otherFolder(other.path());
        IniStore otherIni(otherFolder);
        QCOMPARE(ConnectionSettings(otherFolder, otherIni).ReadConnectionParams().password,
                 QString());

        // One written into the connection file by hand later takes over.
        IniFile edited = IniFile::load(connectionFile.fileName());
        edited.setValue(QStringLiteral("SQL Server Params"),
                        QStringLiteral("Numeric Pswd Encrypted"), QStringLiteral("yeni-43"));
        QVERIFY(edited.save(connectionFile.fileName()));
        QCOMPARE(settings.ReadConnectionParams().password, QStringLiteral("yeni-43"));
        QCOMPARE(passwordFile.read(), std::optional<QString>(QStringLiteral("yeni-43")));
    }

    void serverWithoutADatabaseNameCreatesNothing()
    {
        QTemporaryDir dir;
        // A server that would refuse at once, were it asked anything.
        writeIni(dir, "[Database]\nSQL Server 2000=1\n[SQL Server Params]\n"
                      "Server Name=127.0.0.1:1\nLogin Name=kasa\nDatabase Name=\n");
        ProgramFolder folder(dir.path());
        IniStore ini(folder);
        ConnectionSettings settings(folder, ini);
        try {
            settings.ReadConnectionParams();
            QFAIL("a server without a database name cannot be opened");
        } catch (const NoDatabaseConfigured& e) {
            QVERIFY2(e.why().contains(QLatin1String("\"Database Name\"")), qPrintable(e.why()));
        }
        QCOMPARE(IniFile::load(dir.filePath(QStringLiteral("Database.Ini")))
                     .value(QStringLiteral("SQL Server Params"), QStringLiteral("Database Name"),
                            QStringLiteral("<none>")),
                 QString());
    }

    void stockInstanceGetsItsDefaultPasswordFromASetting()
    {
        QTemporaryDir dir;
        writeIni(dir, "[SQL Server Params]\nServer Name=KASA\\MIRELSQL\nDatabase Name=X\n");
        ProgramFolder folder(dir.path());
        IniStore ini(folder);
        ConnectionSettings settings(folder, ini);
        QCOMPARE(settings.ReadConnectionParams().password, QStringLiteral("58736947"));

        writeIni(dir, "[SQL Server Params]\nServer Name=KASA\\MIRELSQL\nDatabase Name=X\n"
                      "MIRELSQL Varsayilan Sifresi=degisti\n");
        QCOMPARE(settings.ReadConnectionParams().password, QStringLiteral("degisti"));
    }

    void embeddedFile()
    {
        QTemporaryDir dir;
        writeIni(dir, "[Database]\nSQL Server 2000=0\n");
        ProgramFolder folder(dir.path());
        IniStore ini(folder);
        ConnectionSettings settings(folder, ini);
        QVERIFY_THROWS_EXCEPTION(NoDatabaseConfigured, settings.ReadConnectionParams());
        folder.ensureFolder(QStringLiteral("DB"));
        touch(dir.filePath(QStringLiteral("DB/kavro.sqlite"))); // found whatever its case
        const ConnectionParams p = settings.ReadConnectionParams();
        QVERIFY(!p.server);
        QCOMPARE(settings.ApplyConnectionString(p, p.databaseName).databaseName,
                 dir.filePath(QStringLiteral("DB/kavro.sqlite")));
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("database");
        QTest::addColumn<bool>("warned");
        QTest::newRow("file below DB") << QStringList{QStringLiteral("OTEL.MDB")} << false
                                       << QStringLiteral("DB\\OTEL.MDB") << false;
        QTest::newRow("missing file") << QStringList{QStringLiteral("YOK.MDB")} << false
                                      << QStringLiteral("DB\\KAVRO.SQLITE") << true;
        QTest::newRow("server") << QStringList{QStringLiteral("OTEL"), QStringLiteral("srv"),
                                               QStringLiteral("kasa")}
                                << true << QStringLiteral("OTEL") << false;
    }
    void commandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, server);
        QFETCH(QString, database);
        QFETCH(bool, warned);
        QTemporaryDir dir;
        ProgramFolder folder(dir.path());
        folder.ensureFolder(QStringLiteral("DB"));
        touch(dir.filePath(QStringLiteral("DB/OTEL.MDB")));
        IniStore ini(folder);
        qputenv("KAVRO_DB_PASSWORD", "ortamdan");
        ConnectionSettings settings(folder, ini, args);
        const ConnectionParams p = settings.ReadConnectionParams();
        QCOMPARE(p.server, server);
        QCOMPARE(p.databaseName, database);
        QCOMPARE(!settings.commandLineWarning().isEmpty(), warned);
        QVERIFY(p.programDateRolls);
        if (server) {
            QCOMPARE(p.serverName, QStringLiteral("srv"));
            QCOMPARE(p.password, QStringLiteral("ortamdan"));
        }
    }
};

QTEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"
