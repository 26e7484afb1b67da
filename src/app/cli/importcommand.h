#pragma once

#include <QStringList>

namespace kavro::cli {

class CliContext;

// import --user KOD TABLO DOSYA.csv [--dry-run]: a CSV file into one
// master-data table, all of it or nothing, under the user's right to change
// its form. The refused rows are listed with their line numbers.
class ImportCommand
{
public:
    static int run(CliContext& context, QStringList args);
    static QString usage();
};

} // namespace kavro::cli
