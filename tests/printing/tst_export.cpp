// Spreadsheet and CSV exports: quoting, names, column letters, and a real
// .xlsx that opens as a zip with its sheet and values.
#include "data/sqlresult.h"
#include "printing/spreadsheetexport.h"
#include "printing/templatedata.h"
#include "support/zipentries.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kavro;

namespace {

// Three rows cover the awkward cases: embedded double quotes, a semicolon (the CSV separator)
// inside a value, and a row whose last two values are null.
TemplateData sample()
{
    return TemplateData(
        SqlResult({QStringLiteral("ADI"), QStringLiteral("NOTU"), QStringLiteral("TUTAR")},
                  {{QStringLiteral("Şiş Kebap"), QStringLiteral("az \"acılı\""), 320.5},
                   {QStringLiteral("Ayran"), QStringLiteral("a;b"), 40},
                   {QStringLiteral("Su"), QVariant(), QVariant()}}));
}

} // namespace

class TestExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesAndLetters()
    {
        QCOMPARE(SpreadsheetExport::sheetName(
                     QStringLiteral("Satış/Rapor: \"Ocak\" (2026)*?[x]'a,b\\c")),
                 QStringLiteral("SatışRapor Ocak 2026xabc"));
        // A 40-character name comes back cut to 30 characters.
        QCOMPARE(SpreadsheetExport::sheetName(QString(40, QLatin1Char('x'))).size(), 30);
        // The extension is replaced by .csv and the base name is upper-cased, so "Satis.rpr" gives
        // "SATIS.csv".
        QCOMPARE(SpreadsheetExport::csvFileName(QStringLiteral("Satis.rpr")),
                 QStringLiteral("SATIS.csv"));
        QCOMPARE(SpreadsheetExport::csvFileName(QStringLiteral("Liste.xls")),
                 QStringLiteral("LISTE.csv"));
        // Columns count from 1 and clamp at both ends: anything below 1 gives A, and 703 stays at
        // ZZ. For two letters, 53 = 2×26 + 1 gives B then A.
        const QList<QPair<int, QString>> letters{{-3, "A"},  {0, "A"},    {1, "A"},
                                                 {26, "Z"},  {27, "AA"},  {52, "AZ"},
                                                 {53, "BA"}, {702, "ZZ"}, {703, "ZZ"}};
        for (const auto& [column, letter] : letters)
            QCOMPARE(SpreadsheetExport::columnLetter(column), letter);
    }

    void csvDoublesQuotes()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.csv"));
        QString error;
        QVERIFY(SpreadsheetExport::writeCsv(sample(), path, &error));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The file begins with the UTF-8 byte order mark, so the text compare skips its three
        // bytes.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // Every field is quoted, including header and empty ones. Each field is followed by a
        // semicolon, even the last one, and lines end in CRLF. Embedded quotes are doubled, and
        // numbers use a dot decimal (320.5).
        QCOMPARE(QString::fromUtf8(bytes.mid(3)),
                 QStringLiteral("\"ADI\";\"NOTU\";\"TUTAR\";\r\n"
                                "\"Şiş Kebap\";\"az \"\"acılı\"\"\";\"320.5\";\r\n"
                                "\"Ayran\";\"a;b\";\"40\";\r\n"
                                "\"Su\";\"\";\"\";\r\n"));

        // From the current record on.
        TemplateData fromSecond = sample();
        // Row 2 counts from zero, so only the third sample row, Su, follows the header.
        fromSecond.setCurrentRow(2);
        // The file is closed so that the second open reads the rewritten content rather than the
        // old handle's position.
        f.close();
        QVERIFY(SpreadsheetExport::writeCsv(fromSecond, path, &error));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll().mid(3)),
                 QStringLiteral("\"ADI\";\"NOTU\";\"TUTAR\";\r\n\"Su\";\"\";\"\";\r\n"));
    }

    void xlsxIsAWorkbookWithTheSheet()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.xlsx"));
        SpreadsheetExport::Titles titles;
        // The title has surrounding spaces and a colon. The workbook's sheet name below is trimmed
        // and has the colon removed, while the shared strings keep "Günlük Satış: Ocak".
        titles.reportName = QStringLiteral(" Günlük Satış: Ocak ");
        titles.printedAt = QDateTime(QDate(2026, 12, 14), QTime(9, 30, 0));
        QString error;
        // On failure, the message from writeXlsx is printed with the test failure.
        QVERIFY2(SpreadsheetExport::writeXlsx(sample(), path, titles, &error), qPrintable(error));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray zip = f.readAll();
        // The .xlsx starts with the zip local-file-header signature before its entries are
        // unpacked.
        QVERIFY(zip.startsWith("PK\x03\x04"));
        const auto files = test::zipEntries(zip);
        QVERIFY(files.contains(QStringLiteral("xl/worksheets/sheet1.xml")));
        const QString workbook = QString::fromUtf8(files.value(QStringLiteral("xl/workbook.xml")));
        QVERIFY2(workbook.contains(QStringLiteral("name=\"Günlük Satış Ocak\"")),
                 qPrintable(workbook));
        const QString strings =
            QString::fromUtf8(files.value(QStringLiteral("xl/sharedStrings.xml")));
        // Each string may be stored raw or XML-escaped (the quotes in az "acılı"), so either form
        // passes. The printed date and time appear as 14.12.2026 and 09:30:00.
        for (const QString& s :
             {QStringLiteral("Norvane"), QStringLiteral("Günlük Satış: Ocak"),
              QStringLiteral("Şiş Kebap"), QStringLiteral("az \"acılı\""),
              QStringLiteral("14.12.2026"), QStringLiteral("09:30:00"), QStringLiteral("TUTAR")})
            QVERIFY2(strings.contains(s.toHtmlEscaped()) || strings.contains(s), qPrintable(s));
        const QString sheet =
            QString::fromUtf8(files.value(QStringLiteral("xl/worksheets/sheet1.xml")));
        // The title row 3 is merged across the three data columns A to C.
        QVERIFY(sheet.contains(QStringLiteral("<mergeCell ref=\"A3:C3\"/>")));
        // Numbers are written as cell values, not as shared strings.
        QVERIFY(sheet.contains(QStringLiteral("<v>320.5</v>")));
    }
};

QTEST_GUILESS_MAIN(TestExport)
#include "tst_export.moc"
