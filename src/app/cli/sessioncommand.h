#pragma once

#include <QString>
#include <QStringList>

namespace kavro::cli {

class CliContext;

// kavro-cli session [FILE]: the terminal's operations as a script, one per
// line, with JSON lines out (see SessionScript).
class SessionCommand
{
public:
    static QString usage();
    static int run(CliContext& context, QStringList args);
};

} // namespace kavro::cli
