/*
 * TFSDM builds and wires the session's services around two connections, DB for work and DBSetup
 * for setup. Each connection resolves its target from the connection ini file at every connect,
 * and both report to one StatementMonitor. start() must run before the rest. It opens DB by
 * upgrading its schema, then sets up host values, options, menu file, program date, currency row,
 * language, folders and the setup database. Until the schema is ready, the program date and the
 * statement timeout avoid reading from tables. The destructor detaches the monitor before closing
 * both connections.
 */
#include "data/systemdatamodule.h"

#include "data/databasecreator.h"
#include "data/dberror.h"
#include "data/interaction.h"
#include "data/programidentity.h"
#include "data/schemaupgrader.h"
#include "data/sqldialect.h"

#include <QDir>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>

namespace kavro {

namespace {
// Name of the connection ini file, read for the terminal name fallback.
const QString kConnectionIni = QString::fromLatin1(ProgramIdentity::connectionIniName);
}

TFSDM::TFSDM(const Setup& setup)
    : m_folder(ProgramFolder::chooseRoot(setup.home))
    , m_ini(m_folder)
    , m_connection(m_folder, m_ini, setup.connectionArgs)
    , m_db(QStringLiteral("DB"))
    , m_setupDb(QStringLiteral("DBSetup"))
    , m_config(m_db, ProgramIdentity::name())
    , m_errorLog(m_folder)
    , m_trace(m_folder)
    , m_messages(m_config, m_errorLog, m_session)
    , m_translator(m_setupDb, m_config, m_session)
    , m_sql(m_db, m_messages, m_config)
    , m_audit(m_db, m_config, m_messages, m_session)
    , m_aggregates(m_db, m_messages)
    , m_rights(m_db, m_messages, m_session, m_options, m_folder)
    , m_passwords(m_config, m_messages)
    , m_programDates(m_db, m_ini, m_messages, m_audit,
                     {[this] { return m_params.programDateRolls; }, [this] { rereadParams(); }})
    , m_terminalName(setup.terminalName)
    , m_reportFolders{QStringLiteral("RPR"), QStringLiteral("FR3"), QStringLiteral("FRF")}
{
    // Messenger and translator each need the other, so they are linked after both exist;
    // translator errors and config reports are routed back into the messenger.
    m_messages.setTranslator(&m_translator);
    m_translator.setErrorReport([this](const QString& text) { m_messages.ReportError(text); });
    m_config.setReporters([this](const QString& text) { m_messages.ShowInfo(text); },
                          [this](const QString& text) { m_messages.ShowStatus(text, 0); });
    setInteraction(setup.interaction);

    // Every connect of DB calls workingTarget, which rereads the ini file, so the target can
    // change between reconnects.
    m_db.setBeforeConnect([this] { return workingTarget(); });
    m_db.setAfterConnect([this](TNorvaneDB&) {
        // Before the schema is in place there is no table to read it from.
        if (m_schemaReady)
            applyStatementTimeout();
    });
    m_setupDb.setBeforeConnect([this] { return setupTarget(); });
    // One monitor serves both connections; it reads the date through programDate(), so a provider
    // set later is honoured.
    m_monitor = std::make_unique<StatementMonitor>(m_options, m_session, m_messages, m_trace,
                                                   [this] { return programDate(); });
    m_db.setObserver(m_monitor.get());
    m_setupDb.setObserver(m_monitor.get());
}

TFSDM::~TFSDM()
{
    // The monitor is detached first, so closing does not call into it.
    m_db.setObserver(nullptr);
    m_setupDb.setObserver(nullptr);
    m_db.close();
    m_setupDb.close();
}

void TFSDM::setInteraction(Interaction* interaction)
{
    m_interaction = interaction;
    m_messages.setInteraction(interaction);
    m_translator.setInteraction(interaction);
}

void TFSDM::applyStatementTimeout()
{
    bool ok = false;
    const int seconds =
        m_config
            .readQuietly(QStringLiteral("Raporlar"), QStringLiteral("Zaman Asimi Suresi"),
                         QStringLiteral("300"))
            .toInt(&ok);
    // Non-numeric, zero or negative values give 300 seconds: "0" gives 300, "60" gives 60.
    m_db.setStatementTimeout(ok && seconds > 0 ? seconds : 300);
}

void TFSDM::readParams()
{
    // Every connect reads the ini file again: a changed file counts at the
    // next reconnect.
    try {
        m_params = m_connection.ReadConnectionParams();
    } catch (const NoDatabaseConfigured& e) {
        // A missing database configuration becomes a DbError with the connection-lost flag set, so
        // DbError handlers catch it.
        throw DbError(e.why(), {}, true);
    }
}

ConnectionTarget TFSDM::workingTarget()
{
    readParams();
    return m_connection.ApplyConnectionString(m_params, m_params.databaseName);
}

ConnectionTarget TFSDM::setupTarget()
{
    readParams();
    // A server setup database uses the same server settings with the setup database name.
    if (m_params.server)
        return ConnectionSettings::serverTarget(m_params, m_params.setupDatabaseName);
    // The embedded engine keeps the translation tables in a file of their
    // own next to the working file, shared by every company file.
    ConnectionTarget t;
    t.driver = QStringLiteral("QSQLITE");
    t.databaseName = m_folder.path(QStringLiteral("DB/MIRELSETUP.SQLITE"));
    t.createIfMissing = true;
    return t;
}

void TFSDM::start()
{
    m_session.userLevel = 0;
    // Read directly, not through readParams, so a missing configuration surfaces here as
    // NoDatabaseConfigured rather than a DbError.
    m_params = m_connection.ReadConnectionParams();
    if (!m_connection.commandLineWarning().isEmpty())
        m_messages.ShowInfo(m_connection.commandLineWarning());

    // The first statement: opens the connection and brings the schema up to
    // date.
    try {
        SchemaUpgrader(m_db, SchemaUpgrader::Target::Working).upgrade();
    } catch (const DbError& e) {
        // A damaged embedded file fails here; say which file it is.
        const QString file = m_db.target().databaseName;
        if (m_params.server || file.isEmpty() || e.message().contains(file))
            throw;
        throw DbError(QStringLiteral("%1: %2").arg(file, e.message()), e.statement(),
                      e.connectionLost(), e.nativeCode());
    }
    // Set only after a successful upgrade, and before applyStatementTimeout and programDate, so
    // both read from tables from now on.
    m_schemaReady = true;
    applyStatementTimeout();

    readHostValues();
    // The computer name is set before the options load, which read one key through
    // ReadComputerConfig.
    m_config.setComputerName(m_session.computerName);
    m_options.load(m_config, m_ini);
    // Copied before ensureLocalCurrency, which uses these codes.
    m_session.localCurrency = m_options.localCurrency;
    m_session.mainCurrency = m_options.mainCurrency;

    // The menu file is <MNU folder>/<owner>.MNU, where the owner is the network user or the
    // computer name.
    const QString menuOwner =
        m_options.userMenuByNetworkUser ? m_session.windowsUserName : m_session.computerName;
    m_userMenuFile = m_folder.ensureFolder(QStringLiteral("MNU")) + QLatin1Char('/') + menuOwner +
                     QStringLiteral(".MNU");

    // The result is discarded; this is the first read once the schema is ready.
    programDate();
    ensureLocalCurrency();
    if (m_session.languageCode.trimmed().isEmpty())
        m_session.languageCode = QStringLiteral("tr");
    ensureFolders();
    startSetupDatabase();
}

void TFSDM::readHostValues()
{
    m_session.windowsUserName = qEnvironmentVariable("USER");
    m_session.hostName = QHostInfo::localHostName();
    // The first IPv4 address that is not loopback is kept; with none, ipAddress is left unchanged.
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()) {
            m_session.ipAddress = address.toString();
            break;
        }
    }
    // Order of choice: the setup's terminal name, then KAVRO_TERMINAL, then the ini value
    // defaulting to the upper-cased host name; the winner is trimmed and upper-cased.
    QString name = m_terminalName;
    if (name.isEmpty())
        name = qEnvironmentVariable("KAVRO_TERMINAL");
    if (name.isEmpty())
        name = m_ini.ReadIniValue(kConnectionIni, QStringLiteral("Terminal"),
                                  QStringLiteral("Bilgisayar Adı"), m_session.hostName.toUpper());
    m_session.computerName = name.trimmed().toUpper();
}

void TFSDM::ensureLocalCurrency()
{
    try {
        // RateOf reports its own failures through RunSql; this try covers the DOVIZ lookup and
        // insert.
        m_session.mainCurrencyRate = m_sql.RateOf(m_session.mainCurrency, QString(), programDate());
        const QString code = m_session.localCurrency;
        // An invalid scalar is taken as no row for the code, and the row is then inserted.
        if (!m_db.scalar(QStringLiteral("SELECT KODU FROM DOVIZ WHERE KODU=?"), {code}).isValid())
            m_db.execute(QStringLiteral("INSERT INTO DOVIZ (KODU,ADI) VALUES (?,?)"),
                         {code, QStringLiteral("TURK LIRASI")});
    } catch (const DbError&) {
        // The currency row is a convenience; the session goes on without it.
    }
}

void TFSDM::ensureFolders()
{
    for (const char* name : {"Errors", "Actions", "MNU", "LANG", "DBSQL", "Users", "Tsr"})
        m_folder.ensureFolder(QString::fromLatin1(name));
    // Every check of the outlet is in there.
    m_folder.ensurePrivateFolder(QStringLiteral("DB"));
    // Only once a user code is set; at start() it may still be empty.
    if (!m_session.userCode.isEmpty())
        m_folder.ensureFolder(QStringLiteral("Users/") + m_session.userCode);
}

void TFSDM::startSetupDatabase()
{
    try {
        DatabaseCreator(*this).CreateSetupDatabase();
    } catch (const DbError& e) {
        // Without it messages stay untranslated; the terminal works on.
        m_messages.ShowStatus(QStringLiteral("Kurulum veritabanı açılamadı: ") + e.message(), 0);
    }
}

QDate TFSDM::programDate()
{
    // A provider from setProgramDateProvider takes precedence over the table.
    if (m_programDate)
        return m_programDate();
    // Before the schema is in place there is no table to read it from.
    return m_schemaReady ? m_programDates.ProgramDate() : QDate::currentDate();
}

void TFSDM::rereadParams()
{
    try {
        readParams();
    } catch (const DbError& e) {
        // This runs as m_programDates' reread callback, so the error is reported instead of
        // thrown.
        m_messages.ReportError(e.message());
    }
}

void TFSDM::setProgramDateProvider(std::function<QDate()> provider)
{
    m_programDate = std::move(provider);
}

void TFSDM::clearConfigCache()
{
    m_config.cache().clear();
    m_ini.clearCache();
}

QString TFSDM::SessionStatusText()
{
    const SessionValues& s = m_session;
    QString text = programDate().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" : ") +
                   s.userCode + QStringLiteral(" (") + QString::number(s.userLevel) +
                   QStringLiteral(") Logged In ");
    const ConnectionTarget& target = m_db.target();
    // Server sessions show database, branch, currency, language, server and backend process id; a
    // failed pid lookup is reported and leaves the pid empty.
    if (m_params.server) {
        QString pid;
        try {
            pid = m_db.backendProcessId();
        } catch (const DbError& e) {
            m_messages.ReportError(e.message());
        }
        QString branch = s.branchCode.isEmpty()
                             ? QStringLiteral(" All Branches ")
                             : QStringLiteral(" Branch : ") + s.branchCode + QLatin1Char(' ');
        // A branch list replaces the single-branch text.
        if (!s.branchList.isEmpty())
            branch = QStringLiteral(" Branches : ") + s.branchList;
        text += m_params.databaseName + branch + QLatin1Char(' ') + s.mainCurrency +
                QLatin1Char(' ') + s.languageCode + QStringLiteral(" <SQL srv:") +
                m_params.serverName + QStringLiteral(" pid:") + pid + QLatin1Char('>');
    } else {
        // Embedded sessions show the open file name, or a placeholder when there is none.
        const QString file = target.databaseName.isEmpty() ? QStringLiteral("No Database Selected")
                                                           : target.databaseName;
        text += file + QLatin1Char(' ') + s.mainCurrency + QLatin1Char(' ') + s.languageCode;
    }
    return text;
}

void TFSDM::ShowSessionStatus()
{
    m_messages.ShowStatus(SessionStatusText(), 1);
}

} // namespace kavro
