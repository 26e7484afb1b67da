#pragma once

#include <QStringList>

namespace kavro::cli {

class CliContext;

// table add DEPARTMAN MASANO [--seats N]: a table of a hall, under the rules
// every table number keeps.
class TableCommand
{
public:
    static int run(CliContext& context, QStringList args);
    static QString usage();
};

} // namespace kavro::cli
