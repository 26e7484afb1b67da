// The column formats of the text reports, written the Turkish way.
#include "printing/reportformat.h"

#include <QTest>

using namespace kavro;

class TestReportFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numbers_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        // N groups thousands with dots and writes a decimal comma, then right-aligns in the width:
        // 1.234.567,50 is twelve characters, so one space fills the thirteen columns.
        QTest::newRow("grouped") << "%13.2N"
                                 << "1234567.5"
                                 << " 1.234.567,50";
        // -2.345 to two places gives -2,35, so a half rounds away from zero, not towards the even
        // digit.
        QTest::newRow("rounds half away") << "%13.2N"
                                          << "-2.345"
                                          << "        -2,35";
        // -0.001 rounds to zero and is written without a minus sign.
        QTest::newRow("no minus zero") << "%13.2N"
                                       << "-0.001"
                                       << "         0,00";
        // A result longer than its width is kept whole, not cut: ten characters come out of a
        // five-column field.
        QTest::newRow("wider than column") << "%5.2N"
                                           << "123456"
                                           << "123.456,00";
        // F with precision 0 rounds 40.7 up to 41 and writes no comma.
        QTest::newRow("whole share") << "%5.0F"
                                     << "40.7"
                                     << "   41";
        // The doubled percent after the field comes out as one literal percent sign.
        QTest::newRow("share with sign") << "%5.0F%%"
                                         << "100"
                                         << "  100%";
        // F does not group thousands: 1234,500 keeps no dot even though the value passes a
        // thousand.
        QTest::newRow("fixed not grouped") << "%9.3F"
                                           << "1234.5"
                                           << " 1234,500";
        QTest::newRow("negative quantity") << "%5.1F"
                                           << "-1"
                                           << " -1,0";
        QTest::newRow("no decimals") << "%13.0N"
                                     << "1500.4"
                                     << "        1.500";
        // G writes a whole value with no decimals and 1234.5 with just the one decimal it needs,
        // here filling all six columns.
        QTest::newRow("general whole") << "%6G"
                                       << "6"
                                       << "     6";
        QTest::newRow("general fraction") << "%6G"
                                          << "1234.5"
                                          << "1234,5";
        // A minus before the width pads on the right instead, and the text after the field is
        // copied as written.
        QTest::newRow("left") << "%-8.1F|"
                              << "2"
                              << "2,0     |";
    }
    void numbers()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        // The parse result is dereferenced without a check, so every value in the table must be a
        // number Decimal::parse accepts.
        QCOMPARE(ReportFormat::number(pattern, *Decimal::parse(value)), expected);
    }

    void texts_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("left padded") << "%-15S"
                                     << "Visa"
                                     << "Visa           ";
        // Without a precision S never cuts: KASA1 runs past its four columns.
        QTest::newRow("not cut without precision") << "%-4S"
                                                   << "KASA1"
                                                   << "KASA1";
        QTest::newRow("cut to precision") << "%-4.4S"
                                          << "PERSONEL"
                                          << "PERS";
        // No minus means right alignment, but the text is first cut to the precision of 15, so it
        // fills the field exactly.
        QTest::newRow("right and cut") << "%15.15S"
                                       << "PERSONEL TOPLAMI :"
                                       << "PERSONEL TOPLAM";
        // The width counts characters, so İ and ç take one column each and İçki gets two spaces of
        // padding.
        QTest::newRow("turkish letters count once") << "%-6S"
                                                    << "İçki"
                                                    << "İçki  ";
        // Text outside the field is copied around the right-aligned value.
        QTest::newRow("text around") << "[%3S]"
                                     << "a"
                                     << "[  a]";
    }
    void texts()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(ReportFormat::text(pattern, value), expected);
    }
};

QTEST_GUILESS_MAIN(TestReportFormat)
#include "tst_reportformat.moc"
