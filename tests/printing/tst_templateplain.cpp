// Plain template lines: fields filled from the master record, aligned into
// their width, numbers in the Turkish format, printer codes turned into
// bytes, amounts in words.
#include "data/codepage.h"
#include "printing/amountinwords.h"
#include "printing/fixedtemplateenvironment.h"
#include "printing/printercodes.h"
#include "printing/templateengine.h"
#include "printing/templateformat.h"

#include <QTest>

using namespace kavro;

namespace {

// Builds a string of printer markers, one per byte value, to compare against filled lines.
QString mk(std::initializer_list<int> bytes)
{
    QString s;
    for (int b : bytes)
        s += PrinterCodes::marker(uchar(b));
    return s;
}

// Values of each kind the fields handle: text, double, int, date, date-time, a null double in BOS,
// the money column ODENEN, brackets in NOTU, and control bytes, a marker and a newline in KOTU.
TemplateData master()
{
    TemplateData data = TemplateData::record({
        {QStringLiteral("ADI"), QStringLiteral("Kebap")},
        {QStringLiteral("TUTAR"), 1234.5},
        {QStringLiteral("MIKTAR"), 2.5},
        {QStringLiteral("ADET"), 2},
        {QStringLiteral("TOPLAM"), 125.5},
        {QStringLiteral("NOTU"), QStringLiteral("a[b]c")},
        {QStringLiteral("TARIH"), QDate(2026, 12, 1)},
        {QStringLiteral("GSAAT"), QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7))},
        {QStringLiteral("BOS"), QVariant(QMetaType(QMetaType::Double))},
        {QStringLiteral("ODENEN"), 10.0},
        {QStringLiteral("KOTU"),
         QStringLiteral("A\x1b@") + PrinterCodes::marker(27) + QStringLiteral("\nZ")},
    });
    data.setMoneyColumns({QStringLiteral("ODENEN")});
    return data;
}

} // namespace

class TestTemplatePlain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The environment fixes the date at 14.12.2026, the time at 12:30:45 and the user at AHMET, as
    // the rows show; each field is as wide as its brackets, so the filled line keeps the
    // template's length.
    void fields_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("programme date") << "Tarih: [BUGUN   ]|"
                                        << "Tarih: 14.12.2026|";
        // [>BUSAAT ] is ten wide; the eight-character time is right-aligned after two blanks.
        QTest::newRow("time right") << "[>BUSAAT ]|"
                                    << "  12:30:45|";
        QTest::newRow("a week ahead") << "[BUGUN+7 ]|"
                                      << "21.12.2026|";
        QTest::newRow("calendar date") << "[GTARIH    ]|"
                                       << "14.12.2026  |";
        QTest::newRow("user") << "[PYETKILI]|"
                              << "AHMET     |";
        QTest::newRow("reserved blank") << "[FILITRE ]|"
                                        << "          |";
        // Lower case names still match; the company title is blank because this environment leaves
        // it empty.
        QTest::newRow("company title blank") << "[unvan1]|"
                                             << "        |";
        QTest::newRow("report title") << "[norvane  ]|"
                                      << "NORVANE    |";
        // Twelve wide with five letters: four blanks before Kebap and three after.
        QTest::newRow("centred") << "[:ADI      ]|"
                                 << "    Kebap   |";
        QTest::newRow("left") << "[ADI  ]|"
                              << "Kebap  |";
        QTest::newRow("blanks in the name") << "[A D I  ]|"
                                            << "Kebap    |";
        QTest::newRow("exact width") << "[ADI]|"
                                     << "Kebap|";
        // .0 takes column 0 of the master, ADI, and the four-wide field cuts Kebap to Keba.
        QTest::newRow("cut to width") << "[.0]|"
                                      << "Keba|";
        // $ gives two decimals with thousands dots: 1234.5 becomes 1.234,50, right-aligned in
        // twelve.
        QTest::newRow("money") << "[$TUTAR    ]|"
                               << "    1.234,50|";
        QTest::newRow("three decimals") << "[~3MIKTAR ]|"
                                        << "      2,500|";
        // A letter after ~ is dropped and the amount still gets two decimals.
        QTest::newRow("tilde eats a letter") << "[~XTUTAR ]|"
                                             << "  1.234,50|";
        // Without a decimals setting a double is rounded to whole: 1234.5 becomes 1.235, half away
        // from zero.
        QTest::newRow("float without decimals") << "[>TUTAR ]|"
                                                << "    1.235|";
        // ODENEN is a money column, so 10.0 keeps two decimals in the same kind of field.
        QTest::newRow("money column") << "[>ODENEN ]|"
                                      << "     10,00|";
        // *M multiplies by a million: 1234.5 becomes 1234500000, printed with no decimals as
        // 1.234.500.000.
        QTest::newRow("millions") << "[~0TUTAR*M    ]|"
                                  << "  1.234.500.000|";
        // /M divides by a million: 0.0012345 to four decimals is 0,0012; the blank before TUTAR is
        // ignored.
        QTest::newRow("per million") << "[~4/M TUTAR]|"
                                     << "      0,0012|";
        // The int 2 prints as 2, right-aligned in seven.
        QTest::newRow("integer is text") << "[>ADET]|"
                                         << "      2|";
        QTest::newRow("column number") << "[.0   ]|"
                                       << "Kebap  |";
        QTest::newRow("column number out of range") << "[.99      ]|"
                                                    << "UNDEFINED  |";
        // An unknown column prints UNDEFINED, cut to the field's width when narrower, as the next
        // row shows with UNDEFINE.
        QTest::newRow("unknown column") << "[NOSUCH  ]|"
                                        << "UNDEFINED |";
        QTest::newRow("unknown cut") << "[NOSUCH]|"
                                     << "UNDEFINE|";
        QTest::newRow("colon and letter dropped") << "[ADI:X  ]|"
                                                  << "Kebap    |";
        // The brackets inside the NOTU value become blanks, and the following field on the line
        // still fills.
        QTest::newRow("brackets in a value") << "[NOTU  ] [ADI  ]"
                                             << "a b c    Kebap  ";
        QTest::newRow("date column") << "[TARIH     ]|"
                                     << "01.12.2026  |";
        QTest::newRow("hour and minute") << "[GSAAT ]|"
                                         << "09:05   |";
        QTest::newRow("null number") << "[$BOS  ]|"
                                     << "        |";
        QTest::newRow("in words") << "[%TOPLAM              ]|"
                                  << "YüzYirmiBeşTL-ElliKR   |";
        // ESC, the marker and the newline each become one blank: A, blank, @, two blanks, Z, then
        // two blanks of padding.
        QTest::newRow("control bytes in a value") << "[KOTU  ]|"
                                                  << "A @  Z  |";
        // A ] before any [ and a [ never closed are left as they are.
        QTest::newRow("close before open") << "]x[ADI  ]"
                                           << "]xKebap  ";
        QTest::newRow("never closed") << "x [ADI"
                                      << "x [ADI";
        // An empty field is two wide, so UNDEFINED is cut to UN.
        QTest::newRow("empty field") << "[]|"
                                     << "UN|";
    }
    void fields()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        FixedTemplateEnvironment env;
        TemplateEngine engine(env);
        const TextDocument doc =
            engine.fillLines({line}, TemplateKind::Form, master(), TemplateData());
        QVERIFY2(doc.ok(), qPrintable(doc.error));
        QCOMPARE(doc.lines, QStringList{expected});
        // Filling never changes the line's length.
        QCOMPARE(doc.lines.first().size(), line.size());
    }

    void withoutMasterEveryColumnIsUndefined()
    {
        FixedTemplateEnvironment env;
        TemplateEngine engine(env);
        const TextDocument doc = engine.fillLines({QStringLiteral("[ADI      ] [BUGUN   ]")},
                                                  TemplateKind::Form, TemplateData(), {});
        // BUGUN does not come from the master, so it still fills when the master is empty.
        QCOMPARE(doc.lines, QStringList{QStringLiteral("UNDEFINED   14.12.2026")});
    }

    void dayOffsetThatIsNoNumberStopsTheOutput()
    {
        FixedTemplateEnvironment env;
        TemplateEngine engine(env);
        const TextDocument doc = engine.fillLines(
            {QStringLiteral("x"), QStringLiteral("[BUGUN+X ]")}, TemplateKind::Form, master(), {});
        QVERIFY(!doc.ok());
        // The fill fails as a whole: even the line x before the bad offset is not returned.
        QVERIFY(doc.lines.isEmpty());
    }

    void printerCodes_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("errors");
        // Each code is read as groups of three digits, one byte each; its markers go in front and
        // the code's own characters become as many blanks, so <027015> gives two markers and eight
        // blanks.
        QTest::newRow("condensed") << "<027015>ABC" << mk({27, 15}) + "        ABC" << 0;
        QTest::newRow("two codes")
            << "<027><029086001>|" << mk({27}) + "     " + mk({29, 86, 1}) + "           |" << 0;
        QTest::newRow("blanks inside") << "<027 064>" << mk({27, 64}) + "         " << 0;
        // A last group shorter than three digits still counts: 7 gives byte 7.
        QTest::newRow("short last group") << "<0277>" << mk({27, 7}) + "      " << 0;
        QTest::newRow("not digits") << "<02A>X"
                                    << "     X" << 1;
        // A bad group stops the reading there: groups before it keep their markers, here 27, the
        // rest of the code becomes blanks and one error is recorded.
        QTest::newRow("bad second group") << "<02701A>X" << mk({27}) + "        X" << 1;
        QTest::newRow("255 is a byte") << "<255>" << mk({255}) + "     " << 0;
        QTest::newRow("group above 255") << "<300>X"
                                         << "     X" << 1;
        QTest::newRow("byte then above 255") << "<027256015>X" << mk({27}) + "           X" << 1;
        // An empty code leaves its two characters as blanks and records no error.
        QTest::newRow("empty code") << "<>X"
                                    << "  X" << 0;
        QTest::newRow("> before <") << "a>b<027>c"
                                    << "a>b" + mk({27}) + "     c" << 0;
        QTest::newRow("only >") << "a > b"
                                << "a > b" << 0;
        QTest::newRow("< never closed") << "a < b"
                                        << "a < b" << 0;
        QTest::newRow("code then field") << "<027>[ADI  ]" << mk({27}) + "     Kebap  " << 0;
        // <[> is taken as a code that isn't digits, so the field loses its [ and ADI ] stays as
        // plain text.
        QTest::newRow("field marker closes") << "x<[>ADI ]"
                                             << "x   ADI ]" << 1;
    }
    void printerCodes()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QFETCH(int, errors);
        FixedTemplateEnvironment env;
        TemplateEngine engine(env);
        const TextDocument doc =
            engine.fillLines({line}, TemplateKind::Form, master(), TemplateData());
        QCOMPARE(doc.lines, QStringList{expected});
        QCOMPARE(env.errors.size(), errors);
        if (errors)
            QCOMPARE(env.errors.first(),
                     QStringLiteral("Yazıcı Komutları Hatalı; Formatı <027015> Şeklinde Olmalı"));
    }

    void markersBecomeBytesInThePrintersCodePage()
    {
        const QString text = mk({27, 64}) + QStringLiteral("Şiş ") + mk({0xE9});
        const QByteArray bytes = PrinterCodes::toBytes(text, CodePage::cp857());
        // Markers pass through as their own byte values, 27 and 64 as 0x1b 0x40 and 0xE9 as 0xe9,
        // while the letters go through code page 857.
        QCOMPARE(bytes, QByteArray("\x1b\x40\x9e\x69\x9f\x20\xe9", 7));
        QCOMPARE(PrinterCodes::stripped(text), QStringLiteral("Şiş "));
    }

    void numbers_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("thousands") << 1234.5 << 2 << "1.234,50";
        QTest::newRow("millions") << 1234567.0 << 0 << "1.234.567";
        // 2.675 is stored a little below 2.675 as a double, yet rounds up to 2,68, and the
        // negative mirrors it.
        QTest::newRow("half away from zero") << 2.675 << 2 << "2,68";
        QTest::newRow("negative half") << -2.675 << 2 << "-2,68";
        // -0.001 rounds to zero and prints without a minus sign.
        QTest::newRow("no negative zero") << -0.001 << 2 << "0,00";
        QTest::newRow("half to whole") << 0.5 << 0 << "1";
        // 0.1 + 0.2 is slightly above 0.3 as a double and still prints 0,30.
        QTest::newRow("sum of tenths") << 0.1 + 0.2 << 2 << "0,30";
        QTest::newRow("large") << 12345678901234.5 << 1 << "12.345.678.901.234,5";
    }
    void numbers()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(templateformat::number(value, decimals), expected);
    }

    void words_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("with kuruş") << 125.50 << "YüzYirmiBeşTL-ElliKR";
        QTest::newRow("whole") << 12.0 << "OnİkiTL-KR";
        // 0.999 rounds to 1.00, so it reads BirTL with no kuruş words; zero lira or zero kuruş
        // leave only TL and KR.
        QTest::newRow("kuruş round up") << 0.999 << "BirTL-KR";
        QTest::newRow("zero") << 0.0 << "TL-KR";
        QTest::newRow("thousand and one") << 1001.01 << "BinBirTL-BirKR";
        QTest::newRow("invoice") << 2360.0 << "İkiBinÜçYüzAltmışTL-KR";
    }
    void words()
    {
        QFETCH(double, amount);
        QFETCH(QString, expected);
        QCOMPARE(AmountInWords(amount), expected);
    }

    void numberWords_data()
    {
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("expected");
        // Bin stands alone for 1000, but a million takes Bir: BirMilyon.
        QTest::newRow("thousand") << qint64(1000) << "Bin";
        QTest::newRow("two thousand") << qint64(2000) << "İkiBin";
        QTest::newRow("million") << qint64(1000000) << "BirMilyon";
        QTest::newRow("1100") << qint64(1100) << "BinYüz";
        QTest::newRow("2015") << qint64(2015) << "İkiBinOnBeş";
        QTest::newRow("million and a thousand") << qint64(1001000) << "BirMilyonBin";
        QTest::newRow("hundreds") << qint64(999) << "DokuzYüzDoksanDokuz";
        QTest::newRow("all scales")
            << qint64(2003004005006) << "İkiTrilyonÜçMilyarDörtMilyonBeşBinAltı";
        // Zero and negative numbers give an empty string.
        QTest::newRow("zero") << qint64(0) << "";
        QTest::newRow("negative") << qint64(-5) << "";
    }
    void numberWords()
    {
        QFETCH(qint64, number);
        QFETCH(QString, expected);
        QCOMPARE(NumberInWords(number), expected);
    }
};

QTEST_GUILESS_MAIN(TestTemplatePlain)
#include "tst_templateplain.moc"
