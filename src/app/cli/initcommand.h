#pragma once

#include <QStringList>

namespace kavro::cli {

class CliContext;

// init [--db postgresql://user@host:port/dbname] [--demo [--force]]: writes
// the connection file, creates the database when missing and brings its
// schema up to date; with --demo it then fills the demo outlet and shows its
// logins once.
class InitCommand
{
public:
    static int run(CliContext& context, QStringList args);
    static QString usage();
};

} // namespace kavro::cli
