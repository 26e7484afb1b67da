/*
 * Exports one catalogue table after checking list rights. read() selects only the catalogue's
 * columns, ordered by the natural key or by the id when there is no key. It normalises each value
 * and turns it into the form the import reads back. write() picks CSV or XLSX by the extension.
 * CSV goes through QSaveFile, so a failed write leaves an earlier file in place; XLSX goes through
 * SpreadsheetExport with the table name and form caption as titles.
 */
#include "backoffice/masterdataexport.h"

#include "backoffice/csvtable.h"
#include "backoffice/masterdataaccess.h"
#include "backoffice/mastervalue.h"
#include "data/ddsetfield.h"
#include "data/norvanedb.h"
#include "data/sqldialect.h"
#include "data/systemdatamodule.h"
#include "data/userrefusal.h"
#include "printing/spreadsheetexport.h"
#include "printing/templatedata.h"

#include <QSaveFile>

namespace kavro {

MasterDataExport::MasterDataExport(TFSDM& system, const MasterTable& table)
    : m_system(system)
    , m_table(table)
{
}

bool MasterDataExport::isCsv(const QString& path)
{
    return path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
}

bool MasterDataExport::isXlsx(const QString& path)
{
    return path.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive);
}

SqlResult MasterDataExport::read()
{
    // The rights check comes before any query, so a refused user reaches no SELECT.
    MasterDataAccess(m_system).requireList(m_table);
    const SqlDialect& d = m_system.DB().dialect();
    const QStringList names = m_table.columnNames();
    QStringList columns;
    for (const QString& c : names)
        columns << d.id(c);
    QStringList order;
    // Happy hours, which have no key, come out in HHOURID order; products come out in KODU order.
    for (const QString& c :
         m_table.naturalKey.isEmpty() ? QStringList{m_table.idColumn} : m_table.naturalKey)
        order << d.id(c);
    // Only the catalogue's columns are named: a write-only one is never read.
    const SqlResult stored =
        m_system.DB().query(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                .arg(columns.join(u','), d.id(m_table.name), order.join(u',')));
    QList<QVariantList> rows;
    rows.reserve(stored.size());
    for (const QVariantList& raw : stored.rows()) {
        QVariantList row;
        for (int c = 0; c < names.size(); ++c) {
            // columns[c] matches names[c] and the c-th selected value, because columnNames() and
            // the SELECT both follow the columns list.
            const ColumnDef& def = m_table.columns[c];
            const QVariant v = normalizedValue(raw.value(c), def.type);
            switch (def.type) {
            case ColumnType::Identity:
            case ColumnType::Integer:
            case ColumnType::SmallInt:
            case ColumnType::BigInt:
                // Integer columns become 64-bit numbers, so the spreadsheet gets numbers rather
                // than text.
                row << (v.isNull() ? QVariant() : QVariant(v.toLongLong()));
                break;
            case ColumnType::Float:
                // The plain text the import reads back to the same value.
                row << (v.isNull() ? QVariant()
                                   : QVariant(MasterValue::write(v, def, false).toDouble()));
                break;
            default:
                // Text and date columns are written as MasterValue text; the time-of-day flag lets
                // MasterValue::write keep only the time, as for HBASSAAT.
                row << MasterValue::write(v, def, m_table.isTimeOfDay(def.name));
                break;
            }
        }
        rows << row;
    }
    return SqlResult(names, rows);
}

QByteArray MasterDataExport::csvBytes(const SqlResult& rows)
{
    QString text = CsvTable::line(rows.columns());
    for (const QVariantList& row : rows.rows()) {
        QStringList cells;
        for (int c = 0; c < row.size(); ++c) {
            const QVariant& v = row[c];
            // Doubles from Float columns go through Decimal and writeNumber, so the CSV cell has
            // MasterValue's number form.
            cells << (v.metaType().id() == QMetaType::Double
                          ? MasterValue::writeNumber(Decimal::fromDouble(v.toDouble()))
                          : v.toString());
        }
        text += CsvTable::line(cells);
    }
    // A byte-order mark lets spreadsheet programs read the Turkish letters.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

int MasterDataExport::write(const QString& path, const QDateTime& now)
{
    // The extension is checked before read(), so a wrong file name costs no rights check or query.
    if (!isCsv(path) && !isXlsx(path))
        throw UserRefusal(QStringLiteral("Dosya .csv ya da .xlsx uzantılı olmalı: %1").arg(path));
    const SqlResult rows = read();
    QString error;
    if (isCsv(path)) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(csvBytes(rows)) < 0 || !file.commit())
            throw UserRefusal(
                QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(path, file.errorString()));
        // The count is of data rows; the header line is not counted.
        return rows.size();
    }
    SpreadsheetExport::Titles titles;
    titles.reportName = m_table.name;
    titles.companyTitle = m_table.formCaption;
    titles.printedAt = now;
    if (!SpreadsheetExport::writeXlsx(TemplateData(rows), path, titles, &error))
        throw UserRefusal(QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(path, error));
    return rows.size();
}

} // namespace kavro
