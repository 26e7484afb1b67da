/*
 * Receives the before and after callbacks for each statement on a connection it is attached to.
 * Before a statement, it echoes the SQL on the status line for user levels above 5. While the
 * trace is enabled, it also appends a line to the daily SQL trace for statements TNorvaneDB does
 * not class as reads. After a statement, it inserts a row into LOG when the slow-statement log is
 * on and the run exceeded the threshold. Options and session values are held by reference and read
 * on each call, so changes apply to the next statement.
 */
#include "data/statementmonitor.h"

#include "data/messenger.h"
#include "data/norvanedb.h"
#include "data/sessionvalues.h"
#include "data/sqldialect.h"
#include "data/sqltrace.h"
#include "data/startupoptions.h"

#include <QCoreApplication>
#include <QDateTime>

namespace kavro {

StatementMonitor::StatementMonitor(const StartupOptions& options, const SessionValues& session,
                                   Messenger& messages, SqlTrace& trace,
                                   std::function<QDate()> programDate)
    : m_options(options)
    , m_session(session)
    , m_messages(messages)
    , m_trace(trace)
    , m_programDate(std::move(programDate))
{
}

void StatementMonitor::beforeStatement(TNorvaneDB&, const QString& sql)
{
    const QString now = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    if (m_session.userLevel > 5)
        m_messages.ShowStatus(now + QStringLiteral(" : ") + sql, 0);
    if (m_trace.enabled() && !TNorvaneDB::isReadStatement(sql)) {
        // The trace file is named "SQL" plus the day as dd.MM.yyyy, using the program date when a
        // provider is set and the calendar date otherwise.
        const QDate day = m_programDate ? m_programDate() : QDate::currentDate();
        m_trace.WriteTrace(QStringLiteral("SQL") + day.toString(QStringLiteral("dd.MM.yyyy")),
                           QStringLiteral(" Program : ") + QCoreApplication::applicationFilePath() +
                               QStringLiteral(" Kullanıcı : ") + m_session.userCode +
                               QStringLiteral(" \"") + sql + QStringLiteral(" \""));
    }
}

void StatementMonitor::afterStatement(TNorvaneDB& db, const QString& sql, qint64 elapsedMs, bool ok)
{
    // The LOG insert below is itself observed; this test keeps it from logging itself.
    if (!m_options.slowLogOn || sql.contains(QLatin1String("INSERT INTO LOG")))
        return;
    // A failed statement may have ended the transaction on the server side.
    if (!ok && db.inTransaction())
        return;
    // Only strictly longer runs are logged: with a threshold of 3, 3000 ms is skipped and 3001 ms
    // is logged.
    if (elapsedMs <= qint64(m_options.slowLogThresholdSeconds) * 1000)
        return;
    QString statement = sql;
    statement.replace(QLatin1Char('\''), QLatin1Char('"'));
    const SqlDialect& d = db.dialect();
    // The fourth column's name is produced by the dialect from TABLE.
    const QString insert =
        QStringLiteral("INSERT INTO LOG (TARIH,SAAT,ISLEM,%1,KAYITNO,DEGISIKLIK,ICERIK1) "
                       "VALUES (?,?,?,?,?,?,?)")
            .arg(d.id(QStringLiteral("TABLE")));
    try {
        const QDateTime now = QDateTime::currentDateTime();
        db.execute(insert,
                   {now.date(), now.time().toString(QStringLiteral("HH:mm:ss")),
                    QStringLiteral("SQLTEST"), QStringLiteral("UZUNZAMAN"), QStringLiteral("0"),
                    QStringLiteral("Sure (sn): %1").arg(double(elapsedMs) / 1000.0), statement});
    } catch (const std::exception& e) {
        // A failure derived from std::exception is shown together with the insert text instead of
        // being propagated to the statement being timed.
        m_messages.ShowInfo(QStringLiteral("SQL Loga Kaydedilemedi; ") + insert +
                            QLatin1Char('\n') + QString::fromStdString(e.what()));
    }
}

} // namespace kavro
