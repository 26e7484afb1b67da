#pragma once

#include <QStringList>

namespace kavro::cli {

class CliContext;

// date show | date set GG.AA.YYYY [--yes]: the program date, changed as the
// program date form changes it (its questions answered by --yes).
class DateCommand
{
public:
    static int run(CliContext& context, QStringList args);
    static QString usage();
};

} // namespace kavro::cli
