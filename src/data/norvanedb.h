#pragma once

#include "data/connectiontarget.h"
#include "data/sqldialect.h"
#include "data/sqlresult.h"

#include <QHash>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

class QSqlDatabase;
class QSqlQuery;

namespace kavro {

class StatementObserver;

// One database connection and the programme's single statement executor.
// It opens lazily on the first statement (asking its before-connect handler
// for the target every time, so a changed ini file counts at the next
// reconnect), binds every outside value as a parameter, keeps prepared
// statements, and recovers from a lost server connection: a read is retried
// once on a fresh connection; any other statement fails and the next one
// reconnects.
class TNorvaneDB
{
public:
    using BeforeConnect = std::function<ConnectionTarget()>;
    using AfterConnect = std::function<void(TNorvaneDB&)>;

    explicit TNorvaneDB(const QString& role);
    ~TNorvaneDB();
    TNorvaneDB(const TNorvaneDB&) = delete;
    TNorvaneDB& operator=(const TNorvaneDB&) = delete;

    // Session properties that the dataset change log and branch fill use.
    QString eUserCode;
    QString eUserLang;
    QString eSUBEID;

    QString role() const { return m_role; }
    void setBeforeConnect(BeforeConnect handler) { m_beforeConnect = std::move(handler); }
    void setAfterConnect(AfterConnect handler) { m_afterConnect = std::move(handler); }
    void setObserver(StatementObserver* observer) { m_observer = observer; }
    // Seconds; 0 = none. Applied at once when open, else at the next connect.
    void setStatementTimeout(int seconds);

    bool isOpen() const;
    void open();  // throws DbError
    void close(); // forgets prepared statements and any open transaction
    // The dialect of the configured engine, known without a live connection
    // (after close() it is looked up again: the next connect may reach
    // another engine). Throws DbError for an unknown driver.
    const SqlDialect& dialect();
    const ConnectionTarget& target() const { return m_target; }

    // Parameters bind by position to `?`. QVariant() binds NULL; a QString,
    // even a null one, binds text.

    // A SELECT (or anything returning rows), read to the end.
    SqlResult query(const QString& sql, const QVariantList& params = {});
    // Any other statement; returns the number of rows it changed.
    int execute(const QString& sql, const QVariantList& params = {});
    // A statement written outside the programme (a report's or a template's
    // SELECT), run so that nothing it calls can change data: in a read-only
    // transaction, and never retried on a new connection.
    SqlResult readOnlyQuery(const QString& sql, const QVariantList& params = {});
    // First field of the first row; invalid when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Rows one at a time, for long results that need not be kept.
    void forEachRow(const QString& sql, const QVariantList& params,
                    const std::function<void(const QVariantList&)>& onRow);

    // Transactions nest: the outermost one is a real transaction, the inner
    // ones are savepoints. Prefer the Transaction guard.
    void beginTransaction();
    void commitTransaction();
    void rollbackTransaction();
    bool inTransaction() const { return m_transactionDepth > 0; }
    // Changes whenever the connection is (re)opened; a transaction guard
    // started on an earlier connection has nothing left to roll back.
    quint64 generation() const { return m_generation; }

    // The server process serving this connection (empty for embedded files).
    QString backendProcessId();
    QStringList tableNames();
    QStringList viewNames();
    QStringList columnNames(const QString& table);
    bool tableExists(const QString& table);

    // Whether `sql` only reads: its first word is SELECT.
    static bool isReadStatement(const QString& sql);

private:
    enum class Mode { Rows, NoRows };
    struct Outcome;
    void ensureOpen();
    QSqlDatabase database() const;
    Outcome run(const QString& sql, const QVariantList& params, Mode mode,
                const std::function<void(const QVariantList&)>& onRow);
    Outcome runOnce(const SqlDialect& dialect, const QString& sql, const QVariantList& params,
                    Mode mode, const std::function<void(const QVariantList&)>& onRow);
    std::shared_ptr<QSqlQuery> preparedQuery(const QString& sql, QString* error,
                                             QString* nativeCode);
    QVariant bindable(const QVariant& value, QStringList& secrets) const;
    QString redact(QString text, const QStringList& secrets) const;
    void applyStatementTimeout();
    void forgetConnection();
    void runEach(const QString& statements);

    QString m_role;
    QString m_connectionName;
    BeforeConnect m_beforeConnect;
    AfterConnect m_afterConnect;
    StatementObserver* m_observer = nullptr;
    ConnectionTarget m_target;
    const SqlDialect* m_dialect = nullptr;
    bool m_dialectCurrent = false; // false after close(): the engine may change
    bool m_open = false;
    bool m_everOpened = false;
    bool m_connecting = false;
    int m_timeoutSeconds = 0;
    int m_transactionDepth = 0;
    bool m_readOnly = false; // a report statement is under way
    quint64 m_generation = 0;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_prepared;
};

} // namespace kavro
