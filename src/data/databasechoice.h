#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kavro {

class TFSDM;

// Which database the programme works in, without its window: lists the
// embedded files of DB/ and the databases of a server, writes the choice to
// "Database.Ini" where the connection settings read it, and creates a new
// database there. Every message goes through the system's messages.
class DatabaseChoice
{
public:
    enum class Kind { Embedded = 0, Server = 1 };

    // What a person types to reach a server. `server` is "host" or
    // "host:port".
    struct ServerLogin
    {
        QString server;
        QString user;
        QString password; // never shown or logged
    };

    // The choice as the ini file holds it now.
    struct Current
    {
        Kind kind = Kind::Server;
        ServerLogin login;
        QString databaseName; // server database ("" when none is named)
        QString embeddedFile; // file name inside DB/ ("" when none is named)
    };

    explicit DatabaseChoice(TFSDM& system);

    // Read without writing a default for the database name: an empty name is
    // how the programme knows to make the demo database.
    Current current();

    // Names of the embedded database files in DB/ (not the shared
    // translation file), sorted.
    QStringList embeddedFiles();

    // "Show &DBs ": the databases of the server, system ones left out.
    // Nothing, after a message, when a value is missing or the server
    // refuses.
    std::optional<QStringList> ShowDatabases(const ServerLogin& login);

    // "&Select": after the confirmation, writes the choice and drops the open
    // connections so that the next statement opens the new database. False
    // when a value is missing or the question is declined.
    bool Select(Kind kind, const ServerLogin& login, const QString& name);

    enum class CreateOutcome {
        Created,
        NameTaken, // a database of that name is already there
        Refused    // a value is missing or wrong, or the creation failed (reported)
    };
    // "Create": a new database named `name` (letters, digits, "_") beside the
    // existing ones; for a server they are listed first. The creator asks
    // whether it becomes the default.
    CreateOutcome Create(Kind kind, const ServerLogin& login, const QString& name);

    static QString selectQuestion(const QString& name);
    // The refusals of the dialog, in Turkish as every text on the screen.
    static QString noServerText()
    {
        return QStringLiteral("Sunucu Adını ya da IP Adresini Giriniz");
    }
    static QString noUserText() { return QStringLiteral("Kullanıcı Adını ve Şifresini Giriniz"); }
    static QString noNameText() { return QStringLiteral("Yeni Veritabanının Adını Giriniz"); }
    static QString nameTakenText()
    {
        return QStringLiteral("Bu Adda Bir Veritabanı Var; Başka Bir Ad Giriniz");
    }
    // "host:port" into its parts; port 0 when none is given.
    static void splitServer(const QString& server, QString* host, int* port);

private:
    bool checkLogin(const ServerLogin& login, const QString& noServer, const QString& noUser);
    void writeServerLogin(const ServerLogin& login);
    void writeKind(Kind kind);
    void dropConnections();
    QString readIni(const QString& section, const QString& key, const QString& fallback);
    void writeIni(const QString& section, const QString& key, const QString& value);

    TFSDM& m_sys;
};

} // namespace kavro
