#pragma once

#include <QString>

namespace kavro {

// What one connection opens: built from the connection parameters each time
// the connection is (re)opened.
struct ConnectionTarget
{
    QString driver;       // QtSql driver: QSQLITE, QPSQL, QODBC
    QString databaseName; // file path for the embedded engine
    QString host;
    int port = 0;
    QString user;
    QString password;
    QString options;              // extra driver options
    bool createIfMissing = false; // embedded file: create it (init), else refuse

    bool isEmbedded() const { return driver == QLatin1String("QSQLITE"); }
    // A connection string in the suite's shape, for status lines and logs:
    // never with the password.
    QString describe() const;
};

} // namespace kavro
