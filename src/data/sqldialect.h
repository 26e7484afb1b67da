#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

class QSqlDatabase;

namespace kavro {

// Everything that differs between the database engines, kept as data so that
// business code never asks which engine it runs on.
struct SqlDialect
{
    enum class Engine { Sqlite, PostgreSql };

    Engine engine;
    QString name;     // "sqlite", "postgresql"
    QString qtDriver; // QtSql driver name

    // Column types
    QString identityColumn; // an auto-numbered integer primary key
    QString textType;       // %1 = length
    QString longTextType;
    QString floatType;
    QString dateType;
    QString dateTimeType;
    QString blobType;
    QString smallIntType;

    // Literals and expressions
    QString dateLiteral;     // %1 = yyyy-MM-dd
    QString timeLiteral;     // %1 = HH:mm:ss
    QString dateTimeLiteral; // %1 = yyyy-MM-dd HH:mm:ss
    QString limitClause;     // %1 = row count, appended to a SELECT
    QString concatOperator;
    QString caseInsensitiveEquals; // %1 = column expression, %2 = value expression
    QString timeOfDay;             // %1 = date-time expression; its time as "HH:mm:ss" text
    QString trueLiteral;
    QString falseLiteral;

    // Identifiers
    bool foldsIdentifiersToLower; // unquoted names are stored in lower case
    QStringList reservedWords;    // names that must be quoted

    // Appended to a SELECT whose rows must stay as read until the transaction
    // (or the statement) ends; empty where a writer holds the whole database.
    QString shareLock;
    // First statement of a transaction whose reads must all see the database
    // as it was when it began (a writer that moves many rows at once);
    // empty where a writer holds the whole database anyway.
    QString oneSnapshot;

    // Session and catalogue
    QString beginWriteTransaction;
    // Around a report statement, so that nothing it calls can change data;
    // ';' separated. The nested pair is used inside an open transaction and
    // leaves it as it was.
    QString readOnlyBegin;
    QString readOnlyEnd;
    QString readOnlyNestedBegin;
    QString readOnlyNestedEnd;
    QString sessionSetup;          // statements run after connecting, ';' separated
    QString statementTimeout;      // %1 = milliseconds; empty when the engine has none
    QString backendProcessIdQuery; // empty when the engine has no server process
    QString tableNamesQuery;       // one column: table names
    QString viewNamesQuery;
    QString columnNamesQuery; // bound: table name; one column: column names
    // bound: table name; per column in table order: name, declared type with
    // its length ("VARCHAR(50)"), nullable 0/1, position in the primary key
    // (0 = not in it), auto-numbered 0/1
    QString columnInfoQuery;
    QString databaseExistsQuery; // bound: database name (server engines)
    QString createDatabase;      // %1 = database name (a checked plain identifier)
    QString maintenanceDatabase; // where databases are created from
    QString schemaLock;          // taken inside a schema step's transaction
    bool isServer;

    // Tells whether an open connection has been lost (server restarted,
    // backend killed). Engines without a server never lose it.
    bool (*connectionBroken)(const QSqlDatabase& db);

    static const SqlDialect& sqlite();
    static const SqlDialect& postgresql();
    // By QtSql driver name; nullptr for an unknown driver.
    static const SqlDialect* forDriver(const QString& qtDriver);

    // An identifier as the engine needs it written: reserved words quoted
    // (on PostgreSQL in lower case, matching the unquoted names we create).
    QString id(const QString& name) const;
    QString text(int length) const { return textType.arg(length); }
    QString date(const QDate& d) const;
    QString time(const QTime& t) const;
    QString dateTime(const QDateTime& dt) const;
    QString limit(int rows) const { return limitClause.arg(rows); }
    QString ciEquals(const QString& column, const QString& value) const
    {
        return caseInsensitiveEquals.arg(column, value);
    }
    QString timeOf(const QString& column) const { return timeOfDay.arg(column); }
    // Column names come back from the engine in its own case; we speak upper.
    QString columnName(const QString& fromEngine) const { return fromEngine.toUpper(); }
};

} // namespace kavro
