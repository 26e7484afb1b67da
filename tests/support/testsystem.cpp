/*
 * Builds a throwaway programme folder in a temporary directory for each test and starts the
 * application's system object, TFSDM, over it. KAVRO_TEST_ENGINE chooses the engine: an embedded
 * database file, or a fresh PostgreSQL database created on the server named in the environment.
 * The constructor creates the server database first, then writes the connection settings, then
 * restart() builds the system that reads them. The destructor releases the system before dropping
 * that database. Setup failures are thrown as DbError, so they fail whichever test constructed the
 * object.
 */
#include "support/testsystem.h"

#include "data/connectionsettings.h"
#include "data/databasecreator.h"
#include "data/dberror.h"
#include "data/inistore.h"
#include "data/norvanedb.h"
#include "data/programfolder.h"
#include "data/serverpasswordfile.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

namespace kavro::test {

namespace {

const QString kIni = QStringLiteral("Database");
const QString kParams = QStringLiteral("SQL Server Params");

void fail(const QString& why)
{
    // Outside a test function QFAIL cannot be used; a thrown error fails the
    // test that constructed us.
    qCritical("%s", qPrintable(why));
    throw DbError(why);
}

} // namespace

// Defaults to "sqlite" and is lowercased, so the variable's spelling case does not matter.
QString TestSystem::engine()
{
    const QString e = qEnvironmentVariable("KAVRO_TEST_ENGINE", QStringLiteral("sqlite"));
    return e.toLower();
}

// An unset or unparsable port reads as 0. Together with an empty login, it stops the test before
// any connection is tried. The host defaults to the local address.
ConnectionParams TestSystem::serverParams()
{
    ConnectionParams p;
    p.server = true;
    p.driver = QStringLiteral("QPSQL");
    p.serverName = qEnvironmentVariable("KAVRO_TEST_PGHOST", QStringLiteral("127.0.0.1"));
    p.port = qEnvironmentVariableIntValue("KAVRO_TEST_PGPORT");
    p.loginName = qEnvironmentVariable("KAVRO_TEST_PGUSER");
    p.password = qEnvironmentVariable("KAVRO_TEST_PGPASSWORD");
    if (p.port == 0 || p.loginName.isEmpty())
        fail(QStringLiteral("PostgreSQL test server is not set (KAVRO_TEST_PGPORT, "
                            "KAVRO_TEST_PGUSER); run the tests through test.sh"));
    return p;
}

TestSystem::TestSystem()
    : TestSystem(Options())
{
}

TestSystem::TestSystem(const Options& options)
    : m_options(options)
{
    if (!m_dir.isValid())
        fail(QStringLiteral("no temporary folder"));
    if (onPostgres()) {
        // The process id plus a random number below 1000000 keeps parallel test processes, and
        // several systems in one process, on separate databases.
        m_database = QStringLiteral("kavro_t_%1_%2")
                         .arg(QCoreApplication::applicationPid())
                         .arg(QRandomGenerator::global()->bounded(1000000));
        ConnectionSettings::createServerDatabase(serverParams(), m_database);
    }
    writeConnectionFile();
    restart();
}

TestSystem::~TestSystem()
{
    // The system is released first so its connection is gone before the drop. Errors are swallowed
    // because the destructor must not throw.
    m_system.reset();
    if (onPostgres() && !m_database.isEmpty()) {
        try {
            const ConnectionParams p = serverParams();
            TNorvaneDB admin(QStringLiteral("cleanup"));
            // The drop runs from the server's "postgres" database, because a database cannot be
            // dropped from a connection to itself.
            const ConnectionTarget t =
                ConnectionSettings::serverTarget(p, QStringLiteral("postgres"));
            admin.setBeforeConnect([t] { return t; });
            admin.execute(
                QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_database));
        } catch (const DbError&) {
        }
    }
}

void TestSystem::writeConnectionFile()
{
    ProgramFolder folder(m_dir.path());
    IniStore ini(folder);
    if (onPostgres()) {
        const ConnectionParams p = serverParams();
        // The "SQL Server 2000" flag is "1" on the server branch and "0" on the embedded one. The
        // password goes through ConnectionSettings rather than being written as a plain ini value.
        ini.WriteIniValue(kIni, QStringLiteral("Database"), QStringLiteral("SQL Server 2000"),
                          QStringLiteral("1"));
        ini.WriteIniValue(kIni, kParams, QStringLiteral("Server Name"), p.serverName);
        ini.WriteIniValue(kIni, kParams, QStringLiteral("Port"), QString::number(p.port));
        ini.WriteIniValue(kIni, kParams, QStringLiteral("Login Name"), p.loginName);
        ConnectionSettings(folder, ini).storePassword(p.password);
        ini.WriteIniValue(kIni, kParams, QStringLiteral("Database Name"), m_database);
        ini.WriteIniValue(kIni, kParams, QStringLiteral("Setup Database Name"), m_database);
    } else {
        ini.WriteIniValue(kIni, QStringLiteral("Database"), QStringLiteral("SQL Server 2000"),
                          QStringLiteral("0"));
        DatabaseCreator::createEmbeddedFile(
            folder.path(QString::fromLatin1(ConnectionSettings::defaultEmbeddedFile)));
    }
}

void TestSystem::restart()
{
    // The old system is destroyed before the new one is made, so two never hold the folder at
    // once. m_ui stays the same interaction across restarts.
    m_system.reset();
    TFSDM::Setup setup;
    setup.home = m_dir.path();
    setup.terminalName = m_options.terminal;
    setup.interaction = &m_ui;
    m_system = std::make_unique<TFSDM>(setup);
    // Options with start off leave the system built but not started.
    if (m_options.start)
        m_system->start();
}

// A second system over the same folder, with its own interaction and terminal name. It is always
// started, and the caller owns it.
std::unique_ptr<TFSDM> TestSystem::another(ScriptedInteraction& ui, const QString& terminal)
{
    TFSDM::Setup setup;
    setup.home = m_dir.path();
    setup.terminalName = terminal;
    setup.interaction = &ui;
    auto sys = std::make_unique<TFSDM>(setup);
    sys->start();
    return sys;
}

// Skips Database.Ini, the stored server password file and everything under DB/, all matched
// case-insensitively on the relative path. Every other file is searched for the UTF-8 bytes of the
// needle.
QStringList TestSystem::filesContaining(const QString& needle) const
{
    QStringList hits;
    QDirIterator it(m_dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(m_dir.path()).relativeFilePath(path);
        if (relative.compare(QLatin1String("Database.Ini"), Qt::CaseInsensitive) == 0 ||
            relative.compare(QString::fromLatin1(ServerPasswordFile::storedName),
                             Qt::CaseInsensitive) == 0 ||
            relative.startsWith(QLatin1String("DB/"), Qt::CaseInsensitive))
            continue;
        QFile f(path);
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(needle.toUtf8()))
            hits << path;
    }
    return hits;
}

// Each extra environment entry is split at its first '='. Failing to start within 10 s returns an
// empty CliRun. Not finishing within 120 s kills the process and sets err to "timeout". A crash
// gives status -1.
CliRun runCli(const QStringList& args, const QByteArray& input, const QStringList& extraEnvironment)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& kv : extraEnvironment)
        env.insert(kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KAVRO_CLI_PATH), args);
    CliRun r;
    if (!p.waitForStarted(10000))
        return r;
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("timeout");
        return r;
    }
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace kavro::test
