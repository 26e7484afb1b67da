/*
 * Handles the login of commands that act for a user. takeUser pulls "--user KOD" out of the
 * argument list, logIn throws a CliError when logInFromStdin does not log in, and logInFromStdin
 * puts a PipedInteraction in place of the context's interaction for the length of the login.
 */
#include "app/cli/userlogoncli.h"

#include "app/cli/clicontext.h"
#include "app/cli/clierror.h"
#include "app/cli/pipedinteraction.h"
#include "data/systemdatamodule.h"
#include "data/userlogin.h"

namespace kavro::cli {

QString UserLogonCli::takeUser(QStringList& args, const QString& usage)
{
    const qsizetype at = args.indexOf(QStringLiteral("--user"));
    // Missing --user, nothing after it, or another option after it, as in "--user --x", all give
    // the usage error.
    if (at < 0 || at + 1 >= args.size() || args[at + 1].startsWith(QLatin1String("--")))
        throw CliError(QStringLiteral("Kullanım: kavro-cli ") + usage, CliError::Usage);
    const QString code = args[at + 1];
    // The flag and its value are both removed so the command's own parsing never sees them.
    args.remove(at, 2);
    return code;
}

void UserLogonCli::logIn(CliContext& context, const QString& code)
{
    if (!logInFromStdin(context, code, QString()).loggedIn)
        throw CliError(QStringLiteral("Kullanıcı girişi yapılamadı: %1").arg(code));
}

UserLogin::Outcome UserLogonCli::logInFromStdin(CliContext& context, const QString& code,
                                                const QString& language)
{
    // A first login that must choose a password reads it from the next
    // lines of stdin.
    Interaction& console = context.interaction();
    PipedInteraction piped(console);
    context.setInteraction(&piped);
    // Restore's destructor puts the console back on return or on an exception, so the context
    // never keeps a pointer to the local piped object.
    struct Restore
    {
        CliContext& context;
        Interaction& console;
        ~Restore() { context.setInteraction(&console); }
    } restore{context, console};
    const QString password = PipedInteraction::readPassword(QStringLiteral("Şifre"), false);
    return UserLogin(context.system()).Login(code, password, language, false);
}

} // namespace kavro::cli
