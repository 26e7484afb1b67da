/*
 * Writes one master-data table to a CSV or XLSX file after logging the given user in. The
 * arguments are checked in order before any login is tried: the user option, then exactly a table
 * name and a path, then a known table, then a .csv or .xlsx extension. The number of rows written
 * is then printed on one line.
 */
#include "app/cli/exportcommand.h"

#include "app/cli/clicontext.h"
#include "app/cli/clierror.h"
#include "app/cli/consoletext.h"
#include "app/cli/userlogoncli.h"
#include "backoffice/masterdatacatalogue.h"
#include "backoffice/masterdataexport.h"
#include "data/userrefusal.h"

#include <iostream>

namespace kavro::cli {

QString ExportCommand::usage()
{
    return QStringLiteral("export --user KOD TABLO DOSYA.csv|DOSYA.xlsx (şifre standart "
                          "girdiden; TABLO: ") +
           MasterDataCatalogue::names().join(u' ') + u')';
}

int ExportCommand::run(CliContext& context, QStringList args)
{
    const QString user = UserLogonCli::takeUser(args, usage());
    // A leftover option in either place, such as a misspelled flag, is a usage error instead of
    // being taken as a table or file name.
    if (args.size() != 2 || args[0].startsWith(u"--") || args[1].startsWith(u"--"))
        throw CliError(QStringLiteral("Kullanım: kavro-cli ") + usage(), CliError::Usage);
    const MasterTable* table = MasterDataCatalogue::find(args[0]);
    if (!table)
        throw CliError(MasterDataCatalogue::unknownTableText(args[0]), CliError::Usage);
    const QString path = args[1];
    if (!MasterDataExport::isCsv(path) && !MasterDataExport::isXlsx(path))
        throw CliError(QStringLiteral("Dosya .csv ya da .xlsx uzantılı olmalı: %1").arg(path),
                       CliError::Usage);

    UserLogonCli::logIn(context, user);
    try {
        // --now fixes the time handed to the writer; without it the computer's clock is used.
        const QDateTime now = context.now.isValid() ? context.now : QDateTime::currentDateTime();
        const int rows = MasterDataExport(context.system(), *table).write(path, now);
        std::cout
            << ConsoleText::oneLine(
                   QStringLiteral("%1: %2 kayıt yazıldı: %3").arg(table->name).arg(rows).arg(path))
            << std::endl;
    } catch (const UserRefusal& e) {
        throw CliError(e.message());
    }
    return 0;
}

} // namespace kavro::cli
