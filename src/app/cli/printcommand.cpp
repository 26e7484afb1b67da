/*
 * Fills a template with the rows of up to two read-only SELECT queries and sends the result to a
 * printer, a file or stdout. run parses its options and runs each query through rowsOf. For a
 * named printer it hands the template and the rows to OutputRouter. Otherwise it fills the
 * template itself with TemplateEngine, strips printer codes from each line and writes the joined
 * text.
 */
#include "app/cli/printcommand.h"

#include "app/cli/clicontext.h"
#include "app/cli/clierror.h"
#include "app/cli/consoletext.h"
#include "data/systemdatamodule.h"
#include "printing/outputrouter.h"
#include "printing/printercodes.h"
#include "printing/printersettings.h"
#include "printing/templateengine.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace kavro::cli {

QString PrintCommand::usage()
{
    return QStringLiteral(
        "print ŞABLON [--master SQL] [--detail SQL] [--out DOSYA | --printer YAZICI]");
}

namespace {

// Turns one option's SQL into template data. A query that was not given keeps its QString null and
// yields empty data; anything other than one SELECT is a usage error that names the option.
TemplateData rowsOf(TFSDM& system, const QString& sql, const char* option)
{
    if (sql.isNull())
        return TemplateData();
    if (!TemplateEngine::isSingleSelect(sql))
        throw CliError(QStringLiteral("%1 tek bir SELECT olmalı.").arg(QString::fromLatin1(option)),
                       CliError::Usage);
    return TemplateData(system.DB().readOnlyQuery(sql));
}

// The template goes the way of raw printing, as the terminal sends its
// documents: through the print queue to the named printer.
int toPrinter(TFSDM& system, const QString& templateName, const TemplateData& master,
              const TemplateData& detail, const QString& printer)
{
    // Named on the command line, the printer is not asked for again: a name
    // that fits none is an error.
    const std::optional<QString> named = PrinterSettings(system).resolve(printer);
    // resolve returns nothing when no printer matches the given name.
    if (!named)
        throw CliError(QStringLiteral("Yazıcı bulunamadı: %1").arg(printer));
    OutputRouter router(system);
    router.setListOutputMode(9);
    // When the router gives no reason for the failure, a generic message naming the template is
    // used.
    if (!router.PrintTemplate(templateName, master, detail, *named))
        throw CliError(router.lastError().isEmpty()
                           ? QStringLiteral("%1 yazdırılamadı.").arg(templateName)
                           : router.lastError());
    return 0;
}

} // namespace

int PrintCommand::run(CliContext& context, QStringList args)
{
    QString templateName;
    QString masterSql;
    QString detailSql;
    QString out;
    QString printer;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        // target points at the variable that the option's value will fill; it stays null for a
        // positional argument.
        QString* target = nullptr;
        if (arg == u"--master")
            target = &masterSql;
        else if (arg == u"--detail")
            target = &detailSql;
        else if (arg == u"--out")
            target = &out;
        else if (arg == u"--printer")
            target = &printer;
        if (target) {
            // An option given as the last argument, with no value after it, is refused.
            if (args.isEmpty())
                throw CliError(QStringLiteral("%1 bir değer ister.").arg(arg), CliError::Usage);
            *target = args.takeFirst();
            continue;
        }
        // Only one positional argument is allowed: a second template name, or an unknown option,
        // is a usage error.
        if (arg.startsWith(QLatin1String("--")) || !templateName.isEmpty())
            throw CliError(QStringLiteral("Kullanım: kavro-cli ") + usage(), CliError::Usage);
        templateName = arg;
    }
    // A template is required, and --out and --printer cannot be used together.
    if (templateName.isEmpty() || (!out.isNull() && !printer.isNull()))
        throw CliError(QStringLiteral("Kullanım: kavro-cli ") + usage(), CliError::Usage);

    TFSDM& system = context.system();
    // Both queries run before any output, so a bad --detail fails before anything is printed or
    // written.
    const TemplateData master = rowsOf(system, masterSql, "--master");
    const TemplateData detail = rowsOf(system, detailSql, "--detail");
    // The printer path returns here and does not use the TemplateEngine below.
    if (!printer.isNull())
        return toPrinter(system, templateName, master, detail, printer);
    TemplateEngine engine(system);
    const TextDocument doc = engine.fill(templateName, master, detail);
    if (!doc.ok())
        throw CliError(doc.error);

    QString text;
    for (const QString& line : doc.lines)
        text += PrinterCodes::stripped(line) + QLatin1Char('\n');
    if (out.isEmpty()) {
        // A template is a file of the outlet like any other: what it holds
        // reaches the terminal without its control characters.
        const std::string shown = ConsoleText::safe(text);
        // The filtered text is written as raw bytes and flushed straight away.
        std::fwrite(shown.data(), 1, shown.size(), stdout);
        std::fflush(stdout);
        return 0;
    }
    const QByteArray bytes = text.toUtf8();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing file as it was.
    QSaveFile file(out);
    // A short write counts as a failure, just like a failed open or commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw CliError(QStringLiteral("%1 yazılamadı: %2").arg(out, file.errorString()));
    return 0;
}

} // namespace kavro::cli
