#pragma once

#include <QStringList>

namespace kavro::cli {

class CliContext;

// waiter add GKODU --name AD --group GGRUPID --departments LISTE [--rights YETKI]
// | waiter code GKODU. The keypad code comes from stdin or a hidden prompt,
// never from the command line, and is kept only as its keyed hash.
class WaiterCommand
{
public:
    static int run(CliContext& context, QStringList args);
    static QString usage();
};

} // namespace kavro::cli
