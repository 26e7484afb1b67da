/*
 * Runs the `waiter add` and `waiter code` verbs through WaiterCodes on the open system. run
 * dispatches on the first argument and turns a UserRefusal into a CliError. Each verb checks all
 * of its arguments first and reads the keypad code through PipedInteraction only afterwards, so a
 * malformed call fails before any prompt.
 */
#include "app/cli/waitercommand.h"

#include "app/cli/clicontext.h"
#include "app/cli/clierror.h"
#include "app/cli/consoletext.h"
#include "app/cli/pipedinteraction.h"
#include "data/userrefusal.h"
#include "tables/waitercodes.h"

#include <iostream>
#include <optional>

namespace kavro::cli {

namespace {

CliError usageError()
{
    return CliError(QStringLiteral("Kullanım: kavro-cli ") + WaiterCommand::usage(),
                    CliError::Usage);
}

// An argument where an option or nothing was expected is treated as a keypad code given on the
// command line; the message quotes the usage of that verb.
CliError codeOnCommandLine(const QString& verbUsage)
{
    return CliError(QStringLiteral("Garson şifresi komut satırında verilmez; standart girdiden "
                                   "okunur. Kullanım: kavro-cli ") +
                        verbUsage,
                    CliError::Usage);
}

QString readCode()
{
    return PipedInteraction::readPassword(QStringLiteral("Garson şifresi"), true);
}

int add(CliContext& context, QStringList args)
{
    // --name, --group and --departments are required and --rights is optional; a later occurrence
    // of an option overwrites an earlier one.
    static const QString verbUsage = QStringLiteral(
        "waiter add GKODU --name AD --group GGRUPID --departments LISTE [--rights YETKI]");
    if (args.isEmpty() || args.first().startsWith(QLatin1String("--")))
        throw usageError();
    NewWaiter waiter;
    waiter.code = args.takeFirst();
    std::optional<QString> name;
    std::optional<QString> group;
    std::optional<QString> departments;
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        // For example "waiter add 08 1234": "1234" is not an option, so it is refused as a code on
        // the command line.
        if (!option.startsWith(QLatin1String("--")))
            throw codeOnCommandLine(verbUsage);
        if (args.isEmpty())
            throw usageError();
        const QString value = args.takeFirst();
        if (option == u"--name")
            name = value;
        else if (option == u"--group")
            group = value;
        else if (option == u"--departments")
            departments = value;
        else if (option == u"--rights")
            waiter.rightsWord = value;
        else
            throw CliError(QStringLiteral("Bilinmeyen seçenek: %1").arg(option), CliError::Usage);
    }
    // The optionals tell a missing option from one given with an empty value, so "--name ''"
    // passes this check.
    if (!name || !group || !departments)
        throw usageError();
    bool ok = false;
    // The group is converted only after every option is read, so an unknown option is reported
    // before a non-numeric group such as "abc".
    waiter.group = group->toInt(&ok);
    if (!ok)
        throw CliError(QStringLiteral("Geçersiz garson grubu: %1").arg(*group), CliError::Usage);
    waiter.name = *name;
    waiter.departments = *departments;

    WaiterCodes codes(context.system());
    // readCode runs as the argument, after every check above and before addWaiter; a refusal from
    // addWaiter becomes a CliError in run.
    codes.addWaiter(waiter, readCode());
    std::cout << "Garson eklendi: " << ConsoleText::oneLine(waiter.code) << std::endl;
    return 0;
}

int code(CliContext& context, const QStringList& args)
{
    // Exactly one argument that is not an option; "waiter code 03 1234" gets the
    // code-on-command-line message.
    if (args.size() != 1 || args.first().startsWith(QLatin1String("--")))
        throw codeOnCommandLine(QStringLiteral("waiter code GKODU"));
    WaiterCodes codes(context.system());
    // The waiter is looked up before the prompt, so an unknown code fails without asking for one.
    if (!codes.findByWaiterCode(args.first()))
        throw CliError(QStringLiteral("Garson bulunamadı: %1").arg(args.first()));
    codes.setCode(args.first(), readCode());
    std::cout << "Garson şifresi değiştirildi: " << ConsoleText::oneLine(args.first()) << std::endl;
    return 0;
}

} // namespace

QString WaiterCommand::usage()
{
    return QStringLiteral("waiter add GKODU --name AD --group GGRUPID --departments LISTE "
                          "[--rights YETKI] | waiter code GKODU (şifre standart girdiden)");
}

int WaiterCommand::run(CliContext& context, QStringList args)
{
    // With no arguments the verb is empty and ends in the usage error, as does any verb other than
    // add or code.
    const QString verb = args.isEmpty() ? QString() : args.takeFirst();
    try {
        if (verb == u"add")
            return add(context, args);
        if (verb == u"code")
            return code(context, args);
    } catch (const UserRefusal& e) {
        throw CliError(e.message());
    }
    throw usageError();
}

} // namespace kavro::cli
