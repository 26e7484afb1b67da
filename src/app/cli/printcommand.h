#pragma once

#include <QStringList>

namespace kavro::cli {

class CliContext;

// print TEMPLATE [--master SQL] [--detail SQL] [--out FILE]: fills a template
// of Tsr/ with the rows of two SELECT statements and writes the text (UTF-8,
// printer codes left out) to FILE or to standard output, so that a template
// can be tried without the terminal.
class PrintCommand
{
public:
    static int run(CliContext& context, QStringList args);
    static QString usage();
};

} // namespace kavro::cli
