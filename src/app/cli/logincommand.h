#pragma once

#include <QStringList>

namespace kavro::cli {

class CliContext;

// login KOD [--lang DIL]: checks the user's password (stdin) as the login
// form does and prints the session's user, group and level.
class LoginCommand
{
public:
    static int run(CliContext& context, QStringList args);
    static QString usage();
};

} // namespace kavro::cli
