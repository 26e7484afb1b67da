/*
 * Writes a list's rows to a file as a spreadsheet, CSV, HTML, XML or plain text. fromDataset or a
 * caller builds a Table of columns and raw rows. write first strips write-only columns with
 * visibleOnly. It then either hands typed values to the spreadsheet writer or renders each cell,
 * through displayText or, for XML, through fixed machine formats. The text formats are stored
 * through a QSaveFile, so a failed write leaves any earlier file in place. formatOf picks the
 * format from the file's extension.
 */
#include "forms/listexport.h"

#include "data/ddset.h"
#include "data/decimal.h"
#include "data/turkishnumber.h"
#include "printing/spreadsheetexport.h"
#include "printing/templatedata.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace kavro {

namespace {

bool commit(QSaveFile& file, const QByteArray& bytes, QString* error)
{
    // A failed write makes commit fail, and its error text goes to error.
    file.write(bytes);
    if (file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

// A spreadsheet reads a cell that begins with =, +, - or @ as a formula;
// a text from the database must stay a text.
QString csvCell(const QString& text, bool isText)
{
    QString v = text;
    // Only texts get the apostrophe, so a number cell such as "-5" keeps its sign; a tab or
    // carriage return at the start counts as well.
    if (isText && !v.isEmpty() && QStringLiteral("=+-@\t\r").contains(v.front()))
        v.prepend(QLatin1Char('\''));
    // Quoting then wraps the cell and doubles its quotes: a;b"c becomes "a;b""c".
    if (v.contains(QLatin1Char(';')) || v.contains(QLatin1Char('"')) ||
        v.contains(QLatin1Char('\n')) || v.contains(QLatin1Char('\r'))) {
        v.replace(QLatin1Char('"'), QLatin1String("\"\""));
        v = QLatin1Char('"') + v + QLatin1Char('"');
    }
    return v;
}

QString xmlText(const QVariant& value, FieldKind kind)
{
    switch (kind) {
    case FieldKind::Date:
        return value.toDate().toString(Qt::ISODate);
    case FieldKind::DateTime:
        // Dates and times use fixed machine formats, numbers keep up to 15 significant digits and
        // flags are 1 or 0, independent of the Turkish display forms.
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    case FieldKind::Number:
        return QString::number(value.toDouble(), 'g', 15);
    case FieldKind::Boolean:
        return value.toInt() != 0 ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return value.toString();
    }
}

} // namespace

ListExport::Table ListExport::fromDataset(const TDDSet& dataset, const FormColumns& columns)
{
    Table t;
    QList<int> fields;
    for (const FormColumn& c : columns.visible()) {
        const int i = dataset.fieldIndex(c.name);
        // Columns without a dataset field, such as lookup columns, are left out, which keeps
        // columns and fields parallel.
        if (i < 0)
            continue;
        t.columns << c;
        fields << i;
    }
    for (int r = 0; r < dataset.RecordCount(); ++r) {
        QVariantList row;
        for (int i : fields)
            row << dataset.rowValue(r, i);
        t.rows << row;
    }
    return t;
}

ListExport::Table ListExport::visibleOnly(const Table& table)
{
    Table t;
    QList<int> kept;
    for (int c = 0; c < table.columns.size(); ++c) {
        if (!table.columns[c].hidden()) {
            kept << c;
            t.columns << table.columns[c];
        }
    }
    for (const QVariantList& row : table.rows) {
        QVariantList out;
        for (int c : kept)
            out << row.value(c);
        t.rows << out;
    }
    return t;
}

ListExport::Format ListExport::formatOf(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    // Both xlsx and xls go to the spreadsheet writer; any unknown extension writes plain text.
    if (ext == QLatin1String("xlsx") || ext == QLatin1String("xls"))
        return Format::Xlsx;
    if (ext == QLatin1String("csv"))
        return Format::Csv;
    if (ext == QLatin1String("html") || ext == QLatin1String("htm"))
        return Format::Html;
    if (ext == QLatin1String("xml"))
        return Format::Xml;
    return Format::Text;
}

QString ListExport::displayText(const QVariant& value, FieldKind kind)
{
    // An empty value gives an empty text in every kind, so a null blob is blank, not "(BLOB)".
    if (!value.isValid() || value.isNull())
        return {};
    switch (kind) {
    case FieldKind::Number:
        return TurkishNumber::quantity(Decimal::fromDouble(value.toDouble()));
    case FieldKind::Date:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case FieldKind::DateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    }
    case FieldKind::Boolean:
        return value.toInt() != 0 ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    case FieldKind::Other:
        return QStringLiteral("(BLOB)");
    default:
        return value.toString();
    }
}

bool ListExport::write(const Table& input, Format format, const QString& path, const QString& title,
                       const QString& companyTitle, QString* error, const QDateTime& at)
{
    // Whatever a caller put into the table, write-only columns stay out.
    const Table table = visibleOnly(input);
    QStringList captions;
    for (const FormColumn& c : table.columns)
        captions << c.label();

    if (format == Format::Xlsx) {
        QList<QVariantList> rows;
        for (const QVariantList& row : table.rows) {
            QVariantList out;
            for (int c = 0; c < table.columns.size(); ++c) {
                const FieldKind k = table.columns[c].kind;
                const QVariant v = row.value(c);
                // Integers, numbers and empty cells go as raw values so that the spreadsheet keeps
                // them typed; dates, flags and texts go as their display texts.
                out << (k == FieldKind::Integer || k == FieldKind::Number || v.isNull()
                            ? v
                            : QVariant(displayText(v, k)));
            }
            rows << out;
        }
        SpreadsheetExport::Titles titles;
        titles.reportName = title;
        titles.companyTitle = companyTitle;
        titles.printedAt = at;
        return SpreadsheetExport::writeXlsx(TemplateData(SqlResult(captions, rows)), path, titles,
                                            error);
    }

    // Only the text formats below use the save file; the spreadsheet branch has already returned.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }

    if (format == Format::Xml) {
        QByteArray bytes;
        QXmlStreamWriter xml(&bytes);
        xml.setAutoFormatting(true);
        xml.writeStartDocument();
        xml.writeStartElement(QStringLiteral("LISTE"));
        xml.writeAttribute(QStringLiteral("BASLIK"), title);
        for (const QVariantList& row : table.rows) {
            xml.writeStartElement(QStringLiteral("ROW"));
            for (int c = 0; c < table.columns.size(); ++c) {
                const QVariant v = row.value(c);
                // Empty cells write no element, so a row may have fewer elements than there are
                // columns.
                if (v.isNull() || !v.isValid())
                    continue;
                // Each cell's element is named after its column's name.
                xml.writeTextElement(table.columns[c].name, xmlText(v, table.columns[c].kind));
            }
            xml.writeEndElement();
        }
        xml.writeEndElement();
        xml.writeEndDocument();
        return commit(file, bytes, error);
    }

    QList<QStringList> cells;
    for (const QVariantList& row : table.rows) {
        QStringList line;
        for (int c = 0; c < table.columns.size(); ++c)
            line << displayText(row.value(c), table.columns[c].kind);
        cells << line;
    }

    QString out;
    if (format == Format::Csv) {
        QStringList head;
        for (const QString& c : captions)
            head << csvCell(c, true);
        // Cells are separated by semicolons and lines end in CR LF; captions get the same guard as
        // text cells.
        out += head.join(QLatin1Char(';')) + QStringLiteral("\r\n");
        for (const QStringList& line : cells) {
            QStringList fields;
            for (int c = 0; c < line.size(); ++c)
                fields << csvCell(line[c], table.columns[c].kind == FieldKind::Text);
            out += fields.join(QLatin1Char(';')) + QStringLiteral("\r\n");
        }
        // The byte-order mark lets spreadsheet programmes read Turkish letters.
        return commit(file, QByteArray("\xEF\xBB\xBF") + out.toUtf8(), error);
    }

    if (format == Format::Html) {
        // The title and every cell are HTML-escaped, so a value holding '<' or '&' shows as text.
        out += QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>") +
               title.toHtmlEscaped() + QStringLiteral("</title></head><body>\n<h3>") +
               title.toHtmlEscaped() + QStringLiteral("</h3>\n<table border=\"1\">\n<tr>");
        for (const QString& c : captions)
            out += QStringLiteral("<th>") + c.toHtmlEscaped() + QStringLiteral("</th>");
        out += QStringLiteral("</tr>\n");
        for (const QStringList& line : cells) {
            out += QStringLiteral("<tr>");
            for (const QString& v : line)
                out += QStringLiteral("<td>") + v.toHtmlEscaped() + QStringLiteral("</td>");
            out += QStringLiteral("</tr>\n");
        }
        out += QStringLiteral("</table>\n</body></html>\n");
        return commit(file, out.toUtf8(), error);
    }

    // Plain text: columns padded to their widest value, numbers to the right.
    QList<int> widths;
    for (int c = 0; c < captions.size(); ++c) {
        // A width is the longer of the caption and the widest value with its inner white space
        // collapsed, as lineOf prints it.
        int w = int(captions[c].size());
        for (const QStringList& line : cells)
            w = qMax(w, int(line[c].simplified().size()));
        widths << w;
    }
    const auto lineOf = [&](const QStringList& values) {
        QStringList parts;
        for (int c = 0; c < values.size(); ++c) {
            const QString v = values[c].simplified();
            const FieldKind k = table.columns[c].kind;
            // Example: caption "ADET" and values "12" and "3" give width 4, so the values print as
            // "  12" and "   3"; a text column pads on the right instead.
            parts << (k == FieldKind::Integer || k == FieldKind::Number
                          ? v.rightJustified(widths[c])
                          : v.leftJustified(widths[c]));
        }
        QString line = parts.join(QLatin1Char(' '));
        // The padding after the last column is dropped from each line.
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        return line + QStringLiteral("\r\n");
    };
    out += lineOf(captions);
    QStringList rules;
    for (int w : widths)
        rules << QString(w, QLatin1Char('-'));
    out += rules.join(QLatin1Char(' ')) + QStringLiteral("\r\n");
    for (const QStringList& line : cells)
        out += lineOf(line);
    return commit(file, out.toUtf8(), error);
}

} // namespace kavro
