/*
 * Parses and runs the three `user` verbs of the command line against the user accounts of the open
 * database. run takes the verb off the arguments and hands the rest to add, passwd or list, and
 * each of these builds a UserAccounts over the system's database for that one call. A UserRefusal
 * raised by the accounts becomes a plain CliError carrying its message. A missing or unknown verb,
 * like a malformed option, becomes a usage error that quotes usage(). The password is read through
 * PipedInteraction, never taken from the arguments.
 */
#include "app/cli/usercommand.h"

#include "app/cli/clicontext.h"
#include "app/cli/clierror.h"
#include "app/cli/consoletext.h"
#include "app/cli/pipedinteraction.h"
#include "data/systemdatamodule.h"
#include "data/useraccounts.h"
#include "data/userrefusal.h"

#include <iostream>

namespace kavro::cli {

namespace {

// Every malformed call gets the same message, the full usage line of the command, marked as a
// usage error.
CliError usageError()
{
    return CliError(QStringLiteral("Kullanım: kavro-cli ") + UserCommand::usage(), CliError::Usage);
}

int add(CliContext& context, QStringList args)
{
    // A missing code, or a first argument starting with "--", means the options came before the
    // code.
    if (args.isEmpty() || args.first().startsWith(QLatin1String("--")))
        throw usageError();
    NewUser user;
    user.code = args.takeFirst();
    // Options come in option-value pairs, so "user add K --name" with no value is a usage error; a
    // repeated option overwrites the earlier value.
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        if (args.isEmpty())
            throw usageError();
        const QString value = args.takeFirst();
        if (option == u"--name") {
            user.name = value;
        } else if (option == u"--group") {
            user.group = value;
        } else if (option == u"--level") {
            // --level must parse as an integer, so "x" is refused here; the 0-7 range named in the
            // message is not checked in this function.
            bool ok = false;
            user.level = value.toInt(&ok);
            if (!ok)
                throw CliError(QStringLiteral("Geçersiz yetki seviyesi: %1 (0-7)").arg(value),
                               CliError::Usage);
        } else {
            throw CliError(QStringLiteral("Bilinmeyen seçenek: %1").arg(option), CliError::Usage);
        }
    }
    // Any refusal from addUser is turned into a CliError by run.
    UserAccounts(context.system().DB()).addUser(user);
    std::cout << "Kullanıcı eklendi: " << ConsoleText::oneLine(user.code) << std::endl;
    return 0;
}

int passwd(CliContext& context, QStringList args)
{
    // Any second argument is refused, so a password typed after the code is never accepted.
    if (args.size() != 1)
        throw CliError(QStringLiteral("Şifre komut satırında verilmez; standart girdiden okunur. "
                                      "Kullanım: kavro-cli user passwd KOD"),
                       CliError::Usage);
    UserAccounts accounts(context.system().DB());
    // The user is looked up before the password is read, so a wrong code fails without a prompt;
    // setPassword can still report the user gone and gives the same message.
    if (!accounts.findUser(args.first()))
        throw CliError(QStringLiteral("Kullanıcı bulunamadı: %1").arg(args.first()));
    const QString password = PipedInteraction::readPassword(QStringLiteral("Yeni şifre"), true);
    if (!accounts.setPassword(args.first(), password))
        throw CliError(QStringLiteral("Kullanıcı bulunamadı: %1").arg(args.first()));
    std::cout << "Şifre değiştirildi: " << ConsoleText::oneLine(args.first()) << std::endl;
    return 0;
}

int list(CliContext& context, const QStringList& args)
{
    if (!args.isEmpty())
        throw usageError();
    // Tab-separated output: text columns pass through ConsoleText::oneLine, the level prints as a
    // number and the group flag as 1 or 0.
    std::cout << "KODU\tADI\tGRUBU\tYETKISI\tGRUP" << std::endl;
    for (const UserRecord& u : UserAccounts(context.system().DB()).list()) {
        std::cout << ConsoleText::oneLine(u.code) << '\t' << ConsoleText::oneLine(u.name) << '\t'
                  << ConsoleText::oneLine(u.group) << '\t' << u.level << '\t' << (u.isGroup ? 1 : 0)
                  << std::endl;
    }
    return 0;
}

} // namespace

QString UserCommand::usage()
{
    return QStringLiteral("user add KOD [--name AD] [--group GRUP] [--level 0-7] | "
                          "user passwd KOD (şifre standart girdiden) | user list");
}

int UserCommand::run(CliContext& context, QStringList args)
{
    // With no arguments the verb is empty, matches none of the branches and ends in the usage
    // error.
    const QString verb = args.isEmpty() ? QString() : args.takeFirst();
    // Only UserRefusal is converted; a CliError thrown inside a verb passes through unchanged.
    try {
        if (verb == u"add")
            return add(context, args);
        if (verb == u"passwd")
            return passwd(context, args);
        if (verb == u"list")
            return list(context, args);
    } catch (const UserRefusal& e) {
        throw CliError(e.message());
    }
    throw usageError();
}

} // namespace kavro::cli
