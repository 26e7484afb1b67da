// Cells of a master-data file: the numbers of two conventions and the ones
// that could mean either, dates and times, and CSV as spreadsheets write it.
#include "backoffice/csvtable.h"
#include "backoffice/mastervalue.h"
#include "data/codepage.h"

#include <QTest>

using namespace kavro;

// Each slot stands alone: the number reader is driven from a data table, while the cell reader and
// the CSV parser are driven with literal inputs, and no state is shared between slots.
class TestMasterValue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a cell with the decimal it must read as. Both conventions are covered: the
    // dot as a thousands mark with a comma for decimals, and a plain point for decimals.
    void numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // "?" ambiguous, "-" refused

        // A dot before a comma fixes the dot as the group mark and the comma as the decimal mark,
        // so 1.500,50 reads as 1500.5.
        QTest::newRow("turkish") << "1.500,50"
                                 << "1500.5";
        QTest::newRow("turkish groups") << "1.234.567"
                                        << "1234567";
        QTest::newRow("turkish comma") << "12,5"
                                       << "12.5";
        QTest::newRow("plain") << "1500.50"
                               << "1500.5";
        QTest::newRow("plain short") << "12.5"
                                     << "12.5";
        // Four digits after the dot cannot be a thousands group, so the point must be the decimal
        // mark, and the value is 1.125.
        QTest::newRow("plain four decimals") << "1.1250"
                                             << "1.125";
        QTest::newRow("negative") << "-3"
                                  << "-3";
        QTest::newRow("long turkish fraction") << "1,2345"
                                               << "1.2345";
        // A single mark followed by exactly three digits fits both readings, 1500 or 1.5, so the
        // reader must pick neither.
        QTest::newRow("one group or a point") << "1.500"
                                              << "?";
        QTest::newRow("one group or a comma") << "1,500"
                                              << "?";
        // A comma before a point is the other order of marks, and it is refused rather than read
        // as 1500.5.
        QTest::newRow("both marks the other way") << "1,500.50"
                                                  << "-";
        QTest::newRow("word") << "on iki"
                              << "-";
        // Two commas cannot both be decimal marks, and a single digit after a comma cannot be a
        // thousands group, so no reading is left.
        QTest::newRow("two commas") << "1,2,3"
                                    << "-";
    }
    // An ambiguous result must also be not ok, so a caller testing only ok never takes an
    // ambiguous number as read.
    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const MasterValue::Number n = MasterValue::readNumber(text);
        if (expected == u"?") {
            QVERIFY(n.ambiguous && !n.ok);
        } else if (expected == u"-") {
            QVERIFY(!n.ok && !n.ambiguous);
        } else {
            QVERIFY(n.ok);
            // The expected texts use a plain point, so Decimal::parse reads them directly. The
            // dereference relies on every expected text being parseable.
            QCOMPARE(n.value, *Decimal::parse(expected));
        }
    }

    // What the export writes is read back to the same value, also the
    // prices whose three decimals would look like a thousands group.
    void writtenNumbersReadBack()
    {
        // 1.125 and 123.456 have three decimals, the shape that would fall into the ambiguous
        // case. 0.000001 checks that a small fraction survives writing.
        for (const char* v : {"1.125", "0.5", "1500", "123.456", "-2.25", "0.000001"}) {
            const Decimal d = *Decimal::parse(QString::fromLatin1(v));
            const MasterValue::Number n = MasterValue::readNumber(MasterValue::writeNumber(d));
            // The literal is the failure message, so a failing value names itself.
            QVERIFY2(n.ok && n.value == d, v);
        }
    }

    // The third argument to read and write is true only for the time column here. With it, a bare
    // 17:30 reads onto 1899-12-30 and writes back as 17:30.
    void cells()
    {
        const ColumnDef price{QStringLiteral("SFIYAT1"), ColumnType::Float, 0, false, {}};
        const ColumnDef place{QStringLiteral("HYERI"), ColumnType::SmallInt, 0, false, {}};
        // The 5 given to the Text column is the length limit that the Ayşegül and Çay cells below
        // are checked against.
        const ColumnDef name{QStringLiteral("ADI"), ColumnType::Text, 5, false, {}};
        const ColumnDef start{QStringLiteral("HBASSAAT"), ColumnType::DateTime, 0, false, {}};
        const ColumnDef expiry{QStringLiteral("SONKULLANMA"), ColumnType::Date, 0, false, {}};

        QCOMPARE(MasterValue::read(QStringLiteral("1.500,50"), price, false).value.toDouble(),
                 1500.5);
        // The ambiguity surfaces as a refusal whose text contains "iki türlü", not as an empty
        // value.
        QVERIFY(MasterValue::read(QStringLiteral("1.500"), price, false)
                    .refusal.contains(QStringLiteral("iki türlü")));
        // An empty cell reads as a null value, not as zero.
        QVERIFY(MasterValue::read(QString(), price, false).value.isNull());
        QVERIFY(!MasterValue::read(QStringLiteral("2,5"), place, false).ok());
        // 70000 is larger than a signed 16-bit value can hold, and SmallInt refuses it, just as it
        // refuses the fraction 2,5.
        QVERIFY(!MasterValue::read(QStringLiteral("70000"), place, false).ok());
        QCOMPARE(MasterValue::read(QStringLiteral("3"), place, false).value.toLongLong(), 3);
        // A whole number has only the thousands reading of "1.500"; "1,500"
        // stays two numbers.
        const ColumnDef id{QStringLiteral("STOKID"), ColumnType::Integer, 0, false, {}};
        // The decimal reading 1.5 is not whole, so an Integer column keeps only 1500.
        QCOMPARE(MasterValue::read(QStringLiteral("1.500"), id, false).value.toLongLong(), 1500);
        QVERIFY(!MasterValue::read(QStringLiteral("1,500"), id, false).ok());
        // Ayşegül has 7 characters against a limit of 5, and the cell is refused rather than cut.
        // " Çay " passes because its padding is trimmed first.
        QVERIFY(!MasterValue::read(QStringLiteral("Ayşegül"), name, false).ok());
        QCOMPARE(MasterValue::read(QStringLiteral(" Çay "), name, false).value.toString(),
                 QStringLiteral("Çay"));

        const QVariant at = MasterValue::read(QStringLiteral("17:30"), start, true).value;
        QCOMPARE(at.toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(17, 30)));
        QCOMPARE(MasterValue::write(at, start, true), QStringLiteral("17:30"));
        // 25 is not a valid hour, so the cell is refused rather than rolled over into the next
        // day.
        QVERIFY(!MasterValue::read(QStringLiteral("25:00"), start, true).ok());
        // Both ISO order and the dotted day.month.year form land on the same date.
        for (const char* d : {"2026-03-01", "01.03.2026"})
            QCOMPARE(MasterValue::read(QString::fromLatin1(d), expiry, false).value.toDate(),
                     QDate(2026, 3, 1));
    }

    void csvRecords()
    {
        // A Turkish spreadsheet: ";" between fields, a quoted field holding
        // the separator, a doubled quote and a line break.
        const QByteArray bytes = "KODU;ADI;SFIYAT1\r\n"
                                 "1001;\"Çay; demlik\";12,50\r\n"
                                 "\r\n"
                                 "1002;\"Uzun \"\"özel\"\"\nçorba\";1.500,00\r\n"
                                 "1003;Su;\r\n"
                                 "1004;Pizza 30\" büyük;5\r\n";
        // Six physical lines yield five records. The blank line is dropped, and the 1002 record
        // spans two lines.
        const CsvTable t = CsvTable::parse(bytes);
        QCOMPARE(t.separator, QLatin1Char(';'));
        QCOMPARE(t.encoding, TextEncoding::Utf8);
        QCOMPARE(t.records.size(), 5);
        // The CSV layer keeps 12,50 as text. Reading it as a number is MasterValue's job.
        QCOMPARE(t.records[1].cells, (QStringList{"1001", QStringLiteral("Çay; demlik"), "12,50"}));
        QCOMPARE(t.records[2].line, 4);
        QCOMPARE(t.records[2].cells[1], QStringLiteral("Uzun \"özel\"\nçorba"));
        QCOMPARE(t.records[3].line, 6); // after the line break inside the quotes
        // A trailing separator gives an empty last cell, not a shorter record.
        QCOMPARE(t.records[3].cells, (QStringList{"1003", "Su", ""}));
        // A quote in the middle of an unquoted field is kept as a literal character.
        QCOMPARE(t.records[4].cells[1], QStringLiteral("Pizza 30\" büyük"));

        QCOMPARE(CsvTable::parse("A,B\n\"open,1\n").unterminatedQuoteLine, 2);

        // Bytes that are not UTF-8 are Windows-1254.
        const CsvTable legacy =
            CsvTable::parse(CodePage::windows1254().encode(QStringLiteral("ADI\nŞiş Köfte\n")));
        QCOMPARE(legacy.encoding, TextEncoding::Windows1254);
        QCOMPARE(legacy.records[1].cells.first(), QStringLiteral("Şiş Köfte"));

        // What is written is read back field for field.
        const QStringList fields{QStringLiteral("a,b"), QStringLiteral("x\"y"),
                                 QStringLiteral(" z"), QStringLiteral("plain"), QString()};
        // The fields cover an embedded comma, an embedded quote, a leading space and an empty
        // field. line must quote whatever parse would otherwise split or trim.
        const CsvTable back = CsvTable::parse(CsvTable::line(fields).toUtf8());
        QCOMPARE(back.records.first().cells, fields);
    }
};

// The moc include below is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestMasterValue)
#include "tst_mastervalue.moc"
