#pragma once

#include <QStringList>

namespace kavro::cli {

class CliContext;

// config get SECTION KEY [DEFAULT] | config set SECTION KEY VALUE
class ConfigCommand
{
public:
    static int run(CliContext& context, QStringList args);
    static QString usage();
};

} // namespace kavro::cli
