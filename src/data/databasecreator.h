#pragma once

#include "data/connectionparams.h"

#include <QString>
#include <QStringList>

namespace kavro {

class TFSDM;
class TNorvaneDB;

// Creates working databases and the shared setup database. A new working
// database is a server database, or a file below DB/ for the embedded
// engine; a site script "DB/dbscript.sql" (batches separated by GO, with the
// placeholders OTELADI for the database name and DATADIR for the DBSQL
// folder) runs on it when present.
class DatabaseCreator
{
public:
    explicit DatabaseCreator(TFSDM& system);

    static constexpr auto demoDatabase = "MIRELDEMO";
    static constexpr auto creationScript = "DB/dbscript.sql";
    static constexpr auto readyTranslations = "LANG/LANGSENT.sql";

    // Letters, digits and "_", not starting with a digit: the only names that
    // can go into a CREATE DATABASE statement.
    static bool isPlainName(const QString& name);
    // The file of an embedded database of that name, as stored in the ini.
    static QString embeddedFile(const QString& name);
    // A new, empty embedded database at `path` (which must not exist yet):
    // a real database file from the start, so that an empty file can always
    // be told from a new database. Throws DbError.
    static void createEmbeddedFile(const QString& path);
    static QString makeDefaultQuestion()
    {
        return QStringLiteral("Yeni Veritabanı Tüm Kullanıcılar İçin Varsayılan Olsun mu ?");
    }
    static QString createdText(const QString& name)
    {
        return name + QStringLiteral(" Adlı Veritabanı Oluşturuldu.");
    }

    // An empty name is asked for. A name that is not plain is refused. An
    // existing database counts as success and is left as it is. Returns
    // whether the database exists afterwards.
    bool CreateDatabase(QString name = {});
    // The translation tables: creates the setup database when the server
    // lacks it and brings it up to date; a new one also gets the ready
    // translations of "LANG/LANGSENT.sql". Returns the upgrade steps
    // applied. Throws DbError.
    QStringList CreateSetupDatabase();

private:
    ConnectionParams currentParams();
    bool serverDatabaseExists(const ConnectionParams& params, const QString& name);
    void runCreationScript(TNorvaneDB& target, const QString& name);
    void loadReadyTranslations();

    TFSDM& m_sys;
};

} // namespace kavro
