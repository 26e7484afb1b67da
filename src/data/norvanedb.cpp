/*
 * Wraps one named Qt SQL connection per object and runs every statement through it. open() builds
 * the connection from a ConnectionTarget (from m_beforeConnect or the stored m_target), prepares
 * an embedded file when needed and runs the dialect's session setup; run() is the single path
 * behind query, execute, forEachRow and scalar, adding lazy connecting, an optional
 * StatementObserver, one retry of a read after a broken connection, and conversion of failures
 * into DbError. A generation counter, bumped each time the connection is dropped or made, lets
 * readOnlyQuery notice that its connection changed; transactions nest through numbered savepoints.
 */
#include "data/norvanedb.h"

#include "data/dberror.h"
#include "data/embeddedfile.h"
#include "data/secretvalue.h"
#include "data/statementobserver.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>

namespace kavro {

// Result of one attempt at a statement: runOnce fills it, and run decides from ok and delivered
// whether to retry or throw.
struct TNorvaneDB::Outcome
{
    bool ok = true;
    bool delivered = false; // forEachRow handed out at least one row
    QString error;
    QString nativeCode;
    int affected = 0;
    // Columns and types are filled only in Rows mode; rows stays empty when a row callback takes
    // the rows instead.
    QStringList columns;
    QList<QMetaType> types;
    QList<QVariantList> rows;
};

namespace {

// When the prepared-statement cache reaches this size it is emptied entirely rather than trimmed.
constexpr int kPreparedCacheLimit = 200;
// Passed as QSQLITE_BUSY_TIMEOUT, in milliseconds; the server value below goes to QPSQL's
// connect_timeout, in seconds.
constexpr int kEmbeddedBusyTimeoutMs = 30000;
constexpr int kServerConnectTimeoutSeconds = 10;

// Skips leading spaces and opening parentheses, then takes letters only, upper-cased: " (select
// 1)" gives SELECT. A statement starting with a comment or WITH therefore counts as neither a read
// nor a schema change.
QString firstWord(const QString& sql)
{
    int i = 0;
    while (i < sql.size() && (sql[i].isSpace() || sql[i] == QLatin1Char('(')))
        ++i;
    int j = i;
    while (j < sql.size() && sql[j].isLetter())
        ++j;
    return sql.mid(i, j - i).toUpper();
}

bool isSchemaChange(const QString& sql)
{
    const QString w = firstWord(sql);
    return w == QLatin1String("CREATE") || w == QLatin1String("ALTER") ||
           w == QLatin1String("DROP");
}

QString errorText(const QSqlError& e)
{
    // Prefers the database's own text, then the driver's, then Qt's combined text, taking the
    // first that is not blank.
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.driverText().trimmed();
    if (text.isEmpty())
        text = e.text().trimmed();
    return text;
}

// Serialises observers: a statement the observer itself runs is not observed.
struct ObserverScope
{
    bool& flag;
    // True only for the outermost scope on this thread; only it resets the flag, so inner scopes
    // leave it set.
    bool active;
    explicit ObserverScope(bool& f)
        : flag(f)
        , active(!f)
    {
        flag = true;
    }
    ~ObserverScope()
    {
        if (active)
            flag = false;
    }
};

// Per thread, so a statement on one thread does not hide another thread's statements from the
// observer.
thread_local bool t_inObserver = false;

} // namespace

TNorvaneDB::TNorvaneDB(const QString& role)
    : m_role(role)
    , m_connectionName(QStringLiteral("kavro-%1-%2").arg(role).arg(quintptr(this), 0, 16))
{
}

TNorvaneDB::~TNorvaneDB()
{
    close();
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
}

bool TNorvaneDB::isReadStatement(const QString& sql)
{
    return firstWord(sql) == QLatin1String("SELECT");
}

QSqlDatabase TNorvaneDB::database() const
{
    // Looks up the named connection without opening it; an unknown name gives an invalid handle.
    return QSqlDatabase::database(m_connectionName, false);
}

bool TNorvaneDB::isOpen() const
{
    // Needs all three: this object's flag, Qt still knowing the name, and the driver reporting the
    // connection open.
    return m_open && QSqlDatabase::contains(m_connectionName) && database().isOpen();
}

const SqlDialect& TNorvaneDB::dialect()
{
    // The engine is a matter of configuration, not of a live connection: a
    // connection that is down (or was never opened) still knows how its
    // statements are written.
    if (!m_dialect || !m_dialectCurrent) {
        // The target is taken the same way open() takes it, so the dialect matches the engine the
        // next connect will use; an unknown driver throws.
        const ConnectionTarget t = m_beforeConnect ? m_beforeConnect() : m_target;
        const SqlDialect* d = SqlDialect::forDriver(t.driver);
        if (!d)
            throw DbError(QStringLiteral("Desteklenmeyen veritabanı sürücüsü: %1").arg(t.driver));
        m_dialect = d;
        m_dialectCurrent = true;
    }
    return *m_dialect;
}

void TNorvaneDB::setStatementTimeout(int seconds)
{
    // An unchanged value does nothing; a new one is applied at once only while open, otherwise by
    // open() after the next connect.
    if (seconds == m_timeoutSeconds)
        return;
    m_timeoutSeconds = seconds;
    if (isOpen())
        applyStatementTimeout();
}

void TNorvaneDB::applyStatementTimeout()
{
    // Dialects without a timeout statement leave it empty and get none; the statement is given
    // milliseconds, so 30 seconds becomes 30000.
    const QString& statement = dialect().statementTimeout;
    if (!statement.isEmpty())
        execute(statement.arg(qint64(m_timeoutSeconds) * 1000));
}

void TNorvaneDB::open()
{
    // Rejects a nested open, for example one caused from m_beforeConnect or m_afterConnect; Guard
    // clears the flag on every exit, including throws.
    if (m_connecting)
        throw DbError(QStringLiteral("Veritabanı bağlantısı kurulurken yeniden bağlanılamaz."));
    struct Guard
    {
        bool& f;
        ~Guard() { f = false; }
    } guard{m_connecting};
    m_connecting = true;

    const ConnectionTarget target = m_beforeConnect ? m_beforeConnect() : m_target;
    const SqlDialect* dialect = SqlDialect::forDriver(target.driver);
    if (!dialect || !QSqlDatabase::isDriverAvailable(target.driver))
        throw DbError(QStringLiteral("Desteklenmeyen veritabanı sürücüsü: %1").arg(target.driver),
                      {}, true);
    if (target.databaseName.isEmpty())
        throw DbError(QStringLiteral("Veritabanı adı belirlenmemiş."), {}, true);
    // For an embedded file: a missing one is created only when the target allows it; an existing
    // one is checked unless creation was allowed, and is made private.
    if (target.isEmbedded()) {
        if (!QFileInfo::exists(target.databaseName)) {
            if (!target.createIfMissing)
                throw DbError(
                    QStringLiteral("Veritabanı dosyası bulunamadı: %1").arg(target.databaseName),
                    {}, true);
            EmbeddedFile::create(target.databaseName);
        } else {
            // Only a connection asked to create its file may meet it empty.
            if (!target.createIfMissing)
                EmbeddedFile::check(target.databaseName);
            EmbeddedFile::makePrivate(target.databaseName);
        }
    }

    // From here on the connection speaks this engine, whether or not the
    // connect below succeeds.
    m_dialect = dialect;
    m_dialectCurrent = true;
    // Drops the old connection and its prepared statements before the same Qt connection is
    // reconfigured.
    forgetConnection();
    {
        QSqlDatabase db = database();
        // A connection registered with another driver is removed and added again under the same
        // name; the local handle is emptied first because Qt's removeDatabase expects no handle to
        // the connection to remain in use.
        if (db.isValid() && db.driverName() != target.driver) {
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connectionName);
        }
        if (!QSqlDatabase::contains(m_connectionName))
            db = QSqlDatabase::addDatabase(target.driver, m_connectionName);
        else
            db = database();
        db.setDatabaseName(target.databaseName);
        db.setHostName(target.host);
        // A port of 0 or less becomes -1, which leaves the port to the driver's default.
        db.setPort(target.port > 0 ? target.port : -1);
        db.setUserName(target.user);
        db.setPassword(target.password);
        QString options = target.options;
        // Embedded and QPSQL targets get fixed options that replace the target's own; other
        // drivers use target.options as given.
        if (target.isEmbedded())
            options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kEmbeddedBusyTimeoutMs);
        else if (target.driver == QLatin1String("QPSQL"))
            options = QStringLiteral("connect_timeout=%1").arg(kServerConnectTimeoutSeconds);
        db.setConnectOptions(options);
        if (!db.open()) {
            // Every occurrence of the password in the driver's message is replaced by *** before
            // it goes into the exception.
            const QString why = redact(errorText(db.lastError()), {target.password});
            db.setPassword(QString());
            // A terminal that was working has lost its server; one that never
            // reached it is told so plainly.
            if (m_everOpened)
                throw DbError(DbError::lostConnectionText(why), {}, true);
            throw DbError(QStringLiteral("Veritabanına bağlanılamadı: %1").arg(why), {}, true);
        }
        // The driver keeps its own copy; ours is not needed any more.
        db.setPassword(QString());
    }
    // The stored target holds no password and no longer asks for a missing file to be created, so
    // a reconnect from m_target cannot create a new database file.
    m_target = target;
    m_target.password.clear();
    m_target.createIfMissing = false;
    m_open = true;
    m_everOpened = true;
    // New generation and no open transaction, since nothing of the previous connection carries
    // over.
    ++m_generation;
    m_transactionDepth = 0;

    // The setup text is split on semicolons and each part goes through query, and so through run
    // and the observer.
    for (const QString& statement :
         dialect->sessionSetup.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        query(statement);
    if (m_timeoutSeconds > 0)
        applyStatementTimeout();
    if (m_afterConnect)
        m_afterConnect(*this);
}

void TNorvaneDB::forgetConnection()
{
    // Prepared queries belong to the old connection and are dropped; the Qt connection is closed
    // but stays registered under its name for open() to reuse.
    m_prepared.clear();
    if (QSqlDatabase::contains(m_connectionName)) {
        QSqlDatabase db = database();
        db.close();
    }
    m_open = false;
    m_transactionDepth = 0;
    ++m_generation;
}

void TNorvaneDB::close()
{
    // The next connect may reach another engine (a database switch): the
    // dialect is looked up again from the configuration when next asked.
    m_dialectCurrent = false;
    // Already closed with no cached statements: nothing to drop, though the dialect above is still
    // marked for a fresh lookup.
    if (!m_open && m_prepared.isEmpty())
        return;
    forgetConnection();
}

void TNorvaneDB::ensureOpen()
{
    if (!isOpen())
        open();
}

QVariant TNorvaneDB::bindable(const QVariant& value, QStringList& secrets) const
{
    // A SecretValue is bound as its plain text, and that text is recorded in secrets so error
    // messages built from this statement can hide it.
    if (value.metaType() == QMetaType::fromType<SecretValue>()) {
        const QString text = value.value<SecretValue>().text;
        if (!text.isEmpty())
            secrets << text;
        return text;
    }
    // A null QString would be bound as SQL NULL by the drivers; text from
    // outside is text, even when empty. NULL is asked for with QVariant().
    if (value.metaType().id() == QMetaType::QString && value.toString().isNull())
        return QString(QLatin1String(""));
    if (value.isNull())
        return value;
    // Dates and times travel as ISO text: both engines read it back the same
    // way and no time-zone conversion sneaks in.
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        // Dates become "yyyy-MM-dd", date-times "yyyy-MM-dd HH:mm:ss" and times "HH:mm:ss";
        // booleans become 1 or 0.
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

QString TNorvaneDB::redact(QString text, const QStringList& secrets) const
{
    // Each non-empty secret is replaced by *** wherever it occurs in the text.
    for (const QString& s : secrets) {
        if (!s.isEmpty())
            text.replace(s, QStringLiteral("***"));
    }
    return text;
}

std::shared_ptr<QSqlQuery> TNorvaneDB::preparedQuery(const QString& sql, QString* error,
                                                     QString* nativeCode)
{
    // Keyed by the exact SQL text; a hit returns the same QSqlQuery, whose bound values the caller
    // overwrites. On failure error and nativeCode are written through the pointers and null is
    // returned.
    if (auto it = m_prepared.constFind(sql); it != m_prepared.constEnd())
        return *it;
    if (m_prepared.size() >= kPreparedCacheLimit)
        m_prepared.clear();
    auto q = std::make_shared<QSqlQuery>(database());
    q->setForwardOnly(true);
    if (!q->prepare(sql)) {
        *error = errorText(q->lastError());
        *nativeCode = q->lastError().nativeErrorCode();
        return nullptr;
    }
    m_prepared.insert(sql, q);
    return q;
}

TNorvaneDB::Outcome TNorvaneDB::runOnce(const SqlDialect& dialect, const QString& sql,
                                        const QVariantList& params, Mode mode,
                                        const std::function<void(const QVariantList&)>& onRow)
{
    Outcome out;
    QStringList secrets;
    std::shared_ptr<QSqlQuery> q;
    bool ran = false;
    // Without parameters the text runs once on a fresh query that is not cached; with parameters a
    // cached prepared query is used and each value is bound by position.
    if (params.isEmpty()) {
        q = std::make_shared<QSqlQuery>(database());
        q->setForwardOnly(true);
        ran = q->exec(sql);
    } else {
        q = preparedQuery(sql, &out.error, &out.nativeCode);
        if (!q) {
            out.ok = false;
            return out;
        }
        for (int i = 0; i < params.size(); ++i)
            q->bindValue(i, bindable(params[i], secrets));
        ran = q->exec();
    }
    if (!ran) {
        out.ok = false;
        out.error = redact(errorText(q->lastError()), secrets);
        out.nativeCode = q->lastError().nativeErrorCode();
        // A failed execution evicts the prepared query for this text, so the next call prepares it
        // anew.
        m_prepared.remove(sql);
        return out;
    }
    if (mode == Mode::Rows) {
        const QSqlRecord record = q->record();
        const int n = record.count();
        for (int i = 0; i < n; ++i) {
            // Column names pass through the dialect's columnName before reaching the result.
            out.columns << dialect.columnName(record.fieldName(i));
            out.types << record.field(i).metaType();
        }
        while (q->next()) {
            QVariantList row;
            row.reserve(n);
            for (int i = 0; i < n; ++i)
                row << q->value(i);
            if (onRow) {
                onRow(row);
                out.delivered = true;
            } else {
                out.rows << std::move(row);
            }
        }
        // An error met while fetching marks the outcome failed but keeps the rows already
        // collected or handed out.
        if (q->lastError().isValid()) {
            out.ok = false;
            out.error = redact(errorText(q->lastError()), secrets);
            out.nativeCode = q->lastError().nativeErrorCode();
        }
    }
    // Affected rows are read in both modes; execute returns this count.
    out.affected = q->numRowsAffected();
    q->finish();
    // After a successful CREATE, ALTER or DROP the whole cache is dropped, since cached statements
    // may have been prepared against the old schema.
    if (out.ok && isSchemaChange(sql))
        m_prepared.clear();
    return out;
}

TNorvaneDB::Outcome TNorvaneDB::run(const QString& sql, const QVariantList& params, Mode mode,
                                    const std::function<void(const QVariantList&)>& onRow)
{
    ensureOpen();
    // Held for the whole statement: a reconnect that fails below must not
    // leave us asking a connection that is gone how it fails.
    const SqlDialect& dialect = *m_dialect;
    // Only the outermost statement on this thread is observed; statements the observer itself runs
    // from beforeStatement or afterStatement pass unobserved.
    ObserverScope scope(t_inObserver);
    StatementObserver* observer = scope.active ? m_observer : nullptr;
    if (observer)
        observer->beforeStatement(*this, sql);
    QElapsedTimer timer;
    timer.start();

    Outcome out = runOnce(dialect, sql, params, mode, onRow);
    // Only a connection the dialect finds broken is dropped here. A single retry follows only for
    // a SELECT outside a transaction and outside read-only mode, and only if no row reached the
    // callback yet, since running again would hand those rows out twice.
    if (!out.ok && dialect.connectionBroken(database())) {
        const bool wasInTransaction = inTransaction();
        forgetConnection();
        // A new connection would not be read-only.
        const bool retry =
            !wasInTransaction && !m_readOnly && !out.delivered && isReadStatement(sql);
        if (retry) {
            try {
                ensureOpen();
                out = runOnce(*m_dialect, sql, params, mode, onRow);
            } catch (const DbError&) {
                out.ok = false;
            }
        }
        if (!out.ok) {
            if (observer)
                observer->afterStatement(*this, sql, timer.elapsed(), false);
            // The retry's reconnect may have opened a new connection; if that one is broken as
            // well it is dropped too.
            if (m_open && dialect.connectionBroken(database()))
                forgetConnection();
            throw DbError(DbError::lostConnectionText(out.error), sql, true, out.nativeCode);
        }
    }
    if (observer)
        observer->afterStatement(*this, sql, timer.elapsed(), out.ok);
    // An ordinary failure on a working connection throws with the SQL text and the native error
    // code.
    if (!out.ok)
        throw DbError(out.error, sql, false, out.nativeCode);
    return out;
}

SqlResult TNorvaneDB::query(const QString& sql, const QVariantList& params)
{
    Outcome out = run(sql, params, Mode::Rows, {});
    return SqlResult(std::move(out.columns), std::move(out.rows), std::move(out.types));
}

int TNorvaneDB::execute(const QString& sql, const QVariantList& params)
{
    return run(sql, params, Mode::NoRows, {}).affected;
}

void TNorvaneDB::runEach(const QString& statements)
{
    // Each non-empty part between semicolons runs as its own statement through execute; the first
    // failure stops the rest.
    for (const QString& statement : statements.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        execute(statement);
}

SqlResult TNorvaneDB::readOnlyQuery(const QString& sql, const QVariantList& params)
{
    // Already inside a read-only query, the statement simply runs in the current state.
    if (m_readOnly)
        return query(sql, params);
    // The observer sees the report statement alone, and only once the
    // connection may write again (the slow-statement log is a write).
    ObserverScope scope(t_inObserver);
    StatementObserver* observer = scope.active ? m_observer : nullptr;
    if (observer)
        observer->beforeStatement(*this, sql);
    QElapsedTimer timer;
    timer.start();

    // Inside a transaction the nested begin and end statements are used, and a lost connection
    // there is passed on rather than retried.
    const bool nested = inTransaction();
    const SqlDialect& d = dialect();
    try {
        runEach(nested ? d.readOnlyNestedBegin : d.readOnlyBegin);
    } catch (const DbError& e) {
        // Lost while idle: nothing has happened yet, so a new connection
        // takes it.
        if (nested || !e.connectionLost())
            throw;
        runEach(d.readOnlyBegin);
    }
    // The generation and m_open let end() tell whether the connection that was made read-only
    // still exists.
    const quint64 generation = m_generation;
    m_readOnly = true;
    const auto end = [&] {
        // m_readOnly is cleared in every case; the end statements run only on the same live
        // connection.
        m_readOnly = false;
        // With the connection gone, so is its read-only state.
        if (m_generation != generation || !m_open)
            return;
        try {
            runEach(nested ? d.readOnlyNestedEnd : d.readOnlyEnd);
        } catch (const DbError&) {
            // A connection that could stay read-only is not kept.
            forgetConnection();
            // Inside an outer transaction the failure is passed on, since that transaction's
            // connection is now gone; outside one, the query's result stands.
            if (nested)
                throw;
        }
    };
    std::optional<SqlResult> result;
    try {
        result = query(sql, params);
    } catch (...) {
        // After a failed query end() still runs, its own DbError swallowed, so the query's
        // exception is the one rethrown.
        try {
            end();
        } catch (const DbError&) {
        }
        if (observer)
            observer->afterStatement(*this, sql, timer.elapsed(), false);
        throw;
    }
    end();
    if (observer)
        observer->afterStatement(*this, sql, timer.elapsed(), true);
    return std::move(*result);
}

QVariant TNorvaneDB::scalar(const QString& sql, const QVariantList& params)
{
    return query(sql, params).scalar();
}

void TNorvaneDB::forEachRow(const QString& sql, const QVariantList& params,
                            const std::function<void(const QVariantList&)>& onRow)
{
    run(sql, params, Mode::Rows, onRow);
}

void TNorvaneDB::beginTransaction()
{
    // The outermost level begins a real transaction; inner levels set savepoints named by depth,
    // so the second level is kavro_sp1 and the third kavro_sp2.
    if (m_transactionDepth == 0) {
        try {
            execute(dialect().beginWriteTransaction);
        } catch (const DbError& e) {
            // Nothing has happened yet: a connection lost while idle is simply
            // opened again.
            if (!e.connectionLost())
                throw;
            // The failed first attempt already dropped the broken connection, so this execute
            // reconnects before beginning.
            execute(dialect().beginWriteTransaction);
        }
    } else {
        execute(QStringLiteral("SAVEPOINT kavro_sp%1").arg(m_transactionDepth));
    }
    // The depth rises only after the statement succeeded, so a failed begin leaves it unchanged.
    ++m_transactionDepth;
}

void TNorvaneDB::commitTransaction()
{
    if (m_transactionDepth == 0)
        throw DbError(QStringLiteral("Açık bir işlem (transaction) yok."));
    // Decremented before the statement runs, so a failed COMMIT or RELEASE still leaves this level
    // counted as closed.
    --m_transactionDepth;
    if (m_transactionDepth == 0)
        execute(QStringLiteral("COMMIT"));
    else
        execute(QStringLiteral("RELEASE SAVEPOINT kavro_sp%1").arg(m_transactionDepth));
}

void TNorvaneDB::rollbackTransaction()
{
    // With no open transaction a rollback does nothing, whereas a commit throws.
    if (m_transactionDepth == 0)
        return;
    --m_transactionDepth;
    if (m_transactionDepth == 0) {
        execute(QStringLiteral("ROLLBACK"));
    } else {
        // Rolls back to the savepoint and then releases it, so the level ends and its savepoint
        // name is free for the next begin at this depth.
        execute(QStringLiteral("ROLLBACK TO SAVEPOINT kavro_sp%1").arg(m_transactionDepth));
        execute(QStringLiteral("RELEASE SAVEPOINT kavro_sp%1").arg(m_transactionDepth));
    }
}

QString TNorvaneDB::backendProcessId()
{
    const QString q = dialect().backendProcessIdQuery;
    // Dialects with no such query give an empty id.
    if (q.isEmpty())
        return {};
    return scalar(q).toString().trimmed();
}

QStringList TNorvaneDB::tableNames()
{
    QStringList out;
    const SqlResult r = query(dialect().tableNamesQuery);
    for (const QVariantList& row : r.rows())
        out << row.value(0).toString().toUpper();
    return out;
}

QStringList TNorvaneDB::viewNames()
{
    QStringList out;
    const SqlResult r = query(dialect().viewNamesQuery);
    for (const QVariantList& row : r.rows())
        out << row.value(0).toString().toUpper();
    return out;
}

QStringList TNorvaneDB::columnNames(const QString& table)
{
    QStringList out;
    // The table name is bound as a parameter exactly as given, while the returned column names are
    // upper-cased.
    const SqlResult r = query(dialect().columnNamesQuery, {table});
    for (const QVariantList& row : r.rows())
        out << row.value(0).toString().toUpper();
    return out;
}

bool TNorvaneDB::tableExists(const QString& table)
{
    return tableNames().contains(table.toUpper());
}

} // namespace kavro
