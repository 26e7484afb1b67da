#pragma once

#include "forms/formcolumn.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace kavro {

class TDDSet;

// The visible list of a form written to a file: a spreadsheet (.xlsx, with
// the title cells of every spreadsheet the programme writes), CSV, HTML, XML
// or plain text. Only the columns a grid may show are written: a write-only
// column (a password, a keypad code) never reaches a file, whatever path
// the export takes.
class ListExport
{
public:
    enum class Format { Xlsx, Csv, Html, Xml, Text };

    // The rows and columns to write, values as the dataset holds them.
    struct Table
    {
        QList<FormColumn> columns;
        QList<QVariantList> rows;
    };

    // The visible data columns of the dataset (in list order) and every
    // row; lookup columns the dataset does not carry are left out.
    static Table fromDataset(const TDDSet& dataset, const FormColumns& columns);

    // The format by the file's extension; Text for anything unknown.
    static Format formatOf(const QString& path);

    // `title` names the list in the spreadsheet's title cells and the HTML
    // page. Returns false with the reason in `error`.
    static bool write(const Table& table, Format format, const QString& path, const QString& title,
                      const QString& companyTitle, QString* error,
                      const QDateTime& at = QDateTime::currentDateTime());

    // A value as a person reads it in the list: Turkish numbers and dates.
    static QString displayText(const QVariant& value, FieldKind kind);

private:
    static Table visibleOnly(const Table& table);
};

} // namespace kavro
