// The demo outlet's check, kitchen ticket and invoice templates fill to a
// 40-column receipt with every field known, amounts in the Turkish format,
// half portions as halves and the total in words.
#include "printing/fixedtemplateenvironment.h"
#include "printing/printercodes.h"
#include "printing/templateengine.h"

#include <QTest>

using namespace kavro;

namespace {

// Master record carrying every field the demo templates name, so none of them prints UNDEFINED;
// FYAZIYLA is given ready in words and printed as it stands, padded to 40 on the check's last
// expected line.
TemplateData check()
{
    TemplateData data = TemplateData::record({
        {QStringLiteral("DEPADI"), QStringLiteral("Restoran")},
        {QStringLiteral("FISCOUNTER"), 1042},
        {QStringLiteral("FISNO"), 77},
        {QStringLiteral("MASANO"), QStringLiteral("12")},
        {QStringLiteral("KISI"), 4},
        {QStringLiteral("GADI"), QStringLiteral("Deniz Ak")},
        {QStringLiteral("STOPLAM"), 2360.0},
        {QStringLiteral("INDTOPLAM"), 0.0},
        {QStringLiteral("ALTINDIRIM"), 0.0},
        {QStringLiteral("SERVISTUTAR"), 0.0},
        {QStringLiteral("TOPLAM"), 2360.5},
        {QStringLiteral("USDTOPLAM"), 70.12},
        {QStringLiteral("EUROTOPLAM"), 64.3},
        {QStringLiteral("MODANO"), QStringLiteral("204")},
        {QStringLiteral("MODAADI"), QStringLiteral("Yılmaz")},
        {QStringLiteral("MUSTERIADI"), QStringLiteral("Ayşe Yılmaz")},
        {QStringLiteral("MATRAH"), 2185.65},
        {QStringLiteral("KDV"), 174.85},
        {QStringLiteral("FUNVANI"), QStringLiteral("Ege Gıda Ltd. Şti.")},
        {QStringLiteral("FADRESI1"), QStringLiteral("Atatürk Cad. 5")},
        {QStringLiteral("FADRESI2"), QStringLiteral("Kuşadası")},
        {QStringLiteral("FVD"), QStringLiteral("Kuşadası")},
        {QStringLiteral("FVDNO"), QStringLiteral("1234567890")},
        {QStringLiteral("FYAZIYLA"), QStringLiteral("İkiBinÜçYüzAltmışTL-ElliKR")},
    });
    // Marking STOPLAM and TOPLAM as money columns gives them two decimals, so TOPLAM 2360.5 prints
    // as 2.360,50; the plain tests show a double outside the money columns losing its decimals in
    // a right-aligned field.
    data.setMoneyColumns({QStringLiteral("STOPLAM"), QStringLiteral("TOPLAM")});
    return data;
}

// Detail rows: the 1.5 checks that a half portion prints as 1,5, and only the soup has an
// ACIKLAMA, which the kitchen ticket prints on a line of its own under the item.
TemplateData lines()
{
    TemplateData data(
        SqlResult({QStringLiteral("URUNADI"), QStringLiteral("ADET"), QStringLiteral("TUTAR"),
                   QStringLiteral("ACIKLAMA")},
                  {{QStringLiteral("Mercimek Çorbası"), 2.0, 180.0, QStringLiteral("az tuzlu")},
                   {QStringLiteral("Adana Kebap"), 1.5, 2000.5, QString()},
                   {QStringLiteral("Ayran"), 2.0, 180.0, QString()}}));
    // With TUTAR a money column, 180.0 prints as 180,00 and 2000.5 as 2.000,50 on the check lines.
    data.setMoneyColumns({QStringLiteral("TUTAR")});
    return data;
}

} // namespace

class TestTemplateDemo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fillsTheReceipt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("expected");
        // Each expected string is a whole printed line with its padding, compared exactly; this
        // name is in lower case while the other test uses ADISYON.RPF, and both must fill.
        QTest::newRow("check") << "adisyon.rpf"
                               << QStringList{
                                      QStringLiteral("Adisyon:          1042 Fiş No:        77"),
                                      QStringLiteral(" Mercimek Çorbası      2,0       180,00 "),
                                      QStringLiteral(" Adana Kebap           1,5     2.000,50 "),
                                      QStringLiteral("TOPLAM TL               :       2.360,50"),
                                      QStringLiteral("Yalnız İkiBinÜçYüzAltmışTL-ElliKR       ")};
        // The last line is 5,5, the three ADET values 2 + 1.5 + 2, right-aligned in nine columns
        // and followed by 30 blanks.
        QTest::newRow("kitchen ticket")
            << "SIPARIS.RPF"
            << QStringList{QStringLiteral("      2,0 Mercimek Çorbası             "),
                           QStringLiteral("         az tuzlu                       "),
                           QStringLiteral("      1,5 Adana Kebap                  "),
                           QStringLiteral("      5,5") + QString(30, QLatin1Char(' '))};
        QTest::newRow("invoice") << "TPFatura.RPF"
                                 << QStringList{
                                        QStringLiteral("KDV Matrahı             :       2.185,65"),
                                        QStringLiteral("GENEL TOPLAM TL         :       2.360,50")};
    }
    void fillsTheReceipt()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, expected);
        FixedTemplateEnvironment env;
        // KAVRO_SOURCE_DIR comes from the build as a string literal, so the templates are read
        // from the source tree's demo/Tsr folder.
        env.folder = QStringLiteral(KAVRO_SOURCE_DIR "/demo/Tsr");
        TemplateEngine engine(env);
        const TextDocument doc = engine.fill(name, check(), lines());
        QVERIFY2(doc.ok(), qPrintable(doc.error));
        // The environment keeps what it was given during the fill; both lists must stay empty for
        // the demo templates.
        QVERIFY(env.errors.isEmpty());
        QVERIFY(env.questions.isEmpty());
        // Printer markers are stripped first so only printable characters count toward the 40
        // columns.
        const QStringList printed = PrinterCodes::stripped(doc.lines);
        for (const QString& line : printed) {
            QVERIFY2(line.size() <= 40, qPrintable(line));
            // UNDEFINED is what an unknown column prints, so its absence shows every field the
            // templates use is present in check() or lines().
            QVERIFY2(!line.contains(QLatin1String("UNDEFINED")), qPrintable(line));
        }
        for (const QString& line : expected)
            QVERIFY2(printed.contains(line),
                     qPrintable(QStringLiteral("\"%1\" missing from:\n%2")
                                    .arg(line, printed.join(QLatin1Char('\n')))));
        // Printer reset first, paper cut last.
        QCOMPARE(doc.lines.first().left(2),
                 QString(PrinterCodes::marker(27)) + PrinterCodes::marker(64));
        QVERIFY(doc.lines.last().startsWith(QString(PrinterCodes::marker(29)) +
                                            PrinterCodes::marker(86) + PrinterCodes::marker(1)));
    }

    // Every money field of the check and the invoice holds a seven-digit
    // amount whole.
    void moneyFieldsFitSevenDigits_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("amounts");
        // The line, the block's total, and the totals below it.
        QTest::newRow("check") << "ADISYON.RPF" << 9;
        QTest::newRow("invoice") << "TPFatura.RPF" << 5;
    }
    void moneyFieldsFitSevenDigits()
    {
        QFETCH(QString, name);
        QFETCH(int, amounts);
        // 1234567.89 prints as 1.234.567,89, twelve characters; a field too narrow for it would
        // cut it and drop that field from the count.
        const double big = 1234567.89;
        QList<QPair<QString, QVariant>> fields;
        // All nine totals carry the same amount, so every place one of them appears adds to the
        // count.
        for (const char* column : {"STOPLAM", "INDTOPLAM", "ALTINDIRIM", "SERVISTUTAR", "TOPLAM",
                                   "USDTOPLAM", "EUROTOPLAM", "MATRAH", "KDV"})
            fields.append({QString::fromLatin1(column), big});
        TemplateData master = TemplateData::record(fields);
        master.setMoneyColumns({QStringLiteral("TOPLAM")});
        TemplateData detail(
            SqlResult({QStringLiteral("URUNADI"), QStringLiteral("ADET"), QStringLiteral("TUTAR")},
                      {{QStringLiteral("Kuzu Tandır Ziyafet Menüsü"), 1.0, big}}));
        FixedTemplateEnvironment env;
        env.folder = QStringLiteral(KAVRO_SOURCE_DIR "/demo/Tsr");
        TemplateEngine engine(env);
        const TextDocument doc = engine.fill(name, master, detail);
        QVERIFY2(doc.ok(), qPrintable(doc.error));
        const QString text = PrinterCodes::stripped(doc.lines).join(QLatin1Char('\n'));
        // The count must match exactly: a missing or cut field lowers it, and the amount showing
        // up in more places than expected raises it.
        QVERIFY2(text.count(QStringLiteral("1.234.567,89")) == amounts, qPrintable(text));
    }
};

// Runs the test slots with a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TestTemplateDemo)
#include "tst_templatedemo.moc"
