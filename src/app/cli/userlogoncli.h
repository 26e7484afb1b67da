#pragma once

#include "data/userlogin.h"

#include <QString>
#include <QStringList>

namespace kavro::cli {

class CliContext;

// The back-office login of commands that act for a user (--user KOD): the
// password from stdin as `login` reads it, never from the command line.
class UserLogonCli
{
public:
    // Takes "--user KOD" out of the arguments; throws a usage CliError when
    // it is missing.
    static QString takeUser(QStringList& args, const QString& usage);
    // Logs the user in; throws CliError when the login fails.
    static void logIn(CliContext& context, const QString& code);
    // The login itself: the password (and a first password to choose) read
    // from stdin.
    static UserLogin::Outcome logInFromStdin(CliContext& context, const QString& code,
                                             const QString& language);
};

} // namespace kavro::cli
