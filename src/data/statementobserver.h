#pragma once

#include <QString>

namespace kavro {

class TNorvaneDB;

// Watches every statement a connection runs: the slow-statement log, the SQL
// trace and the status-line echo hang here, outside the executor.
class StatementObserver
{
public:
    virtual ~StatementObserver() = default;
    virtual void beforeStatement(TNorvaneDB& db, const QString& sql) = 0;
    virtual void afterStatement(TNorvaneDB& db, const QString& sql, qint64 elapsedMs, bool ok) = 0;
};

} // namespace kavro
