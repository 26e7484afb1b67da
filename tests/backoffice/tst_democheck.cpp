// The demo outlet's check on its receipt printer: the final check after an
// interim check lists every line, and the check layout shows the check
// discount, the display-currency totals and seven-digit amounts whole.
#include "bill/checkdocumentdata.h"
#include "printing/layoutdocument.h"
#include "printing/layoutrenderer.h"
#include "terminal/sessionfixture.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

// Renders a layout file with the check row in the first dataset slot and its lines in the second,
// returning the laid-out pages.
PageModel renderCheck(const QString& layoutPath, const SqlResult& check, const SqlResult& lines)
{
    LayoutInput in;
    in.datasets << LayoutDataSet{{LayoutDataSet::slotName(1)}, check}
                << LayoutDataSet{{LayoutDataSet::slotName(2)}, lines};
    return LayoutRenderer::render(LayoutDocument::load(layoutPath), in);
}

// Width in millimetres the text of an item takes on one line.
double textWidth(const PageItem& item)
{
    // 600 dots per inch expressed per millimetre, about 23.6, so a width in device pixels divided
    // by it gives millimetres.
    static constexpr double kDotsPerMm = 600 / 25.4;
    QImage device(1, 1, QImage::Format_RGB32);
    // QImage takes dots per metre, so the figure is multiplied by 1000 (about 23622); measuring on
    // this device gives widths at printer resolution, not screen resolution.
    device.setDotsPerMeterX(int(kDotsPerMm * 1000));
    device.setDotsPerMeterY(int(kDotsPerMm * 1000));
    return QFontMetricsF(item.font(), &device).horizontalAdvance(item.text) / kDotsPerMm;
}

} // namespace

class TestDemoCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void finalCheckAfterAnInterimCheckListsEveryLine()
    {
        SessionFixture f;
        // Logs in with code 03, opens table 107 with two products, prints an interim check,
        // reopens the table, adds a third product, answers the prompt and finishes.
        const SessionRun r =
            f.run(f.login(QStringLiteral("03")) +
                  QStringLiteral("table 107\nproduct 1001 2\nproduct 1002\n"
                                 "interim\ntable 107\nproduct 1003\nanswer ok\nfinish\n"));
        QCOMPARE(r.status, 0);
        QStringList checks;
        // Only prints to the KASA printer count, and document names are upper-cased so the case of
        // the file name does not matter.
        for (const QJsonObject& e : r.all(QStringLiteral("print"))) {
            if (e.value(QStringLiteral("printer")).toString() == QLatin1String("KASA"))
                checks << e.value(QStringLiteral("document")).toString().toUpper();
        }
        // Both prints go through the layout, which knows no blank lines.
        QCOMPARE(checks,
                 (QStringList{QStringLiteral("ADISYON.FR3"), QStringLiteral("ADISYON.FR3")}));

        // The highest FISCOUNTER is taken as the finished check.
        const qint64 fis =
            f.db().scalar(QStringLiteral("SELECT MAX(FISCOUNTER) FROM ADISYON")).toLongLong();
        const SqlResult check =
            f.db().query(QStringLiteral("SELECT * FROM ADISYON WHERE FISCOUNTER=?"), {fis});
        QVERIFY(check.size() == 1);
        const SqlResult products = f.db().query(QStringLiteral(
            "SELECT ADI FROM STOK WHERE KODU IN ('1001','1002','1003') ORDER BY KODU"));
        // The layout is rendered again here from the stored check and its lines, apart from the
        // print events above.
        const PageModel pages = renderCheck(f.system.home() + QStringLiteral("/Tsr/Adisyon.FR3"),
                                            check, CheckDocumentData::lines(f.db(), fis).rows());
        // Every product name must be among the rendered Urun texts; on failure the message lists
        // them all, joined by '|'.
        for (int i = 0; i < products.size(); ++i)
            QVERIFY2(
                pages.textsOf(QStringLiteral("Urun")).contains(products.value(i, 0).toString()),
                qPrintable(pages.textsOf(QStringLiteral("Urun")).join(u'|')));
    }

    void checkLayoutHoldsEveryTotalWhole()
    {
        // Seven digits before the decimal point; with Turkish grouping the value must print as
        // 1.234.567,89.
        const double big = 1234567.89;
        QStringList columns;
        QVariantList values;
        // Every total column gets the same value, so each money item below expects the same text.
        for (const char* column : {"STOPLAM", "INDTOPLAM", "ALTINDIRIM", "SERVISTUTAR", "TOPLAM",
                                   "USDTOPLAM", "EUROTOPLAM"}) {
            columns << QString::fromLatin1(column);
            values << big;
        }
        const SqlResult check(columns, {values});
        const SqlResult lines(
            {QStringLiteral("URUNADI"), QStringLiteral("ADET"), QStringLiteral("TUTAR")},
            {{QStringLiteral("Kuzu Tandır"), 1.0, big}});
        const PageModel pages =
            renderCheck(QStringLiteral(KAVRO_SOURCE_DIR "/demo/Tsr/Adisyon.FR3"), check, lines);
        const QStringList money{QStringLiteral("Tutar"),     QStringLiteral("AraToplam"),
                                QStringLiteral("Indirim"),   QStringLiteral("AdisyonIndirimi"),
                                QStringLiteral("Servis"),    QStringLiteral("Toplam"),
                                QStringLiteral("ToplamUSD"), QStringLiteral("ToplamEURO")};
        int seen = 0;
        for (const Page& page : pages.pages) {
            for (const PageItem& item : page.items) {
                if (!money.contains(item.name))
                    continue;
                ++seen;
                QCOMPARE(item.text, QStringLiteral("1.234.567,89"));
                // The measured text must fit its item's box, so no digit is cut off.
                QVERIFY2(textWidth(item) <= item.rect.width(), qPrintable(item.name));
            }
        }
        // Items missing from the layout would pass the loop unseen; the count catches them.
        QCOMPARE(seen, money.size());
    }
};

QTEST_MAIN(TestDemoCheck)
#include "tst_democheck.moc"
