// kavro-test: db
// Choosing and creating the working database, and writing the choice where
// the connection settings read it.
#include "data/connectionsettings.h"
#include "data/databasechoice.h"
#include "data/inifile.h"
#include "data/inistore.h"
#include "data/norvanedb.h"
#include "data/programfolder.h"
#include "data/serverpasswordfile.h"
#include "data/systemdatamodule.h"
#include "support/programfolderfiles.h"
#include "support/testsystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>

using namespace kavro;
using kavro::test::iniValue;
using kavro::test::notStarted;
using kavro::test::TestSystem;
using kavro::test::touch;
using Kind = DatabaseChoice::Kind;

namespace {

// Section under the "Database" group of the store that holds the server connection values; the
// tests write it directly and read it back with iniValue to see what DatabaseChoice left there.
const QString kParams = QStringLiteral("SQL Server Params");

// Builds the login the server tests type into the dialog, joining host and port as "host:port",
// the same form splitServer takes apart; host "localhost" with port 5432 becomes "localhost:5432",
// while user and password come unchanged from the test system's server parameters.
DatabaseChoice::ServerLogin testServer()
{
    const ConnectionParams p = TestSystem::serverParams();
    return {p.serverName + QLatin1Char(':') + QString::number(p.port), p.loginName, p.password};
}

// Joins the stem, the process id and a random number below 100000, so repeated or parallel runs
// against one server get distinct names; stem "new", pid 1234 and draw 77 give
// "kavro_t_new_1234_77". The result holds only letters, digits and underscores.
QString uniqueName(const QString& stem)
{
    return QStringLiteral("kavro_t_%1_%2_%3")
        .arg(stem)
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::global()->bounded(100000));
}

// Drops a database the server tests created. It connects to the "postgres" database, given through
// setBeforeConnect, because PostgreSQL will not drop the database a session is connected to; WITH
// (FORCE) ends any other session still on it, and IF EXISTS lets cleanup run even when creation
// failed.
void dropServerDatabase(const QString& name)
{
    TNorvaneDB admin(QStringLiteral("cleanup"));
    const ConnectionTarget t =
        ConnectionSettings::serverTarget(TestSystem::serverParams(), QStringLiteral("postgres"));
    admin.setBeforeConnect([t] { return t; });
    admin.execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
}

} // namespace

// Each slot builds its own TestSystem, so settings written in one never reach another; most pass
// notStarted() so a choice can be written and read before any database is opened, and the
// server-only slots skip when the run is not on PostgreSQL.
class TestDatabaseChoice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // current() must report the server kind when "SQL Server 2000" is "1", join Server Name and
    // Port with a colon, and leave the database name empty rather than making one up.
    void currentJoinsHostAndPortAndNamesNoDatabase()
    {
        TestSystem ts(notStarted());
        IniStore& ini = ts.sys().ini();
        ini.WriteIniValue(QStringLiteral("Database"), QStringLiteral("Database"),
                          QStringLiteral("SQL Server 2000"), QStringLiteral("1"));
        ini.WriteIniValue(QStringLiteral("Database"), kParams, QStringLiteral("Server Name"),
                          QStringLiteral("db.otel.local"));
        ini.WriteIniValue(QStringLiteral("Database"), kParams, QStringLiteral("Port"),
                          QStringLiteral("6543"));
        ini.WriteIniValue(QStringLiteral("Database"), kParams, QStringLiteral("Database Name"),
                          QString());
        const DatabaseChoice::Current c = DatabaseChoice(ts.sys()).current();
        QCOMPARE(c.kind, Kind::Server);
        QCOMPARE(c.login.server, QStringLiteral("db.otel.local:6543"));
        QCOMPARE(c.databaseName, QString());
        // Reading must not invent a name: an empty one makes the demo database
        // at the next start.
        QCOMPARE(iniValue(ts, kParams, QStringLiteral("Database Name")), QString());
    }

    // Rows for splitServer: the text is trimmed first; a part after a colon is taken as the port
    // only when it is a number in the port range, otherwise the whole text stays the host and the
    // port is 0. "db:70000" is refused because 70000 is above 65535, so the host keeps ":70000".
    void splitServer_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("host") << "db.otel"
                              << "db.otel" << 0;
        QTest::newRow("host and port") << " 10.0.0.5:6543 "
                                       << "10.0.0.5" << 6543;
        QTest::newRow("not a port") << "db:abc"
                                    << "db:abc" << 0;
        QTest::newRow("port out of range") << "db:70000"
                                           << "db:70000" << 0;
    }
    void splitServer()
    {
        QFETCH(QString, typed);
        QFETCH(QString, host);
        QFETCH(int, port);
        QString gotHost;
        // Starts at -1 so the rows without a port prove splitServer writes 0 rather than leaving
        // the variable alone.
        int gotPort = -1;
        DatabaseChoice::splitServer(typed, &gotHost, &gotPort);
        QCOMPARE(gotHost, host);
        QCOMPARE(gotPort, port);
    }

    // Of the five files touched in DB/, only the .SQLITE and .db ones are listed, and
    // MIRELSETUP.SQLITE is left out although its extension matches; the .sql and .txt files are
    // not listed.
    void embeddedFilesListOnlyWorkingDatabases()
    {
        TestSystem ts(notStarted());
        const QString db = QDir(ts.home()).filePath(QStringLiteral("DB/"));
        for (const char* name :
             {"OTEL2026.SQLITE", "bar.db", "MIRELSETUP.SQLITE", "dbscript.sql", "notlar.txt"})
            touch(db + QString::fromLatin1(name));
        QStringList expected{QStringLiteral("bar.db"), QStringLiteral("OTEL2026.SQLITE")};
        // Without PostgreSQL a KAVRO.SQLITE is expected too, between "bar.db" and
        // "OTEL2026.SQLITE", so the list is ordered without regard to letter case.
        if (!TestSystem::onPostgres())
            expected.insert(1, QStringLiteral("KAVRO.SQLITE"));
        QCOMPARE(DatabaseChoice(ts.sys()).embeddedFiles(), expected);
    }

    // Each row gives the kind, the typed server, user and database name, and the one message
    // expected. For the server kind the checks go server, user, database: the "no server" row has
    // a user and a name, yet only the server message appears. A server of one space counts as
    // empty. For the embedded kind, a name leading out of DB/ gets the same text as no name.
    void selectRefusesMissingValues_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        const int server = int(Kind::Server);
        const int embedded = int(Kind::Embedded);
        QTest::newRow("no server") << server << " "
                                   << "kasa"
                                   << "OTEL"
                                   << "Önce Server Adını Yazınız";
        QTest::newRow("no user") << server << "db"
                                 << ""
                                 << "OTEL"
                                 << "Önce User Adını Yazınız";
        QTest::newRow("no database listed") << server << "db"
                                            << "kasa"
                                            << ""
                                            << "Önce Databaseleri Seçiniz";
        QTest::newRow("no file") << embedded << ""
                                 << ""
                                 << ""
                                 << "Önce Databaseleri Seçiniz";
        QTest::newRow("file outside DB") << embedded << ""
                                         << ""
                                         << "../Database.Ini"
                                         << "Önce Databaseleri Seçiniz";
    }
    void selectRefusesMissingValues()
    {
        QFETCH(int, kind);
        QFETCH(QString, server);
        QFETCH(QString, user);
        QFETCH(QString, name);
        QFETCH(QString, message);
        TestSystem ts(notStarted());
        // Taken before Select so the last check proves a refused choice writes nothing to the
        // store.
        const QString before =
            iniValue(ts, QStringLiteral("Database"), QStringLiteral("SQL Server 2000"));
        QVERIFY(!DatabaseChoice(ts.sys()).Select(Kind(kind), {server, user, QString()}, name));
        // Only the refusal text is shown, so no confirmation question is asked before the values
        // are checked.
        QCOMPARE(ts.ui().shownTexts(), QStringList{message});
        QCOMPARE(iniValue(ts, QStringLiteral("Database"), QStringLiteral("SQL Server 2000")),
                 before);
    }

    // Select on the embedded kind asks selectQuestion first: "no" returns false and leaves the
    // stored file alone, "yes" stores "DB\OTEL2026.SQLITE", relative to the home folder and with a
    // backslash, and the next start opens that file.
    void selectedFileIsWhatTheNextStartOpens()
    {
        TestSystem ts(notStarted());
        // A real empty database, so the start at the end of this slot has something to open.
        kavro::test::emptyDatabase(QDir(ts.home()).filePath(QStringLiteral("DB/OTEL2026.SQLITE")));
        DatabaseChoice choice(ts.sys());
        const QString before =
            iniValue(ts, QStringLiteral("Hotel"), QStringLiteral("Veri Tabanı Dosyası"));

        ts.ui().queueAnswer(QStringLiteral("no"));
        QVERIFY(!choice.Select(Kind::Embedded, {}, QStringLiteral("OTEL2026.SQLITE")));
        QCOMPARE(iniValue(ts, QStringLiteral("Hotel"), QStringLiteral("Veri Tabanı Dosyası")),
                 before);

        // Cleared so shownTexts below holds only the question asked for the "yes" answer.
        ts.ui().clearEvents();
        ts.ui().queueAnswer(QStringLiteral("yes"));
        QVERIFY(choice.Select(Kind::Embedded, {}, QStringLiteral("OTEL2026.SQLITE")));
        QCOMPARE(ts.ui().shownTexts(),
                 QStringList{DatabaseChoice::selectQuestion(QStringLiteral("OTEL2026.SQLITE"))});
        QCOMPARE(iniValue(ts, QStringLiteral("Hotel"), QStringLiteral("Veri Tabanı Dosyası")),
                 QStringLiteral("DB\\OTEL2026.SQLITE"));

        // Starting reads the value Select wrote, so this shows the choice reaches the connection
        // the programme makes.
        ts.sys().start();
        QVERIFY(ts.sys().DB().target().isEmbedded());
        QCOMPARE(QFileInfo(ts.sys().DB().target().databaseName).fileName(),
                 QStringLiteral("OTEL2026.SQLITE"));
    }

    // The server Select must trim " db.otel.local:6543 ", split it into host and port, and keep a
    // password with ';', a space and '=' exactly as typed, characters that have meaning in
    // key=value connection strings.
    void serverChoiceIsReadBackByTheConnectionSettings()
    {
        TestSystem ts(notStarted());
        ts.ui().queueAnswer(QStringLiteral("yes"));
        QVERIFY(DatabaseChoice(ts.sys()).Select(Kind::Server,
                                                {QStringLiteral(" db.otel.local:6543 "),
                                                 QStringLiteral("kasa"), QStringLiteral("a;b c=d")},
                                                QStringLiteral("OTEL2026")));
        // Built on the same folder and store as the system, so this reads the choice the way the
        // connection settings do.
        ConnectionSettings settings(ts.sys().folder(), ts.sys().ini());
        const ConnectionParams p = settings.ReadConnectionParams();
        QVERIFY(p.server);
        QCOMPARE(p.serverName, QStringLiteral("db.otel.local"));
        QCOMPARE(p.port, 6543);
        QCOMPARE(p.loginName, QStringLiteral("kasa"));
        QCOMPARE(p.password, QStringLiteral("a;b c=d"));
        QCOMPARE(p.databaseName, QStringLiteral("OTEL2026"));
        // The password is in its own file, which only we can read, and
        // nowhere else: not in the connection file either.
        QCOMPARE(ts.filesContaining(QStringLiteral("a;b c=d")), QStringList());
        QVERIFY(!IniFile::load(QDir(ts.home()).filePath(QStringLiteral("Database.Ini")))
                     .toBytes()
                     .contains("a;b c=d"));
        // Masking off the current-user bits leaves the owner bits, and these must be exactly read
        // and write: no group or other access and no execute bit.
        const QFile::Permissions perms =
            QFileInfo(ServerPasswordFile(ts.sys().folder()).path()).permissions();
        QCOMPARE(perms & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        // No port typed: a stored one does not linger.
        ts.ui().queueAnswer(QStringLiteral("yes"));
        // The same settings object is asked again below, so ReadConnectionParams has to read the
        // store afresh on each call for the port to show 0.
        QVERIFY(DatabaseChoice(ts.sys()).Select(
            Kind::Server, {QStringLiteral("db2"), QStringLiteral("kasa"), QString()},
            QStringLiteral("OTEL2026")));
        QCOMPARE(settings.ReadConnectionParams().port, 0);
    }

    // Rows for ShowDatabases: an empty server or a user of one space is refused before any
    // connection, each with its own text from noServerText or noUserText.
    void showDatabasesRefusesMissingValues_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("message");
        QTest::newRow("no server") << ""
                                   << "kasa" << DatabaseChoice::noServerText();
        QTest::newRow("no user") << "db"
                                 << " " << DatabaseChoice::noUserText();
    }
    void showDatabasesRefusesMissingValues()
    {
        QFETCH(QString, server);
        QFETCH(QString, user);
        QFETCH(QString, message);
        TestSystem ts(notStarted());
        // A refusal gives an empty optional and exactly one message.
        QVERIFY(!DatabaseChoice(ts.sys()).ShowDatabases({server, user, QString()}));
        QCOMPARE(ts.ui().shownTexts(), QStringList{message});
    }

    // Rows for Create on the embedded kind, with OTEL2026.SQLITE already in DB/: a blank name is
    // Refused, a name matching an existing file in any letter case is NameTaken, and a name with
    // spaces or punctuation is Refused with a message that quotes it.
    void createRefusesTakenAndUnusableNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        const int taken = int(DatabaseChoice::CreateOutcome::NameTaken);
        const int refused = int(DatabaseChoice::CreateOutcome::Refused);
        QTest::newRow("empty") << " " << refused << DatabaseChoice::noNameText();
        QTest::newRow("taken") << "OTEL2026" << taken << DatabaseChoice::nameTakenText();
        QTest::newRow("taken in another case")
            << "otel2026" << taken << DatabaseChoice::nameTakenText();
        QTest::newRow("not an identifier")
            << "x; DROP TABLE CONFIG" << refused
            << "Geçersiz veritabanı adı: x; DROP TABLE CONFIG (Boşluk veya Noktalama İşareti "
               "Olmamalıdır)";
    }
    void createRefusesTakenAndUnusableNames()
    {
        QFETCH(QString, name);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        TestSystem ts(notStarted());
        touch(QDir(ts.home()).filePath(QStringLiteral("DB/OTEL2026.SQLITE")));
        // Counted before Create so the check after shows no file appeared, whatever the outcome.
        const int before = DatabaseChoice(ts.sys()).embeddedFiles().size();
        // Compared as int because the data column holds the expected enum as int.
        QCOMPARE(int(DatabaseChoice(ts.sys()).Create(Kind::Embedded, {}, name)), outcome);
        QCOMPARE(ts.ui().shownTexts(), QStringList{message});
        QCOMPARE(DatabaseChoice(ts.sys()).embeddedFiles().size(), before);
    }

    // Create with a "yes" answer makes YENI.SQLITE in DB/, adding the extension, sets the kind
    // flag to "0" for embedded, stores "DB\YENI.SQLITE", and the next start opens that file.
    void createdEmbeddedDatabaseBecomesTheDefaultOnYes()
    {
        TestSystem ts(notStarted());
        ts.ui().queueAnswer(QStringLiteral("yes")); // the new database becomes the default
        QCOMPARE(DatabaseChoice(ts.sys()).Create(Kind::Embedded, {}, QStringLiteral("YENI")),
                 DatabaseChoice::CreateOutcome::Created);
        QVERIFY(DatabaseChoice(ts.sys()).embeddedFiles().contains(QStringLiteral("YENI.SQLITE")));
        QCOMPARE(iniValue(ts, QStringLiteral("Database"), QStringLiteral("SQL Server 2000")),
                 QStringLiteral("0"));
        QCOMPARE(iniValue(ts, QStringLiteral("Hotel"), QStringLiteral("Veri Tabanı Dosyası")),
                 QStringLiteral("DB\\YENI.SQLITE"));
        ts.sys().start();
        QCOMPARE(QFileInfo(ts.sys().DB().target().databaseName).fileName(),
                 QStringLiteral("YENI.SQLITE"));
    }

    void failedStartIsMendedByCreatingAFile()
    {
        // What the programme does when nothing can be opened: start, fail,
        // create in the dialog, start again. A working system first, so that
        // the parameters of its old database are still at hand.
        TestSystem ts;
        // Points the stored choice at an embedded file that does not exist, GITTI.SQLITE, so the
        // next start has nothing to open.
        IniStore& ini = ts.sys().ini();
        ini.WriteIniValue(QStringLiteral("Database"), QStringLiteral("Database"),
                          QStringLiteral("SQL Server 2000"), QStringLiteral("0"));
        ini.WriteIniValue(QStringLiteral("Database"), QStringLiteral("Hotel"),
                          QStringLiteral("Veri Tabanı Dosyası"),
                          QStringLiteral("DB\\GITTI.SQLITE"));
        // Closed so start must open from the stored choice again; with that file gone it throws
        // NoDatabaseConfigured.
        ts.sys().DB().close();
        QVERIFY_THROWS_EXCEPTION(NoDatabaseConfigured, ts.sys().start());

        ts.ui().queueAnswer(QStringLiteral("yes")); // the new database becomes the default
        // Creating with "yes" stores the new file as the choice, which is what lets the second
        // start succeed.
        QCOMPARE(DatabaseChoice(ts.sys()).Create(Kind::Embedded, {}, QStringLiteral("YENI")),
                 DatabaseChoice::CreateOutcome::Created);
        QVERIFY(QFileInfo::exists(QDir(ts.home()).filePath(QStringLiteral("DB/YENI.SQLITE"))));
        ts.sys().start();
        QVERIFY(ts.sys().DB().target().isEmbedded());
        QCOMPARE(QFileInfo(ts.sys().DB().target().databaseName).fileName(),
                 QStringLiteral("YENI.SQLITE"));
    }

    // The server list must hold the test system's own database and none of postgres, template0 or
    // template1.
    void serverDatabasesAreListedWithoutTheSystemOnes()
    {
        if (!TestSystem::onPostgres())
            QSKIP("needs the database server");
        TestSystem ts(notStarted());
        const std::optional<QStringList> names =
            DatabaseChoice(ts.sys()).ShowDatabases(testServer());
        QVERIFY(names);
        QVERIFY(names->contains(ts.databaseName()));
        for (const char* system : {"postgres", "template0", "template1"})
            QVERIFY2(!names->contains(QString::fromLatin1(system)), system);
    }

    void serverRefusalIsShownWithoutThePassword()
    {
        if (!TestSystem::onPostgres())
            QSKIP("needs the database server");
        TestSystem ts(notStarted());
        DatabaseChoice::ServerLogin login = testServer();
        login.password = QStringLiteral("yanlis-parola-42");
        login.user = QStringLiteral("kimse_yok");
        // A wrong user and password make ShowDatabases fail; exactly one message is shown, and it
        // must not contain the typed password.
        QVERIFY(!DatabaseChoice(ts.sys()).ShowDatabases(login));
        const QStringList shown = ts.ui().shownTexts();
        QCOMPARE(shown.size(), 1);
        QVERIFY(!shown.first().contains(login.password));
    }

    // Create on the server with a "no" answer still makes the database, which ShowDatabases then
    // lists, but the stored Database Name stays the test system's own.
    void createdServerDatabaseKeepsTheStoredChoiceOnNo()
    {
        if (!TestSystem::onPostgres())
            QSKIP("needs the database server");
        TestSystem ts(notStarted());
        const QString name = uniqueName(QStringLiteral("new"));
        ts.ui().queueAnswer(QStringLiteral("no")); // not the default
        const auto outcome = DatabaseChoice(ts.sys()).Create(Kind::Server, testServer(), name);
        const std::optional<QStringList> names =
            DatabaseChoice(ts.sys()).ShowDatabases(testServer());
        // Dropped before the checks, because a failing QCOMPARE returns from the slot and would
        // leave the database on the server.
        dropServerDatabase(name);
        QCOMPARE(outcome, DatabaseChoice::CreateOutcome::Created);
        QVERIFY(names && names->contains(name));
        QCOMPARE(iniValue(ts, kParams, QStringLiteral("Database Name")), ts.databaseName());
    }

    void serverWithoutADatabaseNamesTheNewOne()
    {
        if (!TestSystem::onPostgres())
            QSKIP("needs the database server");
        TestSystem ts(notStarted());
        // With the stored name empty, Create has to write the new name even though the answer is
        // "no".
        ts.sys().ini().WriteIniValue(QStringLiteral("Database"), kParams,
                                     QStringLiteral("Database Name"), QString());
        const QString name = uniqueName(QStringLiteral("first"));
        ts.ui().queueAnswer(QStringLiteral("no"));
        const auto outcome = DatabaseChoice(ts.sys()).Create(Kind::Server, testServer(), name);
        // Dropped before the check for the same reason: a failed comparison returns early.
        dropServerDatabase(name);
        QCOMPARE(outcome, DatabaseChoice::CreateOutcome::Created);
        // Named at once, so that reading the settings on the way made no demo
        // database instead.
        QCOMPARE(iniValue(ts, kParams, QStringLiteral("Database Name")), name);
    }
};

// Runs the slots with a QCoreApplication and no widgets; messages and questions go through
// ts.ui(), where the tests queue answers and read what was shown.
QTEST_GUILESS_MAIN(TestDatabaseChoice)
#include "tst_databasechoice.moc"
