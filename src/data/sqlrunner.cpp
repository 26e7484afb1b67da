/*
 * Statement helpers over the working connection that differ only in how a DbError reaches the
 * messenger. Most public helpers go through run(). It picks query or execute with looksLikeSelect,
 * holds a busy scope while the statement runs and marks the outcome ok. On failure they return a
 * default SqlOutcome whose ok is false, or false. LookupText and LookupNumber call query directly
 * and return empty text or zero on failure. RateOf is built on RunSql and turns its outcome into a
 * rate, with fixed values for the empty, missing and failed cases.
 */
#include "data/sqlrunner.h"

#include "data/configstore.h"
#include "data/dberror.h"
#include "data/interaction.h"
#include "data/messenger.h"
#include "data/norvanedb.h"

namespace kavro {

namespace {

// The translated failure prefix and the engine message are joined as "<prefix> : <message>".
QString prefixed(const Messenger& messages, const QString& error)
{
    return messages.translate(SqlRunner::queryFailedPrefix()) + QStringLiteral(" : ") + error;
}

} // namespace

SqlRunner::SqlRunner(TNorvaneDB& db, Messenger& messages, ConfigStore& config)
    : m_db(db)
    , m_messages(messages)
    , m_config(config)
{
}

bool SqlRunner::looksLikeSelect(const QString& sql)
{
    // The search is case-sensitive and finds the first occurrence. "  SELECT" (at 2) counts,
    // "\n\n\nSELECT" (at 3) does not, and "insert ... SELECT" runs through execute because its
    // SELECT lies further in.
    const int at = sql.indexOf(QLatin1String("SELECT"));
    return at >= 0 && at <= 2;
}

SqlOutcome SqlRunner::run(const QString& sql, const QVariantList& params)
{
    // Constructed before the statement runs and destroyed when run() leaves, whether it returns or
    // throws.
    BusyScope busy(m_messages.interaction());
    SqlOutcome out;
    if (looksLikeSelect(sql))
        out.rows = m_db.query(sql, params);
    else
        out.affected = m_db.execute(sql, params);
    // Only reached when query or execute returned; a throw skips it, so ok means the statement
    // succeeded.
    out.ok = true;
    return out;
}

SqlOutcome SqlRunner::RunSql(const QString& sql, const QVariantList& params)
{
    try {
        return run(sql, params);
    } catch (const DbError& e) {
        // For a SELECT on a lost connection only the bare message is reported; otherwise the
        // prefixed text comes first, then the bare one.
        if (looksLikeSelect(sql)) {
            if (!e.connectionLost())
                m_messages.ReportError(prefixed(m_messages, e.message()));
            m_messages.ReportError(e.message());
        } else {
            m_messages.ReportError(e.message() + QLatin1Char(' ') + sql);
        }
    }
    // Reached only after a caught failure; the default outcome has ok false, no rows and zero
    // affected.
    return {};
}

SqlOutcome SqlRunner::RunSqlQuiet(const QString& sql, const QVariantList& params)
{
    try {
        return run(sql, params);
    } catch (const DbError& e) {
        if (!looksLikeSelect(sql))
            m_messages.ShowStatus(e.message(), 0);
    }
    return {};
}

SqlOutcome SqlRunner::RunSqlStrict(const QString& sql, const QVariantList& params)
{
    // Statements that are not SELECTs run outside any try, so their DbError propagates to the
    // caller.
    if (!looksLikeSelect(sql))
        return run(sql, params);
    try {
        return run(sql, params);
    } catch (const DbError& e) {
        m_messages.ShowInfo(prefixed(m_messages, e.message()));
    }
    return {};
}

bool SqlRunner::OpenHasRows(const QString& sql, const QVariantList& params, SqlResult* rows)
{
    try {
        SqlOutcome out = run(sql, params);
        // The result is copied before the emptiness test, so the caller receives it, possibly
        // empty, whenever the statement succeeded.
        if (rows)
            *rows = out.rows;
        return !out.rows.isEmpty();
    } catch (const DbError& e) {
        if (!e.connectionLost())
            m_messages.ReportError(prefixed(m_messages, e.message()));
    }
    return false;
}

bool SqlRunner::OpenHasRowsQuiet(const QString& sql, const QVariantList& params, SqlResult* rows)
{
    try {
        SqlOutcome out = run(sql, params);
        if (rows)
            *rows = out.rows;
        return !out.rows.isEmpty();
    } catch (const DbError& e) {
        m_messages.ShowStatus(e.message(), 0);
    }
    return false;
}

QString SqlRunner::LookupText(const QString& sql, const QVariantList& params)
{
    try {
        return m_db.query(sql, params).scalar().toString();
    } catch (const DbError& e) {
        m_messages.ReportError(QStringLiteral("SQLLookup: ") + sql + QLatin1Char(' ') +
                               e.message());
    }
    return {};
}

double SqlRunner::LookupNumber(const QString& sql, const QVariantList& params)
{
    try {
        const QVariant v = m_db.query(sql, params).scalar();
        // An invalid variant from "no row" and a NULL first field both yield 0.0.
        return v.isNull() ? 0.0 : v.toDouble();
    } catch (const DbError& e) {
        m_messages.ShowInfo(e.message());
    }
    return 0.0;
}

double SqlRunner::RateOf(const QString& currency, const QString& kind, const QDate& date)
{
    // No currency code means no conversion.
    if (currency.isEmpty())
        return 1.0;
    // The rate column is named in the statement, so it must be one of ours.
    static const QStringList columns = {QStringLiteral("KUR1"), QStringLiteral("KUR2"),
                                        QStringLiteral("KUR3"), QStringLiteral("KUR4")};
    // An empty kind means KUR3. A kind without the KUR prefix takes the configured standard type.
    // Anything outside the list, such as "KUR9", falls back to KUR3, so only these four names are
    // formatted into the statement.
    QString column = kind.isEmpty() ? QStringLiteral("KUR3") : kind.trimmed().toUpper();
    if (!column.startsWith(QLatin1String("KUR")))
        column = m_config
                     .ReadConfig(QStringLiteral("Sistem"), QStringLiteral("Standart Kur Tipi"),
                                 QStringLiteral("KUR3"))
                     .trimmed()
                     .toUpper();
    if (!columns.contains(column))
        column = QStringLiteral("KUR3");

    const SqlOutcome out = RunSql(
        QStringLiteral("SELECT %1 AS SONUC FROM DOVIZISL WHERE TARIH=? AND KODU=?").arg(column),
        {date, currency});
    // RunSql has already reported the failure; 0 lets callers tell an error from a missing rate.
    if (!out)
        return 0.0;
    if (out.rows.isEmpty())
        return 1.0;
    // A zero or non-numeric field converts to 0.0 and is treated like a missing rate.
    const double rate = out.rows.value(0, 0).toDouble();
    return rate == 0.0 ? 1.0 : rate;
}

} // namespace kavro
