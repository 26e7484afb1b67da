#pragma once

#include <QString>

namespace kavro {

// Where the working database is, as read from "Database.Ini" or the command
// line. Re-read before every connect.
struct ConnectionParams
{
    bool server = false;  // true: a database server; false: the embedded file
    QString serverName;   // host name or address
    int port = 0;         // 0: the driver's default
    QString driver;       // QtSql driver of the server (QPSQL; QODBC later)
    QString databaseName; // server: its name; embedded: the file, below the folder
    QString loginName;
    QString password; // used as stored; never shown or logged
    QString setupDatabaseName;
    bool programDateRolls = true; // the programme date is kept in the database
};

} // namespace kavro
