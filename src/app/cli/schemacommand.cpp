/*
 * Reports and applies the schema versions of the working and setup databases. Both verbs build
 * their own TFSDM through unstartedSystem, which reads the connection parameters so that a missing
 * configuration fails with a hint to run init. They then use SchemaUpgrader directly. "status"
 * prints the current and latest version of each database. "upgrade" upgrades the working database,
 * then runs CreateSetupDatabase, and lists every step applied.
 */
#include "app/cli/schemacommand.h"

#include "app/cli/clicontext.h"
#include "app/cli/clierror.h"
#include "app/cli/consoletext.h"
#include "data/databasecreator.h"
#include "data/dberror.h"
#include "data/schemaupgrader.h"
#include "data/systemdatamodule.h"

#include <iostream>
#include <memory>

namespace kavro::cli {

namespace {

// A system data module that has not run its start-up steps: those would
// bring the schema up to date before we could look at it.
std::unique_ptr<TFSDM> unstartedSystem(CliContext& context)
{
    // Fills the setup from the context's home, terminal and interaction; the returned pointer owns
    // this module, which is separate from context.system().
    TFSDM::Setup setup;
    setup.home = context.home;
    setup.terminalName = context.terminal;
    setup.interaction = &context.interaction();
    auto sys = std::make_unique<TFSDM>(setup);
    try {
        // The parameters are read only so that NoDatabaseConfigured surfaces here; the result
        // itself is discarded.
        sys->connection().ReadConnectionParams();
    } catch (const NoDatabaseConfigured& e) {
        throw CliError(e.why() + QStringLiteral(" Önce 'kavro-cli init' çalıştırın."));
    }
    return sys;
}

// Prints one database's current and latest schema version. With current 12 and latest 15 it prints
// "(3 adım bekliyor)"; when current is equal to or above latest it prints "(güncel)".
void printVersion(const char* label, SchemaUpgrader& upgrader)
{
    const int current = upgrader.currentVersion();
    const int latest = upgrader.latestVersion();
    std::cout << label << ": sürüm " << current << ", en son " << latest;
    if (current >= latest)
        std::cout << " (güncel)";
    else
        std::cout << " (" << (latest - current) << " adım bekliyor)";
    std::cout << std::endl;
}

int status(CliContext& context)
{
    auto sys = unstartedSystem(context);
    // The working database is always reported. If the setup database cannot be opened, that is
    // printed as one line and status still returns 0.
    SchemaUpgrader working(sys->DB(), SchemaUpgrader::Target::Working);
    printVersion("Veritabanı şeması", working);
    try {
        SchemaUpgrader setup(sys->DBSetup(), SchemaUpgrader::Target::Setup);
        printVersion("Kurulum veritabanı", setup);
    } catch (const DbError& e) {
        std::cout << "Kurulum veritabanı: açılamadı (" << ConsoleText::oneLine(e.message()) << ")"
                  << std::endl;
    }
    return 0;
}

int upgrade(CliContext& context)
{
    auto sys = unstartedSystem(context);
    // Each list holds the names of the steps that were applied; an empty list means that database
    // needed nothing.
    const QStringList working =
        SchemaUpgrader(sys->DB(), SchemaUpgrader::Target::Working).upgrade();
    const QStringList setup = DatabaseCreator(*sys).CreateSetupDatabase();
    // The "nothing to do" message is printed only when both lists are empty.
    if (working.isEmpty() && setup.isEmpty()) {
        std::cout << "Şema güncel; yapılacak bir şey yok." << std::endl;
        return 0;
    }
    for (const QString& step : working)
        std::cout << "Uygulandı: " << step.toStdString() << std::endl;
    for (const QString& step : setup)
        std::cout << "Uygulandı (kurulum veritabanı): " << step.toStdString() << std::endl;
    return 0;
}

} // namespace

QString SchemaCommand::usage()
{
    return QStringLiteral("schema status | schema upgrade");
}

int SchemaCommand::run(CliContext& context, QStringList args)
{
    const QString verb = args.value(0);
    if (args.size() == 1 && verb == u"status")
        return status(context);
    if (args.size() == 1 && verb == u"upgrade")
        return upgrade(context);
    throw CliError(QStringLiteral("Kullanım: kavro-cli ") + usage(), CliError::Usage);
}

} // namespace kavro::cli
