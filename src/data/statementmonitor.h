#pragma once

#include "data/statementobserver.h"

#include <QDate>
#include <QString>

#include <functional>

namespace kavro {

class Messenger;
class SqlTrace;
struct SessionValues;
struct StartupOptions;

// Watches the working connection: logs slow statements to LOG, writes the SQL
// trace while it is switched on, and echoes statements on the status line for
// the highest levels.
class StatementMonitor : public StatementObserver
{
public:
    StatementMonitor(const StartupOptions& options, const SessionValues& session,
                     Messenger& messages, SqlTrace& trace, std::function<QDate()> programDate);

    void beforeStatement(TNorvaneDB& db, const QString& sql) override;
    void afterStatement(TNorvaneDB& db, const QString& sql, qint64 elapsedMs, bool ok) override;

private:
    const StartupOptions& m_options;
    const SessionValues& m_session;
    Messenger& m_messages;
    SqlTrace& m_trace;
    std::function<QDate()> m_programDate;
};

} // namespace kavro
