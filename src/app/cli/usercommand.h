#pragma once

#include <QStringList>

namespace kavro::cli {

class CliContext;

// user add KOD [--name AD] [--group GRUP] [--level 0-7] | user passwd KOD |
// user list. Passwords come from stdin or a hidden prompt, never from the
// command line.
class UserCommand
{
public:
    static int run(CliContext& context, QStringList args);
    static QString usage();
};

} // namespace kavro::cli
