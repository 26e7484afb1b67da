#pragma once

#include "data/auditlog.h"
#include "data/configstore.h"
#include "data/connectionparams.h"
#include "data/connectionsettings.h"
#include "data/errorlog.h"
#include "data/inistore.h"
#include "data/messenger.h"
#include "data/norvanedb.h"
#include "data/operationpasswords.h"
#include "data/programdatestore.h"
#include "data/programfolder.h"
#include "data/sessionvalues.h"
#include "data/sqlrunner.h"
#include "data/sqltrace.h"
#include "data/startupoptions.h"
#include "data/statementmonitor.h"
#include "data/tableaggregates.h"
#include "data/translator.h"
#include "data/userrights.h"

#include <QDate>
#include <QStringList>

#include <memory>

namespace kavro {

class Interaction;

// The system data module: the first object the programme creates and the
// last it destroys. It owns the connections, the settings, the message and
// error services and the values of the session; everything else reaches the
// database through it.
class TFSDM
{
public:
    struct Setup
    {
        QString home;               // the programme folder ("" = the default)
        QStringList connectionArgs; // a database named on the command line
        QString terminalName;       // the computer name ("" = configured or host name)
        Interaction* interaction = nullptr;
    };

    explicit TFSDM(const Setup& setup);
    ~TFSDM();
    TFSDM(const TFSDM&) = delete;
    TFSDM& operator=(const TFSDM&) = delete;

    // The start-up steps: connection, schema, settings, folders, currency and
    // language. Throws NoDatabaseConfigured when there is nothing to open,
    // DbError when it cannot be opened.
    void start();

    ProgramFolder& folder() { return m_folder; }
    IniStore& ini() { return m_ini; }
    ConnectionSettings& connection() { return m_connection; }
    const ConnectionParams& connectionParams() const { return m_params; }
    TNorvaneDB& DB() { return m_db; }
    TNorvaneDB& DBSetup() { return m_setupDb; }
    ConfigStore& config() { return m_config; }
    Messenger& messages() { return m_messages; }
    SqlRunner& sql() { return m_sql; }
    AuditLog& audit() { return m_audit; }
    TableAggregates& aggregates() { return m_aggregates; }
    UserRights& rights() { return m_rights; }
    OperationPasswords& passwords() { return m_passwords; }
    ProgramDateStore& programDates() { return m_programDates; }
    Translator& translator() { return m_translator; }
    SessionValues& session() { return m_session; }
    StartupOptions& options() { return m_options; }
    ErrorLog& errorLog() { return m_errorLog; }
    SqlTrace& trace() { return m_trace; }
    Interaction* interaction() const { return m_interaction; }
    void setInteraction(Interaction* interaction);

    // The business date, from the programme date store (the calendar date
    // until the schema is in place). A provider replaces the store.
    QDate programDate();
    void setProgramDateProvider(std::function<QDate()> provider);

    QString userMenuFile() const { return m_userMenuFile; }
    QStringList reportFolders() const { return m_reportFolders; }
    void setReportFolders(const QStringList& folders) { m_reportFolders = folders; }
    // Clears every cached setting (after a database switch, or the editor).
    void clearConfigCache();

    QString SessionStatusText();
    void ShowSessionStatus();

private:
    void readParams();
    void rereadParams(); // reports instead of throwing
    void applyStatementTimeout();
    ConnectionTarget workingTarget();
    ConnectionTarget setupTarget();
    void readHostValues();
    void ensureLocalCurrency();
    void ensureFolders();
    void startSetupDatabase();

    ProgramFolder m_folder;
    IniStore m_ini;
    ConnectionSettings m_connection;
    ConnectionParams m_params;
    TNorvaneDB m_db;
    TNorvaneDB m_setupDb;
    SessionValues m_session;
    StartupOptions m_options;
    ConfigStore m_config;
    ErrorLog m_errorLog;
    SqlTrace m_trace;
    Messenger m_messages;
    Translator m_translator;
    SqlRunner m_sql;
    AuditLog m_audit;
    TableAggregates m_aggregates;
    UserRights m_rights;
    OperationPasswords m_passwords;
    ProgramDateStore m_programDates;
    std::unique_ptr<StatementMonitor> m_monitor;
    Interaction* m_interaction = nullptr;
    std::function<QDate()> m_programDate;
    QString m_terminalName;
    QString m_userMenuFile;
    QStringList m_reportFolders;
    bool m_schemaReady = false;
};

} // namespace kavro
