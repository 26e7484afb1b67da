// Layout files, their expressions and their layout on pages: malformed
// files give a message, groups and sums hold across page breaks, a receipt
// grows with its lines, and the pages come out as PDF and as ESC/POS raster.
#include "printing/escposraster.h"
#include "printing/layoutdocument.h"
#include "printing/layoutexpression.h"
#include "printing/layoutrenderer.h"
#include "printing/pdfexport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kavro;

namespace {

SqlResult rows(const QStringList& columns, const QList<QVariantList>& values)
{
    return SqlResult(columns, values);
}

// The band XML is wrapped in the layout root with a page element built from the given attributes.
// A parse error is only logged, so each caller checks ok() itself.
LayoutDocument layoutOf(const QString& body, const QString& page)
{
    const QString xml =
        QStringLiteral("<kavro-layout version=\"1\"><page %1/>%2</kavro-layout>").arg(page, body);
    LayoutDocument doc = LayoutDocument::parse(xml.toUtf8(), QStringLiteral("test"));
    if (!doc.ok())
        qWarning() << doc.error();
    return doc;
}

// A receipt: 80 mm wide, as long as its lines; frDB2 holds the lines.
const QString kReceiptPage = QStringLiteral(
    "width=\"80\" height=\"auto\" margin=\"3\" font=\"DejaVu Sans\" font-size=\"8\"");
// The title band shows the frDB department name. The data band repeats per frDB2 row, and its note
// wraps, stretches and is hidden when empty. The footer draws a rule and the total of TUTAR.
const QString kReceiptBands = QStringLiteral(
    "<band type=\"title\" height=\"10\"><text x=\"0\" y=\"0\" w=\"74\" h=\"6\" "
    "align=\"center\">[frDB.DEPADI]</text></band>"
    "<band type=\"data\" dataset=\"frDB2\" height=\"4\">"
    "<text name=\"Urun\" x=\"0\" y=\"0\" w=\"50\" h=\"4\">[URUNADI]</text>"
    "<text name=\"Tutar\" x=\"50\" y=\"0\" w=\"24\" h=\"4\" align=\"right\">[TUTAR|N2]</text>"
    "<text name=\"Not\" x=\"2\" y=\"4\" w=\"40\" h=\"3\" wrap=\"1\" stretch=\"1\" "
    "hide-if-empty=\"1\">Not: [ACIKLAMA]</text></band>"
    "<band type=\"footer\" height=\"8\"><line x1=\"0\" y1=\"1\" x2=\"74\" y2=\"1\"/>"
    "<text name=\"Toplam\" x=\"0\" y=\"2\" w=\"74\" h=\"5\" align=\"right\">"
    "[SUM(frDB2.TUTAR)|N2]</text></band>");

// frDB holds one row with DEPADI "Restoran". frDB2 holds `lines` rows priced 12.5 each, and only
// the first carries the note, so 30 lines total 375.
LayoutInput receiptInput(int lines, const QString& note = {})
{
    QList<QVariantList> values;
    for (int i = 0; i < lines; ++i)
        values << QVariantList{QStringLiteral("Ürün %1").arg(i + 1), 12.5,
                               i == 0 ? note : QString()};
    LayoutInput in;
    in.datasets << LayoutDataSet{{QStringLiteral("frDB")},
                                 rows({QStringLiteral("DEPADI")}, {{QStringLiteral("Restoran")}})}
                << LayoutDataSet{{QStringLiteral("frDB2")},
                                 rows({QStringLiteral("URUNADI"), QStringLiteral("TUTAR"),
                                       QStringLiteral("ACIKLAMA")},
                                      values)};
    return in;
}

// A fixed value source for expression tests: TOPLAM resolves only unqualified or from frDB. Every
// aggregate other than COUNT (which gives 3) gives 10.0, whatever its dataset and field.
class Values : public LayoutValues
{
public:
    QVariant field(const QString& dataset, const QString& field) const override
    {
        if (field == QLatin1String("TOPLAM") &&
            (dataset.isEmpty() || dataset == QLatin1String("frDB")))
            return 1234.567;
        if (field == QLatin1String("TARIH"))
            return QDate(2026, 12, 14);
        if (field == QLatin1String("ADI"))
            return QStringLiteral("Çay");
        return {};
    }
    QVariant variable(const QString& name) const override
    {
        return name == QLatin1String("Baslik") ? QVariant(QStringLiteral("Satışlar")) : QVariant();
    }
    QVariant aggregate(const QString& function, const QString&, const QString&) const override
    {
        return function == QLatin1String("COUNT") ? QVariant(3) : QVariant(10.0);
    }
};

} // namespace

class TestLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs a malformed layout with a fragment its error message must contain. The "satır
    // N" rows check that the message reports the line where parsing failed.
    void unreadableFilesGiveAMessage_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("expected");
        QTest::newRow("not xml") << QByteArray("hello") << QStringLiteral("satır 1");
        QTest::newRow("unclosed") << QByteArray("<kavro-layout><band type=\"data\" height=\"4\">\n"
                                                "<text x=\"0\">a</text>")
                                  << QStringLiteral("satır 2");
        QTest::newRow("other root") << QByteArray("<report/>") << QStringLiteral("<kavro-layout>");
        QTest::newRow("band type") << QByteArray("<kavro-layout><band type=\"x\"/></kavro-layout>")
                                   << QStringLiteral("bilinmeyen bant türü \"x\"");
        QTest::newRow("number") << QByteArray("<kavro-layout><band type=\"data\" height=\"ab\"/>"
                                              "</kavro-layout>")
                                << QStringLiteral("\"height\" bir sayı olmalı");
        QTest::newRow("page") << QByteArray("<kavro-layout><page width=\"5\"/></kavro-layout>")
                              << QStringLiteral("sayfa genişliği geçersiz");
        QTest::newRow("group") << QByteArray("<kavro-layout><band type=\"group-header\" "
                                             "height=\"4\"/></kavro-layout>")
                               << QStringLiteral("koşulu yok");
        QTest::newRow("object") << QByteArray("<kavro-layout><band type=\"data\" height=\"4\">"
                                              "<script/></band></kavro-layout>")
                                << QStringLiteral("bilinmeyen nesne <script>");
        QTest::newRow("nested text") << QByteArray("<kavro-layout><band type=\"data\" height=\"4\">"
                                                   "<text>a<b/></text></band></kavro-layout>")
                                     << QStringLiteral("satır 1");
    }
    // The message must also name the file passed to parse. A failed document renders to an empty
    // page model instead of partial pages.
    void unreadableFilesGiveAMessage()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, expected);
        const LayoutDocument doc = LayoutDocument::parse(xml, QStringLiteral("Bozuk.FR3"));
        QVERIFY(!doc.ok());
        QVERIFY2(doc.error().contains(expected), qPrintable(doc.error()));
        QVERIFY(doc.error().contains(QStringLiteral("Bozuk.FR3")));
        QVERIFY(LayoutRenderer::render(doc, {}).isEmpty());
    }

    void missingFileAndRoundTrip()
    {
        QTemporaryDir dir;
        // Loading a file that does not exist gives a document that is not ok and a "not found"
        // message rather than an empty layout.
        const LayoutDocument missing =
            LayoutDocument::load(dir.filePath(QStringLiteral("Yok.FR3")));
        QVERIFY(!missing.ok());
        QVERIFY(missing.error().startsWith(QStringLiteral("Tasarım dosyası bulunamadı")));

        // What is saved reads back the same: a new layout file starts as
        // the default layout, with the objects the report runs fill.
        const QString path = dir.filePath(QStringLiteral("Yeni.FR3"));
        // The default layout is saved and loaded again. Its XML must match exactly, and it keeps
        // the named objects and the frDB data band.
        QVERIFY(LayoutDocument::defaultLayout().save(path));
        LayoutDocument again = LayoutDocument::load(path);
        QVERIFY2(again.ok(), qPrintable(again.error()));
        QCOMPARE(again.toXml(), LayoutDocument::defaultLayout().toXml());
        for (const char* name : {"Memo1", "Unvan1", "Kosullar", "GMemo", "Memo4", "Yetkili"})
            QVERIFY2(again.hasObject(QString::fromLatin1(name)), name);
        QCOMPARE(again.band(LayoutBand::Kind::Data)->dataset, QStringLiteral("frDB"));
    }

    // Under tr_TR, N2 groups thousands with a dot and uses a decimal comma (1.234,57), and F0
    // rounds 1234.567 to 1235 without grouping. A bare number keeps all its digits, and a date
    // defaults to dd.MM.yyyy unless a pattern follows the pipe. An unknown field is empty, "[["
    // stands for a literal bracket, and an unclosed bracket is kept as text.
    void expressions_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");
        QTest::newRow("money") << QStringLiteral("Toplam: [frDB.TOPLAM|N2] TL")
                               << QStringLiteral("Toplam: 1.234,57 TL");
        QTest::newRow("quoted") << QStringLiteral("[frDB.\"TOPLAM\"|F0]") << QStringLiteral("1235");
        QTest::newRow("plain number") << QStringLiteral("[TOPLAM]") << QStringLiteral("1234,567");
        QTest::newRow("date") << QStringLiteral("[TARIH]") << QStringLiteral("14.12.2026");
        QTest::newRow("date pattern")
            << QStringLiteral("[TARIH|yyyy-MM]") << QStringLiteral("2026-12");
        QTest::newRow("text") << QStringLiteral("[ADI]") << QStringLiteral("Çay");
        QTest::newRow("unknown field") << QStringLiteral("<[YOK]>") << QStringLiteral("<>");
        QTest::newRow("variable") << QStringLiteral("[@Baslik]") << QStringLiteral("Satışlar");
        QTest::newRow("sum") << QStringLiteral("[SUM(frDB2.TUTAR)|N2]") << QStringLiteral("10,00");
        QTest::newRow("count") << QStringLiteral("[COUNT(frDB2)]") << QStringLiteral("3");
        QTest::newRow("escaped") << QStringLiteral("[[ADI]") << QStringLiteral("[ADI]");
        QTest::newRow("unclosed") << QStringLiteral("a [ADI") << QStringLiteral("a [ADI");
    }
    void expressions()
    {
        QFETCH(QString, source);
        QFETCH(QString, expected);
        // The second check escapes the source with literal() and expects it back unchanged, so
        // bracket syntax inside it is never evaluated.
        QCOMPARE(
            LayoutExpression::parse(source).evaluate(Values(), QLocale(QStringLiteral("tr_TR"))),
            expected);
        // Literal text survives a round through the escaping.
        QCOMPARE(LayoutExpression::parse(LayoutExpression::literal(source))
                     .evaluate(Values(), QLocale()),
                 source);
    }

    void groupsAndSumsAcrossPages()
    {
        // A 70 mm page holds the page header, eight 5 mm bands and the page
        // footer: 25 rows in three groups break over several pages.
        const LayoutDocument doc = layoutOf(
            QStringLiteral(
                "<band type=\"page-header\" height=\"5\"><text name=\"Nakil\" x=\"0\" y=\"0\" "
                "w=\"80\" h=\"5\">[SUM(TUTAR)]</text></band>"
                "<band type=\"group-header\" condition=\"[GRUP]\" height=\"5\" repeat=\"1\">"
                "<text name=\"Grup\" x=\"0\" y=\"0\" w=\"80\" h=\"5\">[GRUP]</text></band>"
                "<band type=\"data\" dataset=\"frDB\" height=\"5\"><text name=\"Satir\" x=\"0\" "
                "y=\"0\" w=\"80\" h=\"5\">[TUTAR]</text></band>"
                "<band type=\"group-footer\" height=\"5\"><text name=\"GrupToplam\" x=\"0\" "
                "y=\"0\" w=\"80\" h=\"5\">[GRUP]=[SUM(TUTAR)]/[COUNT(frDB)]</text></band>"
                "<band type=\"footer\" height=\"5\"><text name=\"Toplam\" x=\"0\" y=\"0\" "
                "w=\"80\" h=\"5\">[SUM(frDB.TUTAR)]</text></band>"
                "<band type=\"page-footer\" height=\"5\"><text name=\"Sayfa\" x=\"0\" y=\"0\" "
                "w=\"80\" h=\"5\">[SUM(TUTAR)] [@PAGE]/[@PAGES]</text></band>"),
            QStringLiteral("width=\"100\" height=\"70\" margin=\"10\""));
        QVERIFY(doc.ok());
        QList<QVariantList> values;
        const QList<QPair<QString, int>> groups{
            {QStringLiteral("A"), 12}, {QStringLiteral("B"), 3}, {QStringLiteral("C"), 10}};
        // n runs from 1 to 25, so each row's TUTAR is its row number. Group A sums 1..12 = 78, B
        // sums 13..15 = 42, and C sums 16..25 = 205.
        int n = 0;
        for (const auto& [group, count] : groups)
            for (int i = 0; i < count; ++i)
                values << QVariantList{group, ++n};
        LayoutInput in;
        in.datasets << LayoutDataSet{
            {QStringLiteral("frDB")},
            rows({QStringLiteral("GRUP"), QStringLiteral("TUTAR")}, values)};
        const PageModel model = LayoutRenderer::render(doc, in);

        QCOMPARE(model.textsOf(QStringLiteral("GrupToplam")),
                 (QStringList{QStringLiteral("A=78/12"), QStringLiteral("B=42/3"),
                              QStringLiteral("C=205/10")}));
        QCOMPARE(model.textsOf(QStringLiteral("Toplam")), QStringList{QStringLiteral("325")});
        QCOMPARE(model.textsOf(QStringLiteral("Satir")).size(), 25);
        // 25 data rows, 3 group headers, 3 group footers and the report footer make 32 bands. At
        // eight per page that is at least four pages, before any repeated group headers.
        QVERIFY(model.pageCount() >= 4);

        // Each page footer sums its own page; the next page header carries
        // the sum so far; every band stays above the page footer.
        int carried = 0;
        const QStringList footers = model.textsOf(QStringLiteral("Sayfa"));
        const QStringList headers = model.textsOf(QStringLiteral("Nakil"));
        // There is exactly one page footer per page, and the loop indexes headers by page as well.
        QCOMPARE(footers.size(), model.pageCount());
        for (int p = 0; p < model.pageCount(); ++p) {
            // The page header shows the sum of all rows on earlier pages, so it is 0 on the first
            // page.
            QCOMPARE(headers[p].toInt(), carried);
            const QStringList footer = footers[p].split(QLatin1Char(' '));
            // The footer text is "<page sum> <page>/<pages>", split on the space.
            QCOMPARE(footer[1], QStringLiteral("%1/%2").arg(p + 1).arg(model.pageCount()));
            int onPage = 0;
            const Page& page = model.pages[p];
            for (const PageItem& item : page.items) {
                if (item.name == QLatin1String("Satir"))
                    onPage += item.text.toInt();
                // The lowest allowed bottom is the 70 mm page minus the 10 mm margin and the 5 mm
                // page footer, i.e. 55 mm, with a small tolerance for rounding.
                if (item.name != QLatin1String("Sayfa"))
                    QVERIFY(item.rect.bottom() <= 70 - 10 - 5 + 1e-6);
            }
            QCOMPARE(footer[0].toInt(), onPage);
            carried += onPage;
        }
        QCOMPARE(carried, 325);
        // A group that goes on over a page break is announced again.
        QVERIFY(model.textsOf(QStringLiteral("Grup")).size() > 3);
        QCOMPARE(model.textsOf(QStringLiteral("Grup")).first(), QStringLiteral("A"));
    }

    void receiptGrowsWithItsLines()
    {
        const LayoutDocument doc = layoutOf(kReceiptBands, kReceiptPage);
        QVERIFY(doc.ok());
        const PageModel three = LayoutRenderer::render(doc, receiptInput(3));
        const PageModel thirty = LayoutRenderer::render(doc, receiptInput(30));
        // With height="auto", both receipts fit on one page whose height follows the content.
        QCOMPARE(three.pageCount(), 1);
        QCOMPARE(thirty.pageCount(), 1);
        QCOMPARE(three.pages[0].size.width(), 80.0);
        // 3 mm margins, 10 mm title, 4 mm a line, 8 mm footer.
        QCOMPARE(three.pages[0].size.height(), 3 + 10 + 3 * 4 + 8 + 3.0);
        QCOMPARE(thirty.pages[0].size.height() - three.pages[0].size.height(), 27 * 4.0);
        // 30 lines × 12.5 = 375, printed with N2 and a decimal comma.
        QCOMPARE(thirty.textsOf(QStringLiteral("Toplam")), QStringList{QStringLiteral("375,00")});
        // The first text on the page is the title, filled from frDB.DEPADI.
        QCOMPARE(three.texts().first(), QStringLiteral("Restoran"));

        // A long note on a line wraps and pushes what follows down.
        const PageModel noted = LayoutRenderer::render(
            doc, receiptInput(3, QStringLiteral("az pişmiş, soğansız, acı sos ayrı, "
                                                "patates yerine pilav olsun lütfen")));
        // The wrapped note stretches beyond its 3 mm box, growing the page by more than 6 mm over
        // the note-less receipt.
        QVERIFY(noted.pages[0].size.height() > three.pages[0].size.height() + 6);
        const PageItem* note = nullptr;
        const PageItem* second = nullptr;
        for (const PageItem& item : noted.pages[0].items) {
            if (item.name == QLatin1String("Not"))
                note = &item;
            if (item.name == QLatin1String("Urun") && item.text == QStringLiteral("Ürün 2"))
                second = &item;
        }
        QVERIFY(note && second);
        // The second product's row starts at or below the bottom of the first line's stretched
        // note, so nothing overlaps.
        QVERIFY(second->rect.top() >= note->rect.bottom() - 1e-6);
    }

    // Detail rows are matched by master NO = detail FISNO and keep their dataset order. Master 1
    // gets b, master 2 gets a then c, and master 3 gets none. frDB2 has no NO column, so [NO] in
    // the detail band is empty and only ".b" is printed.
    void detailRowsFollowTheirMaster()
    {
        const LayoutDocument doc = layoutOf(
            QStringLiteral("<band type=\"data\" dataset=\"frDB\" height=\"5\"><text name=\"M\" "
                           "x=\"0\" y=\"0\" w=\"50\" h=\"5\">[NO]</text></band>"
                           "<band type=\"detail\" dataset=\"frDB2\" master-fields=\"NO\" "
                           "detail-fields=\"FISNO\" height=\"5\"><text name=\"D\" x=\"5\" y=\"0\" "
                           "w=\"50\" h=\"5\">[NO].[SATIR]</text></band>"),
            QStringLiteral("width=\"100\" height=\"200\""));
        LayoutInput in;
        in.datasets << LayoutDataSet{{QStringLiteral("frDB")},
                                     rows({QStringLiteral("NO")}, {{1}, {2}, {3}})}
                    << LayoutDataSet{{QStringLiteral("frDB2")},
                                     rows({QStringLiteral("FISNO"), QStringLiteral("SATIR")},
                                          {{2, QStringLiteral("a")},
                                           {1, QStringLiteral("b")},
                                           {2, QStringLiteral("c")}})};
        // Inside a detail band a bare name is the detail row's field.
        QCOMPARE(LayoutRenderer::render(doc, in).texts(),
                 (QStringList{QStringLiteral("1"), QStringLiteral(".b"), QStringLiteral("2"),
                              QStringLiteral(".a"), QStringLiteral(".c"), QStringLiteral("3")}));
    }

    void picturesAreFoundThroughTheFolder()
    {
        QTemporaryDir dir;
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::black);
        QVERIFY(logo.save(dir.filePath(QStringLiteral("LOGO.PNG"))));
        const LayoutDocument doc =
            layoutOf(QStringLiteral(
                         "<band type=\"title\" height=\"20\">"
                         "<picture name=\"PictureLogo\" x=\"10\" y=\"0\" w=\"20\" h=\"10\" "
                         "file=\"logo\\logo.png\"/>"
                         "<picture name=\"Yok\" x=\"0\" y=\"0\" w=\"5\" h=\"5\" file=\"yok.png\"/>"
                         "<frame x=\"0\" y=\"12\" w=\"40\" h=\"6\" sides=\"tb\"/></band>"),
                     QStringLiteral("width=\"60\" height=\"auto\" margin=\"0\""));
        LayoutInput in;
        // The stored path is cut at its last backslash and upper-cased. "logo\logo.png" then finds
        // LOGO.PNG in the folder, while "yok.png" looks for the missing YOK.PNG.
        in.resolveFile = [&](const QString& stored) {
            return dir.filePath(stored.section(QLatin1Char('\\'), -1).toUpper());
        };
        const PageModel model = LayoutRenderer::render(doc, in);
        // Of the two pictures and the frame, only the logo and the frame remain, with the picture
        // first.
        QCOMPARE(model.pages[0].items.size(), 2); // the missing picture is left out
        QCOMPARE(model.pages[0].items[0].kind, PageItem::Kind::Picture);
        // A 60 mm page drawn 600 pixels wide gives 10 pixels per mm. The logo box spans x 100..300
        // and y 0..100, so (150, 30) is inside it and (400, 30) is outside on white.
        const QImage page = model.render(0, 600);
        // The black logo, scaled into its box on the left half of the page.
        QCOMPARE(qGray(page.pixel(150, 30)), 0);
        QCOMPARE(qGray(page.pixel(400, 30)), 255);
    }

    void pdfIsWritten()
    {
        QTemporaryDir dir;
        const LayoutDocument doc = layoutOf(kReceiptBands, kReceiptPage);
        const PageModel model = LayoutRenderer::render(doc, receiptInput(5));
        const QString path = dir.filePath(QStringLiteral("adisyon.pdf"));
        QString error;
        QVERIFY2(PdfExport::write(model, path, &error), qPrintable(error));
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        QVERIFY(bytes.size() > 1000);
        // A page model with no pages is refused with a message.
        QVERIFY(!PdfExport::write(PageModel(), dir.filePath(QStringLiteral("bos.pdf")), &error));
        QVERIFY(!error.isEmpty());
    }

    void oneBitDrawingShowsWhatTheGreyPageShows()
    {
        // The raster is drawn straight in one bit per dot. It must put ink
        // where the ordinary drawing does: the same text lines at the same
        // heights, and about as much ink.
        const LayoutDocument doc = layoutOf(kReceiptBands, kReceiptPage);
        // 576 pixels across the 80 mm receipt matches the printer's dot width used below.
        const PageModel model = LayoutRenderer::render(doc, receiptInput(5));
        const QImage grey = model.render(0, 576);
        const QImage mono = model.renderMono(0, 576);
        QCOMPARE(mono.format(), QImage::Format_Mono);
        QCOMPARE(mono.size(), grey.size());
        QCOMPARE(mono.dotsPerMeterX(), grey.dotsPerMeterX());
        // A pixel counts as ink if it is darker than mid-grey on the grey page, or has index 1 on
        // the mono page.
        int greyInk = 0, monoInk = 0, rowsApart = 0;
        for (int y = 0; y < grey.height(); ++y) {
            int greyRow = 0, monoRow = 0;
            for (int x = 0; x < grey.width(); ++x) {
                greyRow += qGray(grey.pixel(x, y)) < 128;
                monoRow += mono.pixelIndex(x, y) == 1;
            }
            greyInk += greyRow;
            monoInk += monoRow;
            rowsApart += (greyRow > 0) != (monoRow > 0);
        }
        QVERIFY(greyInk > 500);
        // At most one row in fifty may have ink in only one of the two images.
        QVERIFY2(rowsApart <= grey.height() / 50, qPrintable(QString::number(rowsApart)));
        // The mono ink must stay within 30% of the grey ink in either direction.
        QVERIFY2(monoInk > greyInk * 7 / 10 && monoInk < greyInk * 13 / 10,
                 qPrintable(QStringLiteral("%1 / %2").arg(monoInk).arg(greyInk)));
    }

    void rasterForAReceiptPrinter()
    {
        const LayoutDocument doc = layoutOf(kReceiptBands, kReceiptPage);
        const PageModel model = LayoutRenderer::render(doc, receiptInput(30));
        EscPosRaster::Options options; // 576 dots across 80 mm
        // Each raster block is at most 200 rows tall, so a long receipt is sent as several
        // stripes.
        options.stripeHeight = 200;
        const QByteArray bytes = EscPosRaster::document(model, options);
        // The document starts with ESC @ and ends with ESC d 4 and GS V 1, the feed and cut
        // commands.
        QVERIFY(bytes.startsWith("\x1b@"));
        QVERIFY(bytes.endsWith("\x1b"
                               "d\x04"
                               "\x1dV\x01"));

        // Walk the GS v 0 commands: each 72 bytes (576 dots) wide, the
        // stripes together exactly as tall as the page at 7.2 dots a mm.
        const int expectedRows = int(std::ceil(model.pages[0].size.height() * 576 / 80.0));
        int rows = 0, inked = 0;
        // The walk starts after the 2-byte ESC @ and stops before the 6-byte trailer.
        qsizetype at = 2;
        while (at < bytes.size() - 6) {
            QCOMPARE(bytes.mid(at, 4), QByteArray("\x1dv0\0", 4));
            // Width (in bytes) and height (in rows) follow the command as little-endian 16-bit
            // values.
            const int width = uchar(bytes[at + 4]) | uchar(bytes[at + 5]) << 8;
            const int height = uchar(bytes[at + 6]) | uchar(bytes[at + 7]) << 8;
            QCOMPARE(width, 72);
            QVERIFY(height >= 1 && height <= 200);
            for (qsizetype i = 0; i < qsizetype(width) * height; ++i)
                inked += bytes[at + 8 + i] != 0;
            at += 8 + qsizetype(width) * height;
            rows += height;
        }
        // The stripes must tile the space between header and trailer exactly, leaving no stray
        // bytes.
        QCOMPARE(at, bytes.size() - 6);
        QCOMPARE(rows, expectedRows);
        QVERIFY(inked > 500); // text was printed, not blank paper

        // A 58 mm printer: 384 dots, 48 bytes a row; no bits past the width.
        QImage odd(10, 2, QImage::Format_Mono);
        odd.setColor(0, qRgb(255, 255, 255));
        odd.setColor(1, qRgb(0, 0, 0));
        odd.fill(1);
        const QByteArray raster = EscPosRaster::rasterCommands(odd, 256);
        QCOMPARE(raster.size(), 8 + 2 * 2);
        QCOMPARE(uchar(raster[8]), uchar(0xff));
        QCOMPARE(uchar(raster[9]), uchar(0xc0));
        options.dotWidth = 384;
        // Byte 6 is the low width byte after ESC @ and "GS v 0 m". 384 dots / 8 = 48 bytes a row.
        QCOMPARE(uchar(EscPosRaster::document(model, options)[6]), uchar(48));
    }
};

// Unlike the export test, this creates a GUI-capable application, which the image and text
// rendering in these tests draws with.
QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
