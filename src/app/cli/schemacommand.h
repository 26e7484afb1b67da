#pragma once

#include <QStringList>

namespace kavro::cli {

class CliContext;

// schema status | schema upgrade: the version of the working and the setup
// database, and bringing both up to date (what the terminal does at start).
class SchemaCommand
{
public:
    static int run(CliContext& context, QStringList args);
    static QString usage();
};

} // namespace kavro::cli
