/*
 * Prepares the program folder, the connection settings and the database for the init command, and
 * can also build the demo outlet. run parses "--db" or "--db=", "--demo" and "--force", and
 * creates the program folder. With a postgresql URL it writes the server connection into the
 * connection ini and stores the password taken from KAVRO_DB_PASSWORD. Without a URL, and when no
 * server is already selected, it creates the embedded database file if that file is missing. It
 * then reads the connection back, creates the server database when the settings name a server, and
 * only after that asks the context for the system module. The demo is built last, on that system.
 */
#include "app/cli/initcommand.h"

#include "app/cli/clicontext.h"
#include "app/cli/clierror.h"
#include "app/cli/consoletext.h"
#include "backoffice/demooutlet.h"
#include "data/connectionsettings.h"
#include "data/databasecreator.h"
#include "data/inistore.h"
#include "data/programfolder.h"
#include "data/programidentity.h"
#include "data/serverpasswordfile.h"
#include "data/systemdatamodule.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <iostream>

namespace kavro::cli {

namespace {

// Name of the connection ini file, used for every read and write below.
const QString kIni = QString::fromLatin1(ProgramIdentity::connectionIniName);
// Ini section that holds the server connection parameters.
const QString kParams = QStringLiteral("SQL Server Params");

// The parts of a --db URL that are written to the ini; a port of 0 means the URL gave none.
struct ServerUrl
{
    QString host;
    int port = 0;
    QString user;
    QString database;
};

ServerUrl parseServerUrl(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"postgresql" && scheme != u"postgres"))
        throw CliError(QStringLiteral("Geçersiz --db adresi: postgresql://kullanıcı@sunucu:port/"
                                      "veritabanı bekleniyor."),
                       CliError::Usage);
    // A password in the URL is refused, not silently dropped; the password comes only from the
    // environment.
    if (!url.password().isEmpty())
        throw CliError(QStringLiteral("Parola adreste verilemez; KAVRO_DB_PASSWORD ortam "
                                      "değişkenini kullanın."),
                       CliError::Usage);
    ServerUrl s;
    s.host = url.host();
    // url.port(0) gives 0 when the URL has no port, and run then writes an empty Port value.
    s.port = url.port(0);
    s.user = url.userName();
    s.database = url.path().mid(1);
    if (s.host.isEmpty() || s.user.isEmpty() || s.database.isEmpty())
        throw CliError(QStringLiteral("--db adresinde sunucu, kullanıcı ve veritabanı olmalı."),
                       CliError::Usage);
    return s;
}

// Prints the demo's counts, the files it wrote and its credentials. These are shown only here.
void printDemo(const DemoOutlet::Result& r)
{
    std::cout << "Demo işletme kuruldu: " << r.departments << " satış noktası, " << r.tables
              << " masa, " << r.products << " ürün, " << r.guests << " konaklayan misafir."
              << std::endl;
    for (const QString& file : r.filesWritten)
        std::cout << "Yazıldı: " << ConsoleText::oneLine(file) << std::endl;
    std::cout << std::endl
              << "Arka ofis kullanıcısı: " << r.userCode.toStdString()
              << "  Şifre: " << r.password.toStdString() << std::endl
              << "Garsonlar (kod, ad, tuş takımı kodu, grup):" << std::endl;
    // A negative field width in QString::arg pads on the right, so code and name are left-aligned
    // in 4 and 20 columns; the two-string arg fills %3 and %4 in one call.
    for (const DemoOutlet::WaiterLogin& w : r.waiters)
        std::cout << QStringLiteral("  %1  %2  %3  %4")
                         .arg(w.code, -4)
                         .arg(w.name, -20)
                         .arg(w.keypadCode, w.group)
                         .toStdString()
                  << std::endl;
    std::cout << std::endl
              << "Şifre ve kodlar yalnızca şimdi gösterilir; hiçbir yerde açık olarak "
                 "saklanmaz. Not edin."
              << std::endl;
}

// Builds the demo outlet on the given system. DemoOutletExists is turned into a CliError that
// lists the occupied tables and points to --force.
void buildDemo(TFSDM& system, bool force)
{
    DemoOutlet demo(system);
    try {
        // Asked first so that a refusal names what is in the way before any
        // secret is made.
        if (!force) {
            // Without --force, any table that already holds outlet data stops the build before
            // anything is created.
            const QStringList occupied = demo.occupiedTables();
            if (!occupied.isEmpty())
                throw DemoOutletExists(occupied);
        }
        // With --force the check is skipped, and build itself receives the flag.
        printDemo(demo.build(force));
    } catch (const DemoOutletExists& e) {
        throw CliError(QStringLiteral("Veritabanında zaten işletme verisi var: %1. Demo işletme "
                                      "bunların üzerine kurulmaz; bu tabloları silip demoyu "
                                      "yeniden kurmak için: kavro-cli init --demo --force")
                           .arg(e.tables().join(QStringLiteral(", "))));
    }
}

} // namespace

QString InitCommand::usage()
{
    return QStringLiteral("init [--db postgresql://KULLANICI@SUNUCU:PORT/VERITABANI] "
                          "[--demo [--force]]\n"
                          "       (--demo: demo otel işletmesini kurar ve giriş kodlarını "
                          "bir kez gösterir;\n"
                          "        --force: var olan işletme verisini silip demoyu yeniden "
                          "kurar)");
}

int InitCommand::run(CliContext& context, QStringList args)
{
    QString dbUrl;
    bool demo = false;
    bool force = false;
    // Options are taken one at a time. "--db" takes the next argument only when one exists; a
    // trailing "--db" falls through to the unknown-option error.
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == u"--db" && !args.isEmpty())
            dbUrl = args.takeFirst();
        else if (a.startsWith(QLatin1String("--db=")))
            dbUrl = a.mid(5);
        else if (a == u"--demo")
            demo = true;
        else if (a == u"--force")
            force = true;
        else
            throw CliError(QStringLiteral("init: bilinmeyen seçenek: %1").arg(a), CliError::Usage);
    }
    // --force on its own is a usage error, since it only changes how the demo is built.
    if (force && !demo)
        throw CliError(QStringLiteral("init: --force yalnızca --demo ile kullanılır."),
                       CliError::Usage);

    const QString root = context.programFolder();
    // mkpath also succeeds when the folder already exists, so init can be run again.
    if (!QDir().mkpath(root))
        throw CliError(QStringLiteral("Program klasörü oluşturulamadı: %1").arg(root));
    ProgramFolder folder(root);
    IniStore ini(folder);

    if (!dbUrl.isEmpty()) {
        const ServerUrl s = parseServerUrl(dbUrl);
        // Writes "1" to the same key the else branch reads, so a later init without --db keeps the
        // server setting and does not create an embedded file.
        ini.WriteIniValue(kIni, QStringLiteral("Database"), QStringLiteral("SQL Server 2000"),
                          QStringLiteral("1"));
        ini.WriteIniValue(kIni, kParams, QStringLiteral("Server Name"), s.host);
        // When no port was given, an empty value is written instead of "0".
        ini.WriteIniValue(kIni, kParams, QStringLiteral("Port"),
                          s.port > 0 ? QString::number(s.port) : QString());
        ini.WriteIniValue(kIni, kParams, QStringLiteral("Login Name"), s.user);
        ini.WriteIniValue(kIni, kParams, QStringLiteral("Database Name"), s.database);
        ini.WriteIniValue(kIni, kParams, QStringLiteral("Driver"), QStringLiteral("QPSQL"));
        // qEnvironmentVariable returns an empty string when the variable is unset. If
        // storePassword fails, the error names the password file.
        if (!ConnectionSettings(folder, ini)
                 .storePassword(qEnvironmentVariable("KAVRO_DB_PASSWORD")))
            throw CliError(QStringLiteral("Sunucu şifresi saklanamadı: %1")
                               .arg(ServerPasswordFile(folder).path()));
    } else {
        // Without --db, the existing setting decides; a missing key reads as "0", which means
        // embedded.
        const QString current =
            ini.ReadIniValue(kIni, QStringLiteral("Database"), QStringLiteral("SQL Server 2000"),
                             QStringLiteral("0"));
        // For an embedded database, the file name comes from the jet section of the ini, or from
        // the default name when that entry is absent.
        if (current != u"1") {
            const QString file =
                ini.ReadIniValue(kIni, QString::fromLatin1(ProgramIdentity::jetIniSection),
                                 QStringLiteral("Veri Tabanı Dosyası"),
                                 QString::fromLatin1(ConnectionSettings::defaultEmbeddedFile));
            const QString path = folder.path(file, true);
            // The file is created only when it does not exist, so existing data is never
            // overwritten.
            if (!QFileInfo::exists(path))
                DatabaseCreator::createEmbeddedFile(path);
        }
    }

    // Both branches meet here: the settings are read back from the ini that was just written or
    // left as it was.
    ConnectionSettings settings(folder, ini);
    const ConnectionParams params = settings.ReadConnectionParams();
    // When the settings name a server, its database is created under the name given in the same
    // parameters.
    if (params.server)
        ConnectionSettings::createServerDatabase(params, params.databaseName);

    // The system module is requested only after the embedded file or the server database is in
    // place.
    TFSDM& system = context.system();
    std::cout << "Veritabanı hazır: " << ConsoleText::oneLine(system.DB().target().describe())
              << std::endl;
    std::cout << "Program klasörü: " << ConsoleText::oneLine(system.folder().root()) << std::endl;
    // The demo runs last, after the database report has been printed.
    if (demo)
        buildDemo(system, force);
    return 0;
}

} // namespace kavro::cli
