#pragma once

#include "data/connectionparams.h"
#include "data/connectiontarget.h"

#include <QStringList>

#include <stdexcept>

namespace kavro {

class IniStore;
class ProgramFolder;

// Nothing usable is configured: the operator must pick or create a database
// (the database choice dialog, or `kavro-cli init`).
class NoDatabaseConfigured : public std::runtime_error
{
public:
    explicit NoDatabaseConfigured(const QString& why)
        : std::runtime_error(why.toStdString())
        , m_why(why)
    {
    }
    QString why() const { return m_why; }

private:
    QString m_why;
};

// Reads the connection parameters from "Database.Ini" (or the command line)
// and turns them into what a connection opens. The server password is kept
// out of that file, in the password file (ServerPasswordFile).
class ConnectionSettings
{
public:
    static constexpr auto defaultEmbeddedFile = "DB\\KAVRO.SQLITE";

    ConnectionSettings(const ProgramFolder& folder, IniStore& ini, QStringList commandLine = {});

    // Throws NoDatabaseConfigured when no server or no database is named, or
    // the embedded file is missing.
    ConnectionParams ReadConnectionParams();
    // The target for `databaseName` with the given parameters.
    ConnectionTarget ApplyConnectionString(const ConnectionParams& params,
                                           const QString& databaseName) const;
    // Creates the server database `name` when it does not exist yet; the
    // name must be a plain identifier. Throws DbError.
    static bool createServerDatabase(const ConnectionParams& params, const QString& name);
    // A server connection to `databaseName` with the given parameters.
    static ConnectionTarget serverTarget(const ConnectionParams& params,
                                         const QString& databaseName);

    // The server password: from the password file, else the stock
    // instance's default. One left in the connection file is moved out first.
    QString serverPassword(const QString& serverName);
    // Stores the server password in its own file (an empty one removes it)
    // and takes any left in the connection file out of it.
    bool storePassword(const QString& password);

    const QStringList& commandLine() const { return m_commandLine; }
    // For a message: "Database db\norvane.mdb ..." when the command line
    // named a file that is not there.
    QString commandLineWarning() const { return m_commandLineWarning; }

private:
    ConnectionParams fromCommandLine(ConnectionParams previous);
    QString read(const QString& section, const QString& key, const QString& fallback);

    const ProgramFolder& m_folder;
    IniStore& m_ini;
    QStringList m_commandLine;
    QString m_commandLineWarning;
};

} // namespace kavro
