#pragma once

#include "data/sqlresult.h"

#include <QDate>
#include <QString>
#include <QVariantList>

namespace kavro {

class ConfigStore;
class DbError;
class Messenger;
class TNorvaneDB;

// What a statement helper gives back: whether it worked, and its rows.
struct SqlOutcome
{
    bool ok = false;
    SqlResult rows;
    int affected = 0;
    explicit operator bool() const { return ok; }
};

// The statement helpers of the session: each runs a statement on the working
// connection and reports a failure in its own way, so that callers that only
// need "it worked or it was reported" stay short. Business operations that
// must fail as a whole use TNorvaneDB and a Transaction directly.
class SqlRunner
{
public:
    SqlRunner(TNorvaneDB& db, Messenger& messages, ConfigStore& config);

    // Opens a SELECT (the word within the first three characters), executes
    // anything else. A failed SELECT is reported twice (prefixed and bare)
    // unless the connection was lost; another failed statement is reported
    // with its text.
    SqlOutcome RunSql(const QString& sql, const QVariantList& params = {});
    // Failures of a SELECT are ignored, others go to the status line.
    SqlOutcome RunSqlQuiet(const QString& sql, const QVariantList& params = {});
    // A failed SELECT is shown in the information dialog; any other failed
    // statement is thrown to the caller.
    SqlOutcome RunSqlStrict(const QString& sql, const QVariantList& params = {});

    // Opens a SELECT; true when it has rows.
    bool OpenHasRows(const QString& sql, const QVariantList& params = {},
                     SqlResult* rows = nullptr);
    bool OpenHasRowsQuiet(const QString& sql, const QVariantList& params = {},
                          SqlResult* rows = nullptr);

    // First field of the first row as text; empty for no row.
    QString LookupText(const QString& sql, const QVariantList& params = {});
    // First field of the first row as a number; 0 for no row or null.
    double LookupNumber(const QString& sql, const QVariantList& params = {});

    // Rate of a currency on a date from DOVIZISL. `kind` is one of the rate
    // columns KUR1..KUR4; another kind is replaced by [Sistem] "Standart Kur
    // Tipi". Empty code, no row or a zero rate: 1. An error: 0.
    double RateOf(const QString& currency, const QString& kind, const QDate& date);

    // The SELECT test of the helpers: "SELECT" at character 1, 2 or 3.
    static bool looksLikeSelect(const QString& sql);
    static QString queryFailedPrefix() { return QStringLiteral("Query Calismadi"); }

private:
    SqlOutcome run(const QString& sql, const QVariantList& params);

    TNorvaneDB& m_db;
    Messenger& m_messages;
    ConfigStore& m_config;
};

} // namespace kavro
