/*
 * Exports TemplateData rows, starting at its current row, either as a semicolon-separated CSV or
 * as an .xlsx built with libxlsxwriter. `cellText` turns a cell into text, writing dates in
 * day.month.year form. In the xlsx, `isNumber` decides which cells are written as numbers. The
 * xlsx has title rows 0 to 2 and column names in row 3, so data starts at row 4.
 */
#include "printing/spreadsheetexport.h"

#include "printing/templatedata.h"

#include <QFile>
#include <QSaveFile>

#include <xlsxwriter.h>

namespace kavro {

namespace {

// Invalid and null cells become empty text; other non-date types use QVariant's own conversion.
QString cellText(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    default:
        return v.toString();
    }
}

// Only these built-in numeric types, and only when not null, count as numbers; every other type is
// written as text.
bool isNumber(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return !v.isNull();
    default:
        return false;
    }
}

QByteArray utf8(const QString& s)
{
    return s.toUtf8();
}

} // namespace

QString SpreadsheetExport::sheetName(const QString& reportName)
{
    QString name = reportName;
    for (const QChar c : QStringLiteral(",\\/*[]?():\"'"))
        name.remove(c);
    // The text is cut after the characters are removed, so the limit applies to what remains.
    return name.left(30);
}

QString SpreadsheetExport::csvFileName(const QString& sheetName)
{
    QString name = sheetName.toUpper();
    // After upper-casing, ".XLS" and ".RPR" are removed wherever they appear, so "satis.xls"
    // becomes "SATIS.csv".
    name.remove(QLatin1String(".XLS"));
    name.remove(QLatin1String(".RPR"));
    return name + QStringLiteral(".csv");
}

QString SpreadsheetExport::columnLetter(int column)
{
    if (column <= 0)
        return QStringLiteral("A");
    if (column >= 703)
        return QStringLiteral("ZZ");
    if (column <= 26)
        return QString(QChar(u'A' + column - 1));
    // For 28: first = 27/26 = 1 gives "A", and second = 27%26 = 1 gives "B", so the result is
    // "AB". 702 gives "ZZ".
    const int first = (column - 1) / 26;
    const int second = (column - 1) % 26;
    return QString(QChar(u'A' + first - 1)) + QChar(u'A' + second);
}

QString SpreadsheetExport::csvField(const QString& value)
{
    QString v = value;
    // For a"b the result is "a""b";.
    v.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + v + QStringLiteral("\";");
}

bool SpreadsheetExport::writeCsv(const TemplateData& data, const QString& path, QString* error)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves any existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QString out;
    for (int c = 0; c < data.columnCount(); ++c)
        out += csvField(data.columnName(c));
    out += QStringLiteral("\r\n");
    // A negative current row is treated as row 0.
    for (int r = qMax(0, data.currentRow()); r < data.rowCount(); ++r) {
        for (int c = 0; c < data.columnCount(); ++c)
            out += csvField(cellText(data.rows().value(r, c)));
        out += QStringLiteral("\r\n");
    }
    // A byte-order mark lets spreadsheet programs read the Turkish letters.
    file.write("\xEF\xBB\xBF");
    file.write(out.toUtf8());
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool SpreadsheetExport::writeXlsx(const TemplateData& data, const QString& path,
                                  const Titles& titles, QString* error)
{
    // encodeName gives the path in the local file system's byte encoding, which is what
    // workbook_new expects.
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* book = workbook_new(file.constData());
    if (!book) {
        if (error)
            *error = QStringLiteral("Dosya oluşturulamadı: ") + path;
        return false;
    }
    QString sheet = sheetName(titles.reportName).trimmed();
    if (sheet.isEmpty())
        sheet = QStringLiteral("Norvane");
    lxw_worksheet* ws = workbook_add_worksheet(book, utf8(sheet).constData());
    // If libxlsxwriter rejects the sheet name, a fixed name is tried once.
    if (!ws)
        ws = workbook_add_worksheet(book, "Norvane");

    lxw_format* small = workbook_add_format(book);
    format_set_font_size(small, 8);
    lxw_format* smallRight = workbook_add_format(book);
    format_set_font_size(smallRight, 8);
    format_set_align(smallRight, LXW_ALIGN_RIGHT);
    lxw_format* title = workbook_add_format(book);
    format_set_font_size(title, 14);
    format_set_bold(title);
    format_set_font_color(title, titles.backgroundColours ? LXW_COLOR_NAVY : LXW_COLOR_BLACK);
    format_set_align(title, LXW_ALIGN_CENTER);
    format_set_align(title, LXW_ALIGN_VERTICAL_CENTER);
    lxw_format* head = workbook_add_format(book);
    format_set_bold(head);
    format_set_bottom(head, LXW_BORDER_THIN);
    // The bright colour is given as a 0xRRGGBB value.
    format_set_bg_color(head, titles.backgroundColours ? 0xDDEBF7 : LXW_COLOR_WHITE);

    // At least one column is assumed, so the date and time cells land in column 1 even when the
    // data has no columns.
    const int columns = qMax(1, data.columnCount());
    const lxw_col_t after = lxw_col_t(columns); // the column after the last exported one
    worksheet_write_string(ws, 0, 0, "Norvane", small);
    worksheet_write_string(ws, 1, 0, utf8(titles.companyTitle).constData(), small);
    worksheet_write_string(
        ws, 0, after,
        utf8(titles.printedAt.date().toString(QStringLiteral("dd.MM.yyyy"))).constData(),
        smallRight);
    worksheet_write_string(
        ws, 1, after,
        utf8(titles.printedAt.time().toString(QStringLiteral("HH:mm:ss"))).constData(), smallRight);
    const QByteArray name = utf8(titles.reportName.trimmed());
    // A merged range needs two or more columns; a single column gets a plain cell.
    if (columns > 1)
        worksheet_merge_range(ws, 2, 0, 2, lxw_col_t(columns - 1), name.constData(), title);
    else
        worksheet_write_string(ws, 2, 0, name.constData(), title);

    for (int c = 0; c < data.columnCount(); ++c)
        worksheet_write_string(ws, 3, lxw_col_t(c), utf8(data.columnName(c)).constData(), head);
    lxw_row_t row = 4;
    for (int r = qMax(0, data.currentRow()); r < data.rowCount(); ++r, ++row) {
        for (int c = 0; c < data.columnCount(); ++c) {
            const QVariant v = data.rows().value(r, c);
            if (isNumber(v))
                worksheet_write_number(ws, row, lxw_col_t(c), v.toDouble(), nullptr);
            else if (!v.isNull() && v.isValid())
                worksheet_write_string(ws, row, lxw_col_t(c), utf8(cellText(v)).constData(),
                                       nullptr);
        }
    }
    // Closing writes the file and frees the workbook and every format created from it; its error
    // code becomes the message.
    const lxw_error rc = workbook_close(book);
    if (rc != LXW_NO_ERROR) {
        if (error)
            *error = QString::fromUtf8(lxw_strerror(rc));
        return false;
    }
    return true;
}

} // namespace kavro
