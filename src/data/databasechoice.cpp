/*
 * Reads and writes the database choice kept in the connection ini, lists what can be chosen, and
 * starts the creation of a new database. current() reads the ini as it stands, while ShowDatabases
 * opens a short-lived server connection to the dialect's maintenance database to list names.
 * Select and Create check the typed values, ask or list, then write the kind, login and name
 * before dropping the open connections. Every ini write goes through writeIni, which turns a
 * failed write into a DbError, so each caller reports it through the system's messages and returns
 * a refusal.
 */
#include "data/databasechoice.h"

#include "data/connectionsettings.h"
#include "data/databasecreator.h"
#include "data/dberror.h"
#include "data/inistore.h"
#include "data/interaction.h"
#include "data/norvanedb.h"
#include "data/programfolder.h"
#include "data/programidentity.h"
#include "data/serverpasswordfile.h"
#include "data/sqldialect.h"
#include "data/systemdatamodule.h"

#include <QDir>
#include <QFileInfo>

namespace kavro {

namespace {

// The ini file and the server section. The embedded file path is stored under kFileKey, in the
// section named by ProgramIdentity::jetIniSection.
const QString kIni = QString::fromLatin1(ProgramIdentity::connectionIniName);
const QString kParams = QStringLiteral("SQL Server Params");
const QString kFileKey = QStringLiteral("Veri Tabanı Dosyası");

// The databases every server has for itself; nobody works in them. A
// server engine without an entry here cannot list its databases.
QString databaseListQuery(const QString& driver)
{
    // Only QPSQL has a list query. It skips template databases and the postgres database, and caps
    // the list at 1000 names.
    if (driver == QLatin1String("QPSQL"))
        return QStringLiteral("SELECT datname FROM pg_database WHERE NOT datistemplate "
                              "AND datname <> 'postgres' ORDER BY datname LIMIT 1000");
    // An empty query is how ShowDatabases knows to refuse the driver.
    return {};
}

bool isEmbeddedDatabaseFile(const QFileInfo& file)
{
    // Matched without regard to case on what follows the last dot, so KAVRO.SQLITE, data.db and
    // x.sqlite3 all count.
    const QString suffix = file.suffix().toLower();
    return suffix == QLatin1String("sqlite") || suffix == QLatin1String("sqlite3") ||
           suffix == QLatin1String("db");
}

// The file of the shared translation tables lives in DB/ as well.
bool isSetupFile(const QFileInfo& file)
{
    // completeBaseName drops only the last suffix, so MIRELSETUP.SQLITE matches in any case, while
    // MIRELSETUP.OLD.SQLITE does not.
    return file.completeBaseName().compare(QLatin1String("MIRELSETUP"), Qt::CaseInsensitive) == 0;
}

} // namespace

DatabaseChoice::DatabaseChoice(TFSDM& system)
    : m_sys(system)
{
}

QString DatabaseChoice::readIni(const QString& section, const QString& key, const QString& fallback)
{
    // Every read names the connection ini file and goes through the system's ini store.
    return m_sys.ini().ReadIniValue(kIni, section, key, fallback);
}

void DatabaseChoice::writeIni(const QString& section, const QString& key, const QString& value)
{
    // A failed write becomes a DbError carrying the ini path, so Select and Create stop before the
    // connections are dropped.
    if (!m_sys.ini().WriteIniValue(kIni, section, key, value))
        throw DbError(
            QStringLiteral("Ayar dosyasına yazılamadı: %1").arg(m_sys.ini().iniPath(kIni)));
}

void DatabaseChoice::splitServer(const QString& server, QString* host, int* port)
{
    *host = server.trimmed();
    *port = 0;
    // The last colon splits host from port, and a colon at index 0 (no host) leaves the text
    // whole. "srv:5433" gives host srv and port 5433, while "srv:abc" or "srv:70000" keep the
    // whole text as host with port 0.
    const int colon = host->lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return;
    bool ok = false;
    const int p = host->mid(colon + 1).toInt(&ok);
    if (ok && p > 0 && p < 65536) {
        *port = p;
        // The host is cut only once the port is known to be valid.
        host->truncate(colon);
    }
}

DatabaseChoice::Current DatabaseChoice::current()
{
    Current c;
    // "1" means a server and any other stored value means the embedded engine. A missing key falls
    // back to "1", so it counts as a server.
    c.kind = readIni(QStringLiteral("Database"), QStringLiteral("SQL Server 2000"),
                     QStringLiteral("1")) == QLatin1String("1")
                 ? Kind::Server
                 : Kind::Embedded;
    c.login.server = readIni(kParams, QStringLiteral("Server Name"), QString()).trimmed();
    const QString port = readIni(kParams, QStringLiteral("Port"), QString()).trimmed();
    // The port is joined back only when a server is named and the port parses above 0, giving the
    // "host:port" form that splitServer takes apart again on writing.
    if (!c.login.server.isEmpty() && port.toInt() > 0)
        c.login.server += QLatin1Char(':') + port;
    // The login falls back to SA when the ini names none.
    c.login.user = readIni(kParams, QStringLiteral("Login Name"), QStringLiteral("SA"));
    // The password is not read from this ini section but through the connection settings, keyed by
    // the joined server text.
    c.login.password = m_sys.connection().serverPassword(c.login.server);
    c.databaseName = readIni(kParams, QStringLiteral("Database Name"), QString());
    QString file = readIni(QString::fromLatin1(ProgramIdentity::jetIniSection), kFileKey,
                           QString::fromLatin1(ConnectionSettings::defaultEmbeddedFile));
    // Stored paths use backslashes (DB\KAVRO.SQLITE). Turning them into slashes lets QFileInfo
    // take the bare file name, KAVRO.SQLITE, on any system.
    file.replace(QLatin1Char('\\'), QLatin1Char('/'));
    c.embeddedFile = QFileInfo(file).fileName();
    return c;
}

QStringList DatabaseChoice::embeddedFiles()
{
    QStringList names;
    const QDir dir(m_sys.folder().ensureFolder(QStringLiteral("DB")));
    // Only regular files are listed, sorted by name without regard to case. The setup file shares
    // the folder, so it is filtered out.
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        if (isEmbeddedDatabaseFile(file) && !isSetupFile(file))
            names << file.fileName();
    }
    return names;
}

bool DatabaseChoice::checkLogin(const ServerLogin& login, const QString& noServer,
                                const QString& noUser)
{
    // Only blank checks: a server or user made of spaces counts as missing. The caller supplies
    // the texts, so Select can use its own wording.
    if (login.server.trimmed().isEmpty()) {
        m_sys.messages().ShowWarning(noServer);
        return false;
    }
    if (login.user.trimmed().isEmpty()) {
        m_sys.messages().ShowWarning(noUser);
        return false;
    }
    return true;
}

std::optional<QStringList> DatabaseChoice::ShowDatabases(const ServerLogin& login)
{
    if (!checkLogin(login, noServerText(), noUserText()))
        return std::nullopt;

    // The parameters come from the typed login, not the ini, so a server can be listed before it
    // is chosen. Only the driver comes from the ini, and it becomes QPSQL when missing or blank.
    ConnectionParams params;
    params.server = true;
    splitServer(login.server, &params.serverName, &params.port);
    params.loginName = login.user.trimmed();
    params.password = login.password;
    params.driver = readIni(kParams, QStringLiteral("Driver"), QStringLiteral("QPSQL")).trimmed();
    if (params.driver.isEmpty())
        params.driver = QStringLiteral("QPSQL");
    try {
        // A driver without a server dialect or a list query is refused with a DbError, so it
        // shares the single error path below.
        const SqlDialect* dialect = SqlDialect::forDriver(params.driver);
        const QString listQuery = databaseListQuery(params.driver);
        if (!dialect || !dialect->isServer || listQuery.isEmpty())
            throw DbError(
                QStringLiteral("Desteklenmeyen veritabanı sürücüsü: %1").arg(params.driver));
        // The connection goes to the dialect's maintenance database rather than any working
        // database, so listing works before one is chosen.
        const ConnectionTarget target =
            ConnectionSettings::serverTarget(params, dialect->maintenanceDatabase);
        // A local connection that lives only for this call; the callback hands it the target
        // whenever it opens, and the system's own connections are not touched.
        TNorvaneDB db(QStringLiteral("DBList"));
        db.setBeforeConnect([target] { return target; });
        // Marks the interaction busy while the server answers; the scope ends on return or on a
        // throw.
        BusyScope busy(m_sys.interaction());
        QStringList names;
        const SqlResult rows = db.query(listQuery);
        // The first column of each row is a name. A row with no columns gives an empty string.
        for (const QVariantList& row : rows.rows())
            names << row.value(0).toString();
        return names;
    } catch (const DbError& e) {
        // Connection and query failures are shown and then become nullopt, the same result as a
        // missing value, so callers need only one check.
        m_sys.messages().ShowError(e.message());
        return std::nullopt;
    }
}

QString DatabaseChoice::selectQuestion(const QString& name)
{
    return QStringLiteral("Açılıştaki Varsayılan Olarak Seçilen Şirket : ") + name +
           QLatin1Char('\n') +
           QStringLiteral("Tüm Kullanıcılar Sisteme Tekrar Girdiğinde Bu Şirkette Çalışacaklar ! "
                          "Emin misiniz ?");
}

void DatabaseChoice::writeKind(Kind kind)
{
    // The flag that current() reads back: "1" for a server, "0" for the embedded engine.
    writeIni(QStringLiteral("Database"), QStringLiteral("SQL Server 2000"),
             kind == Kind::Server ? QStringLiteral("1") : QStringLiteral("0"));
}

void DatabaseChoice::writeServerLogin(const ServerLogin& login)
{
    QString host;
    int port = 0;
    // The typed address is split so that host and port go into separate keys; "db1:5433" stores
    // Server Name db1 and Port 5433.
    splitServer(login.server, &host, &port);
    writeIni(kParams, QStringLiteral("Server Name"), host);
    // The field holds the whole address: a port typed there replaces the
    // stored one, and none clears it.
    writeIni(kParams, QStringLiteral("Port"), port > 0 ? QString::number(port) : QString());
    // Stored trimmed, as checkLogin judged it.
    writeIni(kParams, QStringLiteral("Login Name"), login.user.trimmed());
    // Never in the connection file: in a file of its own that only the
    // programme's user can read.
    if (!m_sys.connection().storePassword(login.password))
        m_sys.messages().ShowError(QStringLiteral("Sunucu şifresi saklanamadı: %1")
                                       .arg(ServerPasswordFile(m_sys.folder()).path()));
}

void DatabaseChoice::dropConnections()
{
    // Both the working connection and the setup connection are closed, so the next statement opens
    // each against the new choice.
    m_sys.DB().close();
    m_sys.DBSetup().close();
    // Cached settings belong to the database that was open.
    m_sys.clearConfigCache();
}

bool DatabaseChoice::Select(Kind kind, const ServerLogin& login, const QString& typedName)
{
    Messenger& messages = m_sys.messages();
    // Trimmed before any check, so a name of spaces counts as empty.
    const QString name = typedName.trimmed();
    if (kind == Kind::Server && !checkLogin(login, QStringLiteral("Önce Server Adını Yazınız"),
                                            QStringLiteral("Önce User Adını Yazınız")))
        return false;
    if (name.isEmpty()) {
        messages.ShowWarning(QStringLiteral("Önce Databaseleri Seçiniz"));
        return false;
    }
    // A file name is confined to DB/.
    if (kind == Kind::Embedded &&
        (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
         name.startsWith(QLatin1Char('.')))) {
        messages.ShowWarning(QStringLiteral("Önce Databaseleri Seçiniz"));
        return false;
    }
    // Declining leaves the ini and the connections untouched.
    if (!messages.AskConfirm(selectQuestion(name)))
        return false;

    try {
        // The working connection is closed before the ini changes.
        m_sys.DB().close();
        writeKind(kind);
        if (kind == Kind::Server) {
            writeServerLogin(login);
            writeIni(kParams, QStringLiteral("Database Name"), name);
        } else {
            writeIni(QString::fromLatin1(ProgramIdentity::jetIniSection), kFileKey,
                     QStringLiteral("DB\\") + name);
        }
    } catch (const DbError& e) {
        messages.ShowError(e.message());
        return false;
    }
    // Reached only after every write has succeeded.
    dropConnections();
    return true;
}

DatabaseChoice::CreateOutcome DatabaseChoice::Create(Kind kind, const ServerLogin& login,
                                                     const QString& typedName)
{
    Messenger& messages = m_sys.messages();
    // Taken names come from the server list, or for the embedded engine from the files in DB/
    // without their last suffix. A failed server listing refuses after its own message.
    QStringList existing;
    if (kind == Kind::Server) {
        const std::optional<QStringList> listed = ShowDatabases(login);
        if (!listed)
            return CreateOutcome::Refused;
        existing = *listed;
    } else {
        for (const QString& file : embeddedFiles())
            existing << QFileInfo(file).completeBaseName();
    }
    const QString name = typedName.trimmed();
    if (name.isEmpty()) {
        messages.ShowWarning(noNameText());
        return CreateOutcome::Refused;
    }
    // Server names are folded to lower case, files differ only in case on
    // some systems: a name is taken in any case.
    for (const QString& taken : existing) {
        if (taken.compare(name, Qt::CaseInsensitive) == 0) {
            messages.ShowWarning(nameTakenText());
            return CreateOutcome::NameTaken;
        }
    }
    // Checked after the duplicate test, so a taken name is reported as taken even when it is not
    // plain.
    if (!DatabaseCreator::isPlainName(name)) {
        messages.ShowError(QStringLiteral("Geçersiz veritabanı adı: %1 (Boşluk veya Noktalama "
                                          "İşareti Olmamalıdır)")
                               .arg(name));
        return CreateOutcome::Refused;
    }

    try {
        // The ini changes before the creator runs, because the creator reads the kind and
        // connection parameters from it. For the embedded engine only the kind is written here.
        m_sys.DB().close();
        writeKind(kind);
        if (kind == Kind::Server) {
            writeServerLogin(login);
            // With no database named, reading the settings would make the
            // demo database on the way; the new one is named instead. A
            // name already there stays unless the new one is made default.
            if (readIni(kParams, QStringLiteral("Database Name"), QString()).trimmed().isEmpty())
                writeIni(kParams, QStringLiteral("Database Name"), name);
        }
    } catch (const DbError& e) {
        messages.ShowError(e.message());
        return CreateOutcome::Refused;
    }
    // Settings cached for the database that was open are cleared before the creator runs.
    m_sys.clearConfigCache();
    // The creator reports its own failures and asks about the default; its false result becomes
    // Refused.
    const bool created = DatabaseCreator(m_sys).CreateDatabase(name);
    // Dropped whatever the outcome, since the ini may now name another kind or server.
    dropConnections();
    return created ? CreateOutcome::Created : CreateOutcome::Refused;
}

} // namespace kavro
