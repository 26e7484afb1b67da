/*
 * Imports one CSV file into a master-data table named on the command line. run takes the user code
 * off the arguments, checks that a table name and a file remain, and reads the whole file before
 * the user is logged in. It then hands the bytes to MasterDataImport and prints the report: every
 * line but the last goes to stderr, and the last goes to stdout on success or stderr on failure. A
 * UserRefusal from the import is turned into a CliError.
 */
#include "app/cli/importcommand.h"

#include "app/cli/clicontext.h"
#include "app/cli/clierror.h"
#include "app/cli/consoletext.h"
#include "app/cli/userlogoncli.h"
#include "backoffice/masterdatacatalogue.h"
#include "backoffice/masterdataimport.h"
#include "data/userrefusal.h"

#include <QFile>

#include <iostream>

namespace kavro::cli {

QString ImportCommand::usage()
{
    return QStringLiteral("import --user KOD TABLO DOSYA.csv [--dry-run] (şifre standart "
                          "girdiden)");
}

int ImportCommand::run(CliContext& context, QStringList args)
{
    const QString user = UserLogonCli::takeUser(args, usage());
    // removeAll drops every "--dry-run" wherever it stands, so the flag may come before or after
    // the table and the file; the count only tells whether one was given.
    const bool dryRun = args.removeAll(QStringLiteral("--dry-run")) > 0;
    // Exactly two positional arguments must remain, and neither may look like an option: "import
    // --user A items --force" leaves ["items","--force"] and is refused.
    if (args.size() != 2 || args[0].startsWith(u"--") || args[1].startsWith(u"--"))
        throw CliError(QStringLiteral("Kullanım: kavro-cli ") + usage(), CliError::Usage);
    const MasterTable* table = MasterDataCatalogue::find(args[0]);
    if (!table)
        throw CliError(MasterDataCatalogue::unknownTableText(args[0]), CliError::Usage);
    QFile file(args[1]);
    if (!file.open(QIODevice::ReadOnly))
        throw CliError(QStringLiteral("Dosya okunamadı: %1 (%2)").arg(args[1], file.errorString()));
    // The file is opened and read before logIn, so a missing or unreadable file is reported
    // without logging in.
    const QByteArray bytes = file.readAll();

    UserLogonCli::logIn(context, user);
    MasterImportReport report;
    try {
        report = MasterDataImport(context.system(), *table).run(bytes, dryRun);
    } catch (const UserRefusal& e) {
        throw CliError(e.message());
    }
    // The loop stops one short of the end: lines ["row 3: …","row 7: …","summary"] send both rows
    // to stderr, and "summary" is printed after them.
    const QStringList lines = report.lines();
    // The refused rows go to stderr, the summary to where it belongs.
    for (int i = 0; i + 1 < lines.size(); ++i)
        std::cerr << ConsoleText::oneLine(lines[i]) << "\n";
    (report.ok() ? std::cout : std::cerr) << ConsoleText::oneLine(lines.last()) << std::endl;
    // The exit code is 0 only when the report is ok, and Failure otherwise, including after a dry
    // run that found refused rows.
    return report.ok() ? 0 : int(CliError::Failure);
}

} // namespace kavro::cli
