/*
 * Checks a user's code and password the way the login form does, and prints the session that
 * results. run expects the code as the first argument, optionally followed by exactly one "--lang
 * DIL" pair. Any other argument is refused with a note that the password is read from stdin.
 * Reading and checking the password is left to UserLogonCli::logInFromStdin.
 */
#include "app/cli/logincommand.h"

#include "app/cli/clicontext.h"
#include "app/cli/clierror.h"
#include "app/cli/consoletext.h"
#include "app/cli/userlogoncli.h"
#include "data/systemdatamodule.h"
#include "data/userlogin.h"

#include <iostream>

namespace kavro::cli {

QString LoginCommand::usage()
{
    return QStringLiteral("login KOD [--lang DIL] (şifre standart girdiden)");
}

int LoginCommand::run(CliContext& context, QStringList args)
{
    // The code must come first; an empty argument list or a leading option is a usage error.
    if (args.isEmpty() || args.first().startsWith(QLatin1String("--")))
        throw CliError(QStringLiteral("Kullanım: kavro-cli ") + usage(), CliError::Usage);
    const QString code = args.takeFirst();
    QString language;
    // Only the exact pair "--lang X" may follow the code: "login A1 secret" leaves ["secret"] and
    // gets the stdin hint.
    if (args.size() == 2 && args.first() == u"--lang")
        language = args.last();
    else if (!args.isEmpty())
        throw CliError(QStringLiteral("Şifre komut satırında verilmez; standart girdiden okunur. "
                                      "Kullanım: kavro-cli ") +
                           usage(),
                       CliError::Usage);

    TFSDM& system = context.system();
    // No message list here to show unread messages in.
    const UserLogin::Outcome outcome = UserLogonCli::logInFromStdin(context, code, language);
    // A failed login ends with the Failure code and no extra output here.
    if (!outcome.loggedIn)
        return CliError::Failure;
    // The session is read only after a successful login, and it supplies all three printed values.
    const SessionValues& s = system.session();
    std::cout << "user: " << ConsoleText::oneLine(s.userCode) << "\n"
              << "group: " << ConsoleText::oneLine(s.userGroup) << "\n"
              << "level: " << s.userLevel << std::endl;
    return 0;
}

} // namespace kavro::cli
