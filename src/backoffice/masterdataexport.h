#pragma once

#include "backoffice/masterdatacatalogue.h"
#include "data/sqlresult.h"

#include <QDateTime>
#include <QString>

namespace kavro {

class TFSDM;

// Writes one master-data table to a file a manager edits in a spreadsheet
// and reads back with the import: the column names as header, numbers in
// the plain form, dates as the import reads them. Keypad codes and
// passwords never leave the table.
class MasterDataExport
{
public:
    MasterDataExport(TFSDM& system, const MasterTable& table);

    // The rows as they go into a file: texts for dates, numbers as numbers.
    // Throws UserRefusal when the user may not list the table.
    SqlResult read();

    // By the file's extension, ".csv" or ".xlsx". Returns the number of rows.
    // Throws UserRefusal (rights, file type, a file that cannot be written).
    int write(const QString& path, const QDateTime& now);

    static bool isCsv(const QString& path);
    static bool isXlsx(const QString& path);
    static QByteArray csvBytes(const SqlResult& rows);

private:
    TFSDM& m_system;
    const MasterTable& m_table;
};

} // namespace kavro
