#pragma once

#include "data/textcodec.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace kavro {

// A CSV file as spreadsheets write it: fields separated by "," or, from a
// Turkish spreadsheet, ";"; a field in double quotes may hold the separator,
// line breaks and doubled quotes. The bytes are UTF-8 when they are valid
// UTF-8 (a byte-order mark is dropped), otherwise Windows-1254, the code page
// a Turkish spreadsheet saves plain CSV in.
class CsvTable
{
public:
    struct Record
    {
        int line = 0; // the file line the record starts on, from 1
        QStringList cells;
        bool isBlank() const;
    };

    static CsvTable parse(const QByteArray& bytes);

    TextEncoding encoding = TextEncoding::Utf8;
    QChar separator = QLatin1Char(',');
    QList<Record> records;
    // Set when the file ends inside a quoted field: the line it opened on.
    int unterminatedQuoteLine = 0;

    // One line of a file written here: "," between fields, a field quoted
    // when it holds a quote, a separator, a line break or outer blanks.
    static QString line(const QStringList& fields);
    static QString field(const QString& value);
};

} // namespace kavro
