/*
 * Works out where the working database is and how to reach it. ReadConnectionParams reads the
 * connection ini file, lets command-line arguments override it, and checks that a server and
 * database name, or an embedded file, are present. serverPassword moves any password found in the
 * ini into ServerPasswordFile and then reads it from there. ApplyConnectionString and serverTarget
 * turn the parameters into a ConnectionTarget. createServerDatabase connects to the server's
 * maintenance database to create a missing database.
 */
#include "data/connectionsettings.h"

#include "data/dberror.h"
#include "data/inifile.h"
#include "data/inistore.h"
#include "data/norvanedb.h"
#include "data/programfolder.h"
#include "data/programidentity.h"
#include "data/serverpasswordfile.h"
#include "data/sqldialect.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace kavro {

namespace {

const QString kServerParams = QStringLiteral("SQL Server Params");
// Where older versions kept the password, in the connection file.
const QString kPasswordKey = QStringLiteral("Numeric Pswd Encrypted");
const QString kStockPasswordKey = QStringLiteral("MIRELSQL Varsayilan Sifresi");

// A name containing .MDB or .SQLITE, or ending in .DB, in any letter case, counts as an embedded
// file; anything else is taken as a server database name.
bool looksLikeEmbeddedFile(const QString& arg)
{
    const QString upper = arg.toUpper();
    return upper.contains(QLatin1String(".MDB")) || upper.contains(QLatin1String(".SQLITE")) ||
           upper.endsWith(QLatin1String(".DB"));
}

} // namespace

ConnectionSettings::ConnectionSettings(const ProgramFolder& folder, IniStore& ini,
                                       QStringList commandLine)
    : m_folder(folder)
    , m_ini(ini)
    , m_commandLine(std::move(commandLine))
{
}

QString ConnectionSettings::read(const QString& section, const QString& key,
                                 const QString& fallback)
{
    return m_ini.ReadIniValue(QString::fromLatin1(ProgramIdentity::connectionIniName), section, key,
                              fallback);
}

ConnectionParams ConnectionSettings::ReadConnectionParams()
{
    ConnectionParams p;
    // The server switch is on only when the stored text is exactly "1", which is also the
    // fallback.
    p.server = read(QStringLiteral("Database"), QStringLiteral("SQL Server 2000"),
                    QStringLiteral("1")) == QLatin1String("1");
    p.serverName = read(kServerParams, QStringLiteral("Server Name"), QString());
    // Runs on every read of the parameters, so a password still in the ini file is moved the first
    // time the connection is read.
    p.password = serverPassword(p.serverName);
    p.loginName = read(kServerParams, QStringLiteral("Login Name"), QStringLiteral("SA"));
    // An empty or non-numeric Port gives 0, the driver's default.
    p.port = read(kServerParams, QStringLiteral("Port"), QString()).toInt();
    p.driver = read(kServerParams, QStringLiteral("Driver"), QStringLiteral("QPSQL")).trimmed();
    p.setupDatabaseName =
        read(kServerParams, QStringLiteral("Setup Database Name"), QStringLiteral("MIRELSETUP"));
    p.programDateRolls =
        read(QStringLiteral("Otel"), QStringLiteral("Program Tarihi Gece Raporu Alınca Değişsin"),
             QStringLiteral("1")) == QLatin1String("1");

    // Any command-line argument skips the checks below; fromCommandLine starts from the ini values
    // read so far.
    if (!m_commandLine.isEmpty())
        return fromCommandLine(p);

    if (p.server) {
        p.databaseName = read(kServerParams, QStringLiteral("Database Name"), QString()).trimmed();
        if (p.serverName.isEmpty())
            throw NoDatabaseConfigured(QStringLiteral("Veritabanı sunucusu belirlenmemiş."));
        // Without a name nothing is created on the shared server: a terminal
        // quietly working in a database of its own would lose every check
        // to the others.
        if (p.databaseName.isEmpty())
            throw NoDatabaseConfigured(
                QStringLiteral("Veritabanı adı belirlenmemiş: %1 dosyasında [SQL Server Params] "
                               "\"Database Name\" boş.")
                    .arg(m_ini.iniPath(QString::fromLatin1(ProgramIdentity::connectionIniName))));
    } else {
        p.databaseName =
            read(QString::fromLatin1(ProgramIdentity::jetIniSection),
                 QStringLiteral("Veri Tabanı Dosyası"), QString::fromLatin1(defaultEmbeddedFile));
        // A missing file stops the connect rather than letting the SQLite driver create an empty
        // database.
        const QString path = m_folder.path(p.databaseName, true);
        if (!QFileInfo::exists(path))
            throw NoDatabaseConfigured(
                QStringLiteral("Veritabanı dosyası bulunamadı: %1").arg(p.databaseName));
    }
    return p;
}

QString ConnectionSettings::serverPassword(const QString& serverName)
{
    // A password still in the connection file (written by an older version,
    // or typed in by hand) moves into the password file on first read.
    const QString ini = m_ini.iniPath(QString::fromLatin1(ProgramIdentity::connectionIniName));
    IniFile file = IniFile::load(ini);
    ServerPasswordFile passwordFile(m_folder);
    bool moved = false;
    // Both old keys are checked; a value under either is written to the password file and then
    // removed from the ini.
    for (const QString& key : {kPasswordKey, kStockPasswordKey}) {
        const QString inIni = file.value(kServerParams, key, QString());
        if (inIni.isEmpty())
            continue;
        // Kept where it is when it cannot be moved: the terminal must still
        // connect.
        if (!passwordFile.write(inIni))
            return inIni;
        file.removeKey(kServerParams, key);
        moved = true;
    }
    // The ini is rewritten only when a key was removed, and only the owner may read or write it.
    if (moved)
        file.save(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (const std::optional<QString> stored = passwordFile.read())
        return *stored;
    // The suite's stock instance came with a known password; it is a
    // default only, never written anywhere.
    if (serverName.contains(QLatin1String("MIRELSQL"), Qt::CaseInsensitive))
        return QStringLiteral("58736947");
    return {};
}

bool ConnectionSettings::storePassword(const QString& password)
{
    // The ini keys are removed only after the password file was written, so a failed write never
    // leaves the password stored nowhere.
    if (!ServerPasswordFile(m_folder).write(password))
        return false;
    const QString ini = m_ini.iniPath(QString::fromLatin1(ProgramIdentity::connectionIniName));
    IniFile file = IniFile::load(ini);
    bool removed = false;
    for (const QString& key : {kPasswordKey, kStockPasswordKey})
        removed = file.removeKey(kServerParams, key) || removed;
    if (removed)
        file.save(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

ConnectionParams ConnectionSettings::fromCommandLine(ConnectionParams p)
{
    const QString first = m_commandLine.value(0);
    // Any database given on the command line rolls the programme date, whatever the ini says.
    p.programDateRolls = true;
    if (looksLikeEmbeddedFile(first)) {
        p.server = false;
        // Tried as given, then below a DB folder; a file found there is stored as "DB\" plus the
        // name.
        if (QFileInfo::exists(m_folder.path(first, true)))
            p.databaseName = first;
        else if (QFileInfo::exists(m_folder.path(QStringLiteral("DB/") + first)))
            p.databaseName = QStringLiteral("DB\\") + first;
        else
            m_commandLineWarning =
                QStringLiteral("Database db\\norvane.mdb seklinde Exe den sonra yazılmalıdır.");
        // When neither path exists, the warning is kept and the ini's file name, or the default,
        // is used instead.
        if (p.databaseName.isEmpty())
            p.databaseName = read(QString::fromLatin1(ProgramIdentity::jetIniSection),
                                  QStringLiteral("Veri Tabanı Dosyası"),
                                  QString::fromLatin1(defaultEmbeddedFile));
        return p;
    }
    // database, server, login. The password never comes from the command line
    // (every user of the machine could read it there): KAVRO_DB_PASSWORD.
    p.server = true;
    p.databaseName = first;
    // Missing arguments give empty strings from value(), so a database name alone may be given.
    p.serverName = m_commandLine.value(1);
    p.loginName = m_commandLine.value(2);
    p.password = qEnvironmentVariable("KAVRO_DB_PASSWORD");
    return p;
}

ConnectionTarget ConnectionSettings::ApplyConnectionString(const ConnectionParams& params,
                                                           const QString& databaseName) const
{
    if (params.server)
        return serverTarget(params, databaseName);
    ConnectionTarget t;
    t.driver = QStringLiteral("QSQLITE");
    t.databaseName = m_folder.path(databaseName, true);
    return t;
}

ConnectionTarget ConnectionSettings::serverTarget(const ConnectionParams& params,
                                                  const QString& databaseName)
{
    ConnectionTarget t;
    t.driver = params.driver.isEmpty() ? QStringLiteral("QPSQL") : params.driver;
    QString host = params.serverName.trimmed();
    int port = params.port;
    // "host:port" is accepted as well as the Port key.
    const int colon = host.lastIndexOf(QLatin1Char(':'));
    if (colon > 0 && port == 0) {
        bool ok = false;
        const int p = host.mid(colon + 1).toInt(&ok);
        if (ok) {
            port = p;
            host = host.left(colon);
        }
    }
    t.host = host;
    t.port = port;
    t.user = params.loginName;
    t.password = params.password;
    const SqlDialect* d = SqlDialect::forDriver(t.driver);
    // On engines that fold unquoted identifiers to lower case the name is lowered, so "NORVANE" is
    // looked for as "norvane".
    t.databaseName = d && d->foldsIdentifiersToLower ? databaseName.toLower() : databaseName;
    return t;
}

bool ConnectionSettings::createServerDatabase(const ConnectionParams& params, const QString& name)
{
    // The name is pasted into the create statement, not bound. Only a letter or underscore
    // followed by up to 62 letters, digits or underscores is allowed.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    if (!plain.match(name).hasMatch())
        throw DbError(QStringLiteral("Geçersiz veritabanı adı: %1").arg(name));
    const QString driver = params.driver.isEmpty() ? QStringLiteral("QPSQL") : params.driver;
    const SqlDialect* dialect = SqlDialect::forDriver(driver);
    if (!dialect || !dialect->isServer)
        throw DbError(QStringLiteral("Desteklenmeyen veritabanı sürücüsü: %1").arg(driver));

    // The new database cannot be connected to yet, so the admin connection goes to the dialect's
    // maintenance database, with the same host, port and login.
    const ConnectionTarget admin = serverTarget(params, dialect->maintenanceDatabase);
    TNorvaneDB db(QStringLiteral("ADOdb"));
    db.setBeforeConnect([admin] { return admin; });
    const QString stored = dialect->foldsIdentifiersToLower ? name.toLower() : name;
    // A database that already exists counts as success without creating; after creating, the same
    // query confirms it.
    if (db.scalar(dialect->databaseExistsQuery, {stored}).isValid())
        return true;
    db.execute(dialect->createDatabase.arg(stored));
    return db.scalar(dialect->databaseExistsQuery, {stored}).isValid();
}

} // namespace kavro
