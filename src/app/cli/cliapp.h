#pragma once

#include <QStringList>

namespace kavro::cli {

// The `kavro-cli` programme: global options, then one command.
class CliApp
{
public:
    // Returns the exit status; never throws.
    static int run(const QStringList& arguments);
    static QString helpText();
};

} // namespace kavro::cli
