#pragma once

#include <QStringList>

namespace kavro::cli {

class CliContext;

// export --user KOD TABLO DOSYA.csv|DOSYA.xlsx: one master-data table into a
// file for a spreadsheet, under the user's right to list its form.
class ExportCommand
{
public:
    static int run(CliContext& context, QStringList args);
    static QString usage();
};

} // namespace kavro::cli
