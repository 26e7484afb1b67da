/*
 * Parses the global options of kavro-cli, looks up the command named after them in a fixed table,
 * and hands that command the shared CliContext and the remaining arguments. Options must come
 * first, because the first argument not starting with "--" is taken as the command name. Every
 * error a command throws is caught here and turned into one line on stderr plus an exit status,
 * which is how run returns a status instead of throwing.
 */
#include "app/cli/cliapp.h"

#include "app/cli/clicontext.h"
#include "app/cli/clierror.h"
#include "app/cli/configcommand.h"
#include "app/cli/consoletext.h"
#include "app/cli/datecommand.h"
#include "app/cli/exportcommand.h"
#include "app/cli/importcommand.h"
#include "app/cli/initcommand.h"
#include "app/cli/logincommand.h"
#include "app/cli/printcommand.h"
#include "app/cli/queuecommand.h"
#include "app/cli/schemacommand.h"
#include "app/cli/sessioncommand.h"
#include "app/cli/tablecommand.h"
#include "app/cli/usercommand.h"
#include "app/cli/waitercommand.h"
#include "data/dberror.h"
#include "data/programfolder.h"
#include "data/scriptedinteraction.h"

#include <functional>
#include <iostream>
#include <map>

namespace kavro::cli {

namespace {

// Engines answer with several lines; the command line prints one.
std::string oneLine(const QString& text)
{
    // Besides joining lines, control characters are replaced, so an error message cannot send
    // escape sequences to the terminal.
    return ConsoleText::oneLine(text);
}

using Handler = std::function<int(CliContext&, QStringList)>;

// The table is built once on the first call and then shared; lookup is an exact, case-sensitive
// match, so "Init" is an unknown command.
const std::map<QString, Handler>& commands()
{
    static const std::map<QString, Handler> table = {
        {QStringLiteral("init"), &InitCommand::run},
        {QStringLiteral("config"), &ConfigCommand::run},
        {QStringLiteral("schema"), &SchemaCommand::run},
        {QStringLiteral("user"), &UserCommand::run},
        {QStringLiteral("waiter"), &WaiterCommand::run},
        {QStringLiteral("table"), &TableCommand::run},
        {QStringLiteral("login"), &LoginCommand::run},
        {QStringLiteral("date"), &DateCommand::run},
        {QStringLiteral("session"), &SessionCommand::run},
        {QStringLiteral("print"), &PrintCommand::run},
        {QStringLiteral("queue"), &QueueCommand::run},
        {QStringLiteral("export"), &ExportCommand::run},
        {QStringLiteral("import"), &ImportCommand::run},
    };
    return table;
}

} // namespace

// Each command line comes from that command's own usage(), so a new command must be added both
// here and in commands() to be listed and to run.
QString CliApp::helpText()
{
    return QStringLiteral("Kullanım: kavro-cli [--home KLASÖR] [--terminal AD] "
                          "[--now \"YYYY-AA-GG SS:DD:ss\"] [--yes] KOMUT ...\n"
                          "\n"
                          "Komutlar:\n"
                          "  ") +
           InitCommand::usage() + QStringLiteral("\n  ") + ConfigCommand::usage() +
           QStringLiteral("\n  ") + SchemaCommand::usage() + QStringLiteral("\n  ") +
           UserCommand::usage() + QStringLiteral("\n  ") + WaiterCommand::usage() +
           QStringLiteral("\n  ") + TableCommand::usage() + QStringLiteral("\n  ") +
           LoginCommand::usage() + QStringLiteral("\n  ") + DateCommand::usage() +
           QStringLiteral("\n  ") + SessionCommand::usage() + QStringLiteral("\n  ") +
           PrintCommand::usage() + QStringLiteral("\n  ") + QueueCommand::usage() +
           QStringLiteral("\n  ") + ExportCommand::usage() + QStringLiteral("\n  ") +
           ImportCommand::usage() +
           QStringLiteral("\n"
                          "\n"
                          "Seçenekler:\n"
                          "  --home KLASÖR   program klasörü (yoksa $KAVRO_HOME, yoksa "
                          "~/.local/share/kavro)\n"
                          "  --terminal AD   bu terminalin (bilgisayarın) adı\n"
                          "  --now ZAMAN     terminalin saati bu anda durur (eğitim ve testler)\n"
                          "  --yes           onay sorularını evet ile yanıtla\n"
                          "  --help, --version\n"
                          "\n"
                          "Sunucu parolası KAVRO_DB_PASSWORD ortam değişkeninden okunur.\n");
}

int CliApp::run(const QStringList& arguments)
{
    CliContext context;
    // The first argument is the programme's own name and is skipped.
    QStringList args = arguments.mid(1);
    try {
        // Options are read only until the first argument without "--"; any later "--" argument
        // belongs to the command, such as export's --user.
        while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
            const QString option = args.takeFirst();
            // --help and --version end the run at once with status 0, even when other options or a
            // command follow them.
            if (option == u"--help") {
                std::cout << helpText().toStdString();
                return 0;
            }
            if (option == u"--version") {
                std::cout << "kavro-cli " << KAVRO_VERSION << std::endl;
                return 0;
            }
            if (option == u"--yes") {
                context.assumeYes = true;
                continue;
            }
            // A --now with nothing after it falls through to the unknown-option error below, as do
            // --home and --terminal.
            if (option == u"--now" && !args.isEmpty()) {
                const QString text = args.takeFirst();
                // The text must match the format exactly; a time without seconds gives an invalid
                // QDateTime and a usage error.
                context.now = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                if (!context.now.isValid())
                    throw CliError(
                        QStringLiteral("Geçersiz zaman: %1 (YYYY-AA-GG SS:DD:ss)").arg(text),
                        CliError::Usage);
                continue;
            }
            if ((option == u"--home" || option == u"--terminal") && !args.isEmpty()) {
                (option == u"--home" ? context.home : context.terminal) = args.takeFirst();
                continue;
            }
            throw CliError(QStringLiteral("Bilinmeyen seçenek: %1").arg(option), CliError::Usage);
        }
        // Only options and no command name gives a usage error with status 2.
        if (args.isEmpty())
            throw CliError(QStringLiteral("Komut eksik. Yardım için: kavro-cli --help"),
                           CliError::Usage);
        const QString name = args.takeFirst();
        const auto it = commands().find(name);
        if (it == commands().end())
            throw CliError(QStringLiteral("Bilinmeyen komut: %1").arg(name), CliError::Usage);
        // The command's own return value becomes the programme's exit status.
        return it->second(context, args);
    } catch (const CliError& e) {
        std::cerr << "kavro-cli: " << oneLine(e.message()) << std::endl;
        return e.status();
    } catch (const DbError& e) {
        std::cerr << "kavro-cli: " << oneLine(e.message()) << std::endl;
        return CliError::Failure;
    } catch (const NoAnswerError& e) {
        std::cerr << "kavro-cli: yanıtlanmamış soru: " << oneLine(e.question()) << std::endl;
        return CliError::Unanswered;
    } catch (const PathError& e) {
        std::cerr << "kavro-cli: " << oneLine(QString::fromUtf8(e.what())) << std::endl;
        return CliError::Failure;
    } catch (const std::exception& e) {
        std::cerr << "kavro-cli: " << oneLine(QString::fromUtf8(e.what())) << std::endl;
        return CliError::Failure;
    }
}

} // namespace kavro::cli
