/*
 * Makes new working databases, either server databases or embedded files, and the shared setup
 * database, each through short-lived connections. CreateDatabase checks the name and takes the
 * current parameters, falling back to the ini's kind when no working database is usable. It then
 * creates the database unless it already exists, runs the site script on it and checks that it
 * exists afterwards. CreateSetupDatabase brings the setup schema up to date and, on a first
 * creation, loads the ready translations and resets their counter.
 */
#include "data/databasecreator.h"

#include "data/connectionsettings.h"
#include "data/dberror.h"
#include "data/interaction.h"
#include "data/norvanedb.h"
#include "data/programidentity.h"
#include "data/schemaupgrader.h"
#include "data/sqldialect.h"
#include "data/sqlscript.h"
#include "data/systemdatamodule.h"
#include "data/textcodec.h"
#include "data/transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace kavro {

namespace {

const QString kIni = QString::fromLatin1(ProgramIdentity::connectionIniName);

// An unreadable file gives an empty text, which callers do not tell apart from an empty file.
QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return TextCodec::decode(file.readAll());
}

} // namespace

DatabaseCreator::DatabaseCreator(TFSDM& system)
    : m_sys(system)
{
}

bool DatabaseCreator::isPlainName(const QString& name)
{
    // At most 63 characters: a leading letter or underscore and up to 62 more. "Otel_1" matches;
    // "1otel", "otel-1" and the empty name do not.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    return plain.match(name).hasMatch();
}

QString DatabaseCreator::embeddedFile(const QString& name)
{
    // "Otel" gives DB\Otel.SQLITE, the form written to the ini and resolved against the programme
    // folder.
    return QStringLiteral("DB\\") + name + QStringLiteral(".SQLITE");
}

void DatabaseCreator::createEmbeddedFile(const QString& path)
{
    // createIfMissing lets the open make the file; one open and close leaves it on disk.
    ConnectionTarget t;
    t.driver = QStringLiteral("QSQLITE");
    t.databaseName = path;
    t.createIfMissing = true;
    TNorvaneDB db(QStringLiteral("ADOdb"));
    db.setBeforeConnect([t] { return t; });
    db.open();
    db.close();
}

ConnectionParams DatabaseCreator::currentParams()
{
    try {
        // Normally the parameters of the configured database; the call throws NoDatabaseConfigured
        // when none is usable.
        return m_sys.connection().ReadConnectionParams();
    } catch (const NoDatabaseConfigured&) {
        // The working file is missing; what the ini names still says where
        // new databases go, even when the last database opened was another
        // kind.
        ConnectionParams params = m_sys.connectionParams();
        // Only the kind comes from the ini here; the other values come from the system's
        // connectionParams().
        params.server = m_sys.ini().ReadIniValue(kIni, QStringLiteral("Database"),
                                                 QStringLiteral("SQL Server 2000"),
                                                 QStringLiteral("1")) == QLatin1String("1");
        return params;
    }
}

bool DatabaseCreator::serverDatabaseExists(const ConnectionParams& params, const QString& name)
{
    // A blank driver means QPSQL, the same default the database choice uses.
    const SqlDialect* dialect =
        SqlDialect::forDriver(params.driver.isEmpty() ? QStringLiteral("QPSQL") : params.driver);
    if (!dialect || !dialect->isServer)
        throw DbError(QStringLiteral("Desteklenmeyen veritabanı sürücüsü: %1").arg(params.driver));
    // The check runs on the maintenance database, since the database asked about may be missing.
    const ConnectionTarget admin =
        ConnectionSettings::serverTarget(params, dialect->maintenanceDatabase);
    TNorvaneDB db(QStringLiteral("ADOdb"));
    db.setBeforeConnect([admin] { return admin; });
    // When the dialect folds identifiers, the name is looked up in lower case, so Otel matches
    // otel on the server.
    const QString stored = dialect->foldsIdentifiersToLower ? name.toLower() : name;
    return db.scalar(dialect->databaseExistsQuery, {stored}).isValid();
}

void DatabaseCreator::runCreationScript(TNorvaneDB& target, const QString& name)
{
    // A missing script is not an error; the database stays as it was created.
    const QString path = m_sys.folder().path(QString::fromLatin1(creationScript));
    if (!QFileInfo::exists(path))
        return;
    QString dataDir = m_sys.folder().ensureFolder(QStringLiteral("DBSQL"));
    // Trailing slashes are stripped, so DATADIR becomes the folder path without one.
    while (dataDir.endsWith(QLatin1Char('/')))
        dataDir.chop(1);
    QString script = readText(path);
    // Every OTELADI becomes the name as typed, not lower-cased, and every DATADIR becomes the
    // DBSQL path.
    script.replace(QStringLiteral("OTELADI"), name).replace(QStringLiteral("DATADIR"), dataDir);
    Messenger& msg = m_sys.messages();
    SqlScript::run(script, target, [&](const SqlScript::Batch& batch, const QString& error) {
        const QString text = QStringLiteral("Error. Command : ") + batch.text +
                             QStringLiteral("\n Message : ") + error;
        // The head of a script sets up the database: its failures matter.
        if (batch.lastLine <= 20)
            msg.ShowError(text);
        msg.ShowStatus(text, 0);
    });
}

bool DatabaseCreator::CreateDatabase(QString name)
{
    Messenger& msg = m_sys.messages();
    // An empty name is asked for only when an interaction exists; otherwise the call returns false
    // without a message.
    name = name.trimmed();
    if (name.isEmpty()) {
        Interaction* ui = m_sys.interaction();
        if (!ui)
            return false;
        const std::optional<QString> answer =
            ui->askText({QStringLiteral("Şirket Kodunu Giriniz"),
                         QStringLiteral("Boşluk veya Noktalama İşareti Olmamalıdır"),
                         {},
                         false});
        // A cancel or a blank answer ends without a message.
        if (!answer || answer->trimmed().isEmpty())
            return false;
        name = answer->trimmed();
    }
    // A typed or asked name must be plain before it reaches any CREATE statement or file path.
    if (!isPlainName(name)) {
        msg.ShowError(QStringLiteral("Geçersiz veritabanı adı: %1 (Boşluk veya Noktalama "
                                     "İşareti Olmamalıdır)")
                          .arg(name));
        return false;
    }

    // Read outside the try, so a DbError raised while reading the parameters is not caught here.
    const ConnectionParams params = currentParams();
    try {
        if (params.server) {
            // An existing database counts as success, without running the script or asking about
            // the default.
            if (serverDatabaseExists(params, name))
                return true;
            ConnectionSettings::createServerDatabase(params, name);
            const SqlDialect* dialect = SqlDialect::forDriver(
                params.driver.isEmpty() ? QStringLiteral("QPSQL") : params.driver);
            // The new database is reached under the folded name when the dialect folds, just as it
            // was looked up.
            const ConnectionTarget t = ConnectionSettings::serverTarget(
                params, dialect->foldsIdentifiersToLower ? name.toLower() : name);
            TNorvaneDB target(QStringLiteral("ADOdb"));
            target.setBeforeConnect([t] { return t; });
            runCreationScript(target, name);
            // The second existence check decides the result, so a creation that left nothing
            // behind returns false even when nothing was thrown.
            if (!serverDatabaseExists(params, name))
                return false;
        } else {
            // The programme folder's path for DB\<name>.SQLITE; an existing file counts as
            // success.
            const QString path = m_sys.folder().path(embeddedFile(name));
            if (QFileInfo::exists(path))
                return true;
            ConnectionTarget t;
            t.driver = QStringLiteral("QSQLITE");
            t.databaseName = path;
            t.createIfMissing = true;
            TNorvaneDB target(QStringLiteral("ADOdb"));
            target.setBeforeConnect([t] { return t; });
            // Opened explicitly so the file exists before the script runs, then closed before the
            // existence check.
            target.open();
            runCreationScript(target, name);
            target.close();
            if (!QFileInfo::exists(path))
                return false;
        }
    } catch (const DbError& e) {
        msg.ShowError(e.message());
        return false;
    }

    // The demo database, in any case, gets neither the question nor the message.
    if (name.compare(QLatin1String(demoDatabase), Qt::CaseInsensitive) != 0) {
        // Only a yes writes the default, under the key that matches the kind in use.
        if (msg.AskYesNo(makeDefaultQuestion())) {
            if (params.server)
                m_sys.ini().WriteIniValue(kIni, QStringLiteral("SQL Server Params"),
                                          QStringLiteral("Database Name"), name);
            else
                m_sys.ini().WriteIniValue(kIni, QString::fromLatin1(ProgramIdentity::jetIniSection),
                                          QStringLiteral("Veri Tabanı Dosyası"),
                                          embeddedFile(name));
        }
        // Shown whether or not the new database became the default.
        msg.ShowInfo(createdText(name));
    }
    return true;
}

QStringList DatabaseCreator::CreateSetupDatabase()
{
    const ConnectionParams params = currentParams();
    // On a server the setup database is created only when its name differs from the working
    // database's name.
    if (params.server &&
        params.setupDatabaseName.compare(params.databaseName, Qt::CaseInsensitive) != 0)
        ConnectionSettings::createServerDatabase(params, params.setupDatabaseName);
    SchemaUpgrader upgrader(m_sys.DBSetup(), SchemaUpgrader::Target::Setup);
    // Version 0 before the upgrade marks a fresh setup database. The ready translations load only
    // then, and only if steps were applied.
    const bool fresh = upgrader.currentVersion() == 0;
    const QStringList applied = upgrader.upgrade();
    if (fresh && !applied.isEmpty())
        loadReadyTranslations();
    return applied;
}

void DatabaseCreator::loadReadyTranslations()
{
    const QString path = m_sys.folder().path(QString::fromLatin1(readyTranslations));
    // Without the translation file, the counter is left as it was.
    if (!QFileInfo::exists(path))
        return;
    TNorvaneDB& db = m_sys.DBSetup();
    // The ready rows load first with an empty callback; the counter reset then runs in one
    // transaction.
    SqlScript::run(readText(path), db, {});
    // New sentences are numbered after the ready ones.
    Transaction tx(db);
    // Delete followed by insert leaves exactly one LANGSENT row, whatever was there before.
    db.execute(QStringLiteral("DELETE FROM SAYACLAR WHERE TABLENAME = 'LANGSENT'"));
    db.execute(QStringLiteral("INSERT INTO SAYACLAR (TABLENAME,SIRANO) VALUES ('LANGSENT',1)"));
    // The counter is set 10 past the highest ready id. With ids up to 250 it stores 260, which
    // Counters::NextNumber hands out next; with no rows it stores 10.
    db.execute(QStringLiteral("UPDATE SAYACLAR SET SIRANO = (SELECT COALESCE(MAX(LANGSENTID),0)+10 "
                              "FROM LANGSENT) WHERE TABLENAME = 'LANGSENT'"));
    tx.commit();
}

} // namespace kavro
