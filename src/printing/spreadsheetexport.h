#pragma once

#include <QDateTime>
#include <QString>

namespace kavro {

class TemplateData;

// Writes a dataset as a spreadsheet: a real .xlsx with the title cells
// ("Norvane", the company title, date and time, the report name merged over
// the columns) and the data below, or a CSV file.
class SpreadsheetExport
{
public:
    struct Titles
    {
        QString reportName;
        QString companyTitle;
        QDateTime printedAt;
        bool backgroundColours = true;
    };

    // The report name without , \ / * [ ] ? ( ) : " ' and cut to 30 characters.
    static QString sheetName(const QString& reportName);
    // The file name of the CSV variant: the sheet name in upper case without
    // ".XLS" and ".RPR", with ".csv".
    static QString csvFileName(const QString& sheetName);
    // Spreadsheet column letters: 1 "A" … 26 "Z", 27 "AA" …; 703 and above
    // "ZZ", 0 and below "A".
    static QString columnLetter(int column);
    // A value in double quotes with the quotes inside doubled, then ";".
    static QString csvField(const QString& value);

    // The rows from the data's current row to its end; the first line holds
    // the column names.
    static bool writeCsv(const TemplateData& data, const QString& path, QString* error);
    static bool writeXlsx(const TemplateData& data, const QString& path, const Titles& titles,
                          QString* error);
};

} // namespace kavro
