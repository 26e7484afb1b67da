// kavro-test: db
// Designed layouts run against the demo outlet: the shipped check layout
// filled from a check and printed as raster on the check printer, page by
// page printing, the preview switch, missing and refused layouts, the named
// objects, and page printers reached through lp.
#include "backoffice/demooutlet.h"
#include "printing/designedoutput.h"
#include "printing/designedreports.h"
#include "printing/printersettings.h"
#include "support/testsystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

// FISCOUNTER of the inserted check. Every line insert and every read-back query filters on it.
const qint64 kCheck = 9001;

// A check of the demo outlet at table 12 with three lines, one of them a
// comment line, as the terminal would print it.
struct DemoCheck
{
    // The ADISYON row, extended with DEPADI and GADI.
    TemplateData master;
    // Line rows in insertion order, each with product name or comment text, quantity, unit price
    // and computed amount.
    TemplateData lines;
    // Department and waiter names are read from the demo data, so the expectations follow whatever
    // names the outlet was built with.
    QString department;
    QString waiter;
    // Names of the first two products. They are recorded once, even when the lines are copied.
    QStringList products;
};

// Inserts check kCheck for waiter 03, department 01 and table 12, at 14.12.2026 20:15, with a
// stored total of 1250. It then inserts lineCopies copies of three lines each: two products at 250
// with quantities 1 and 2 (amounts 250 and 500), and one comment line. Finally it reads the check
// back in the shape a layout fills from. For example, lineCopies 30 gives 90 lines.
DemoCheck makeCheck(TFSDM& sys, int lineCopies = 1)
{
    TNorvaneDB& db = sys.DB();
    DemoCheck c;
    const SqlResult waiter = db.query(QStringLiteral("SELECT GKODU,GADI FROM GARSON WHERE GKODU=?"),
                                      {QStringLiteral("03")});
    c.waiter = waiter.text(0, QStringLiteral("GADI"));
    db.execute(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TARIH,ASAATI,TUR,"
                              "KISI,GARSONKODU,STOPLAM,INDTOPLAM,SERVISTUTAR,TOPLAM,MUSTERIADI,"
                              "MODANO) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
               {kCheck, QStringLiteral("01"), QStringLiteral("12"), QDate(2026, 12, 14),
                QDateTime(QDate(2026, 12, 14), QTime(20, 15)), QStringLiteral("SATIS"), 2,
                QStringLiteral("03"), 1250.0, 0.0, 0.0, 1250.0, QStringLiteral("Şule Öztürk"),
                QStringLiteral("204")});
    // Only the first two products by STOKID are used, so the demo outlet must hold at least two.
    const SqlResult products = db.query(
        QStringLiteral("SELECT STOKID,ADI FROM STOK ORDER BY STOKID") + QStringLiteral(" LIMIT 2"));
    for (int copy = 0; copy < lineCopies; ++copy) {
        for (int i = 0; i < products.size(); ++i) {
            db.execute(
                QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,TUTAR) "
                               "VALUES (?,?,?,?,?)"),
                {kCheck, products.value(i, 0), i + 1, 250.0, (i + 1) * 250.0});
            if (copy == 0)
                c.products << products.text(i, QStringLiteral("ADI"));
        }
        // This is a comment line with STOKID -1 and zero quantity and price. Unless some product
        // has STOKID -1, the LEFT JOIN below leaves S.ADI null and COALESCE shows ACIKLAMA
        // instead.
        db.execute(
            QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ACIKLAMA,ADET,BIRIMFIYAT,"
                           "TUTAR) VALUES (?,-1,?,0,0,0)"),
            {kCheck, QStringLiteral("Doğum günü pastası mutfaktan")});
    }
    // Each MIN subquery yields one value, or null when no department or waiter matches, so the
    // master always has exactly one row per check.
    c.master = TemplateData(db.query(
        QStringLiteral("SELECT A.*,(SELECT MIN(D.ADI) FROM DEPART D WHERE D.KODU=A.DEPKODU) AS "
                       "DEPADI,(SELECT MIN(G.GADI) FROM GARSON G WHERE G.GKODU=A.GARSONKODU) AS "
                       "GADI FROM ADISYON A WHERE A.FISCOUNTER=?"),
        {kCheck}));
    c.department = c.master.rows().text(0, QStringLiteral("DEPADI"));
    // TUTAR is recomputed as ADET*BIRIMFIYAT rather than read, so the comment line comes out as 0.
    c.lines = TemplateData(
        db.query(QStringLiteral("SELECT COALESCE(S.ADI,L.ACIKLAMA) AS URUNADI,L.ADET,L.BIRIMFIYAT,"
                                "L.ADET*L.BIRIMFIYAT AS TUTAR FROM ADSSATIR L LEFT JOIN STOK S ON "
                                "S.STOKID=L.STOKID WHERE L.FISCOUNTER=? ORDER BY L.COUNTER"),
                 {kCheck}));
    return c;
}

// Lists the files of the printer's folder under Spool, sorted by name. A missing folder gives an
// empty list.
QStringList spoolFiles(const TestSystem& t, const QString& printer)
{
    QDir dir(t.home() + QStringLiteral("/Spool/") + printer);
    QStringList files;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

// Returns the file's bytes, or an empty array when it cannot be opened.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Holds a test system with the demo outlet built, plus a DesignedReports bound to values. Tests
// set fields of values, such as printerName, before each run.
struct Fixture
{
    TestSystem t;
    ReportValues values;
    // This relies on member order: t and values are declared above, so they are constructed before
    // reports uses them.
    DesignedReports reports{t.sys(), values};
    QString checkPrinter;

    Fixture()
    {
        DemoOutlet(t.sys()).build(false);
        // Reads the printer set for department 01 checks. The first test asserts that the demo
        // outlet sets one.
        checkPrinter = PrinterSettings(t.sys()).departmentPrinter(
            QStringLiteral("01"), QStringLiteral(" Nolu Departman Adisyon Yazıcısı"));
    }
    void set(const char* section, const char* key, const char* value)
    {
        t.sys().config().WriteConfig(QString::fromUtf8(section), QString::fromUtf8(key),
                                     QString::fromUtf8(value));
    }
    // Collects only the "print" events from the recorded UI events. The const_cast is needed
    // because ui() is called on a const fixture.
    QList<ScriptedInteraction::Event> prints() const
    {
        QList<ScriptedInteraction::Event> out;
        for (const auto& e : const_cast<TestSystem&>(t).ui().events())
            if (e.kind == QLatin1String("print"))
                out << e;
        return out;
    }
};

} // namespace

class TestDesignedReports : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checkLayoutPrintsTheDemoCheckOnTheReceiptPrinter()
    {
        Fixture f;
        QVERIFY(!f.checkPrinter.isEmpty());
        const DemoCheck check = makeCheck(f.t.sys());
        // This config switch is set before the run so the order output takes the designed layout.
        f.set("Yazdir", "Siparis Cıktısında FR3 Kullan", "1");
        f.values.printerName = f.checkPrinter;

        // Stored as "Adisyon.FR3", asked for in capitals.
        const DesignedReportResult r = f.reports.PrintDocumentReport(
            QStringLiteral("ADISYON.FR3"), {check.master, check.lines}, true);
        QVERIFY2(r.status == DesignedReportResult::Status::Printed, qPrintable(r.error));
        QVERIFY(r.layoutPath.endsWith(QStringLiteral("Tsr/Adisyon.FR3")));
        QCOMPARE(r.pageCount, 1);
        // A receipt layout: the page height stays far below that of a tall page.
        QVERIFY(r.pages.pages[0].size.height() < 200); // a receipt, not an A4 sheet
        const QStringList texts = r.pages.texts();
        QCOMPARE(r.pages.textsOf(QStringLiteral("Departman")), QStringList{check.department});
        QVERIFY(!check.department.isEmpty());
        QCOMPARE(r.pages.textsOf(QStringLiteral("Masa")), QStringList{QStringLiteral("Masa: 12")});
        QCOMPARE(r.pages.textsOf(QStringLiteral("Garson")),
                 QStringList{QStringLiteral("Garson: ") + check.waiter});
        QCOMPARE(r.pages.textsOf(QStringLiteral("Tarih")),
                 QStringList{QStringLiteral("14.12.2026 20:15")});
        QCOMPARE(r.pages.textsOf(QStringLiteral("Urun")),
                 (QStringList{check.products[0], check.products[1],
                              QStringLiteral("Doğum günü pastası mutfaktan")}));
        // The comment line shows its text alone.
        QCOMPARE(r.pages.textsOf(QStringLiteral("Tutar")),
                 (QStringList{QStringLiteral("250,00"), QStringLiteral("500,00")}));
        QCOMPARE(r.pages.textsOf(QStringLiteral("Adet")),
                 (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        // The expected texts use a dot for thousands and a comma for decimals.
        QCOMPARE(r.pages.textsOf(QStringLiteral("Toplam")),
                 QStringList{QStringLiteral("1.250,00")});
        QCOMPARE(r.pages.textsOf(QStringLiteral("Misafir")),
                 QStringList{QStringLiteral("Misafir: Şule Öztürk")});
        QVERIFY(texts.contains(QStringLiteral("teşekkür ederiz.")));

        // The check printer is a receipt printer: one raster job in its spool folder.
        QCOMPARE(r.jobs.size(), 1);
        const QStringList files = spoolFiles(f.t, f.checkPrinter);
        QCOMPARE(files.size(), 1);
        const QByteArray bytes = readAll(files.first());
        // The spool file must begin with a fixed eight-byte header. The length is passed
        // explicitly because the bytes include zeros.
        QVERIFY(bytes.startsWith(QByteArray("\x1b@\x1dv0\0\x48\0", 8)));
        // The raster is drawn straight at the printer's width: no PDF is
        // made on the way, and the print record holds the texts printed.
        const auto prints = f.prints();
        QCOMPARE(prints.size(), 1);
        QCOMPARE(prints[0].printer, f.checkPrinter);
        QCOMPARE(prints[0].document, QStringLiteral("ADISYON.FR3"));
        QVERIFY(r.pdfPath.isEmpty());
        QVERIFY(QDir(f.t.home() + QStringLiteral("/Print"))
                    .entryList({QStringLiteral("*.pdf")}, QDir::Files)
                    .isEmpty());
        // The print record's text holds the printed texts one per line.
        const QStringList printed = prints[0].text.split(QLatin1Char('\n'));
        QVERIFY(printed.contains(QStringLiteral("Masa: 12")));
        QVERIFY(printed.contains(QStringLiteral("1.250,00")));
    }

    void longInvoicePrintsPageByPage()
    {
        Fixture f;
        // Thirty copies of the three lines fill three pages of the invoice layout.
        const DemoCheck check = makeCheck(f.t.sys(), 30); // 90 lines: three A4 pages
        f.set("Yazdir", "Siparis Cıktısında FR3 Kullan", "1");
        f.values.printerName = f.checkPrinter;
        const DesignedReportResult r = f.reports.PrintDocumentReport(
            QStringLiteral("adsfatura.fr3"), {check.master, check.lines}, true);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(r.pageCount, 3);
        // Printing page by page shows one prompt per page before that page is sent.
        QCOMPARE(f.t.ui().shownTexts(), (QStringList{QStringLiteral("1/3 sayfayı takınız."),
                                                     QStringLiteral("2/3 sayfayı takınız."),
                                                     QStringLiteral("3/3 sayfayı takınız.")}));
        // Each page goes to the spool as its own file.
        QCOMPARE(spoolFiles(f.t, f.checkPrinter).size(), 3);
        QCOMPARE(r.pages.textsOf(QStringLiteral("Sayfa")).last(), QStringLiteral("Sayfa 3 / 3"));

        // Another layout of several pages goes out in one piece.
        f.t.ui().clearEvents();
        // The same three-page layout is saved under another name, which is printed without
        // per-page prompts.
        QVERIFY(
            LayoutDocument::load(r.layoutPath).save(f.t.home() + QStringLiteral("/Tsr/Liste.FR3")));
        const DesignedReportResult list = f.reports.PrintDocumentReport(
            QStringLiteral("Liste.FR3"), {check.master, check.lines}, true);
        QVERIFY2(list.status == DesignedReportResult::Status::Printed, qPrintable(list.error));
        QCOMPARE(list.pageCount, 3);
        QVERIFY(f.t.ui().shownTexts().isEmpty());
        // The total of four files is the three pages from before plus one file for the whole
        // second document.
        QCOMPARE(spoolFiles(f.t, f.checkPrinter).size(), 4);
    }

    void previewSwitchAndMissingLayouts()
    {
        Fixture f;
        const DemoCheck check = makeCheck(f.t.sys());
        f.values.printerName = f.checkPrinter;
        f.set("Adisyon", "Once Ekranda Goster", "1");
        QStringList shown;
        // The handler is static and captures the local list by reference, so it is cleared right
        // after the run.
        DesignedReports::setPreviewHandler(
            [&](const PageModel& pages, const QString&) { shown << pages.title; });
        const DesignedReportResult r = f.reports.PrintDocumentReport(
            QStringLiteral("Adisyon.FR3"), {check.master, check.lines}, true);
        DesignedReports::setPreviewHandler({});
        QCOMPARE(r.status, DesignedReportResult::Status::Previewed);
        QCOMPARE(shown, QStringList{QStringLiteral("Adisyon.FR3")});
        // A previewed document sends nothing to the printer.
        QVERIFY(spoolFiles(f.t, f.checkPrinter).isEmpty());

        // A missing document layout is written from the default layout into
        // the FR3 folder and nothing is printed; the next run finds it.
        const DesignedReportResult created =
            f.reports.PrintDocumentReport(QStringLiteral("Xrap.fr3"), {check.master}, false);
        QCOMPARE(created.status, DesignedReportResult::Status::LayoutCreated);
        QCOMPARE(QDir(f.t.home()).relativeFilePath(created.layoutPath),
                 QStringLiteral("FR3/Xrap.fr3"));
        QVERIFY(LayoutDocument::load(created.layoutPath).ok());
        // Lookup ignores case: the file was created as "Xrap.fr3".
        QVERIFY(f.reports.findLayout(QStringLiteral("XRAP.FR3")) == created.layoutPath);

        // A list run asks first; declining leaves no file behind.
        f.t.ui().queueAnswer(QStringLiteral("hayır"));
        const DesignedReportResult declined =
            f.reports.RunDesignedReport(QStringLiteral("Stok.FR3"), check.lines);
        QCOMPARE(declined.status, DesignedReportResult::Status::Cancelled);
        // After the answer declines, no layout was created.
        QVERIFY(f.reports.findLayout(QStringLiteral("Stok.FR3")).isEmpty());
        QVERIFY(f.t.ui().shownTexts().contains(
            QStringLiteral("FR3 dizaynı bulunmadı; şimdi siz oluşturmak ister misiniz ? ")));

        // A name that climbs out of the programme folder is never a layout.
        QVERIFY(f.reports.findLayout(QStringLiteral("..\\..\\etc\\passwd")).isEmpty());
    }

    void languageCopies()
    {
        TestSystem t;
        ReportValues values;
        DesignedReports reports(t.sys(), values);
        // Saves a default layout whose Memo1 text is the given title, creating the first folder of
        // the relative path.
        const auto write = [&](const QString& relative, const QString& title) {
            LayoutDocument layout = LayoutDocument::defaultLayout();
            layout.object(QStringLiteral("Memo1"))->text = title;
            QDir(t.home()).mkpath(relative.section(QLatin1Char('/'), 0, 0));
            QVERIFY(layout.save(t.home() + QLatin1Char('/') + relative));
        };
        write(QStringLiteral("FR3/Liste.FR3"), QStringLiteral("Liste"));
        write(QStringLiteral("FR3_en/Liste.FR3"), QStringLiteral("List"));
        write(QStringLiteral("FR3/Satis.FR3"), QStringLiteral("Satış"));
        // German is selected with _de report folders, and none of the layouts exist in FR3_de yet.
        t.sys().session().languageCode = QStringLiteral("DE");
        t.sys().setReportFolders(
            {QStringLiteral("RPR_de"), QStringLiteral("FR3_de"), QStringLiteral("FRF_de")});
        values.printerName = QStringLiteral("x");
        // German takes the English copy when there is one, else the base one.
        const auto title = [&](const char* name) {
            const DesignedReportResult r =
                reports.RunDesignedReport(QString::fromLatin1(name), TemplateData());
            return QDir(t.home()).relativeFilePath(r.layoutPath) + QLatin1Char(' ') +
                   r.pages.textsOf(QStringLiteral("Memo1")).value(0);
        };
        // Liste has an FR3_en copy, so FR3_de receives the English title "List".
        QCOMPARE(title("Liste.FR3"), QStringLiteral("FR3_de/Liste.FR3 List"));
        // Satis has no English copy, so the base FR3 text is used.
        QCOMPARE(title("Satis.FR3"), QStringLiteral("FR3_de/Satis.FR3 Satış"));
        // A copy once made is the language's own: it is not copied over again.
        write(QStringLiteral("FR3_en/Liste.FR3"), QStringLiteral("Changed"));
        QCOMPARE(title("Liste.FR3"), QStringLiteral("FR3_de/Liste.FR3 List"));
    }

    void namedObjectsAndRights()
    {
        Fixture f;
        // A list layout with the objects the runs fill, and a logo.
        LayoutDocument layout = LayoutDocument::defaultLayout();
        // A picture object named PictureLogo is added to band 0. The run fills it from the
        // LOGO/LOGO.JPG file written below.
        LayoutObject logo;
        logo.kind = LayoutObject::Kind::Picture;
        logo.name = QStringLiteral("PictureLogo");
        logo.rect = QRectF(150, 0, 30, 15);
        layout.bands[0].objects << logo;
        // Memo4 shows [ADI], so it repeats once per product row. The check further down relies on
        // this.
        layout.object(QStringLiteral("Memo4"))->text = QStringLiteral("[ADI]");
        QDir(f.t.home()).mkpath(QStringLiteral("FR3"));
        QDir(f.t.home()).mkpath(QStringLiteral("LOGO"));
        QVERIFY(layout.save(f.t.home() + QStringLiteral("/FR3/Urunler.FR3")));
        QImage image(30, 15, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        QVERIFY(image.save(f.t.home() + QStringLiteral("/LOGO/LOGO.JPG"), "JPG"));

        f.t.sys().session().userName = QStringLiteral("Ahmet Yılmaz");
        // Level 3 runs without being asked to choose, and the run is previewed into a PDF.
        f.t.sys().session().userLevel = 3;
        f.values.conditions = QStringLiteral("Grup = İçecek");
        f.values.title = QStringLiteral("Ürün [Listesi]");
        const TemplateData products(
            f.t.sys().DB().query(QStringLiteral("SELECT ADI FROM STOK ORDER BY STOKID")));
        const DesignedReportResult r =
            f.reports.RunDesignedReport(QStringLiteral("Urunler.FR3"), products);
        QCOMPARE(r.status, DesignedReportResult::Status::Previewed);
        QVERIFY(readAll(r.pdfPath).startsWith("%PDF-"));
        QCOMPARE(r.pages.textsOf(QStringLiteral("Kosullar")).first(),
                 QStringLiteral("Grup = İçecek"));
        QCOMPARE(r.pages.textsOf(QStringLiteral("Yetkili")).first(),
                 QStringLiteral("Ahmet Yılmaz"));
        // One Memo4 text per product row.
        QCOMPARE(r.pages.textsOf(QStringLiteral("Memo4")).size(), products.rowCount());
        bool logoPlaced = false;
        for (const PageItem& item : r.pages.pages[0].items)
            logoPlaced |= item.name == QLatin1String("PictureLogo") && !item.picture.isNull();
        QVERIFY(logoPlaced);
        // The run uses the filter text and the title up.
        QVERIFY(f.values.conditions.isEmpty() && f.values.title.isEmpty());

        // Above level 5 the user chooses; "Vazgeç" ends the run.
        f.t.sys().session().userLevel = 7;
        f.t.ui().queueAnswer(QStringLiteral("Vazgeç"));
        QCOMPARE(
            f.reports.PrintDesignedReport(QStringLiteral("Urunler.FR3"), {products}, false).status,
            DesignedReportResult::Status::Cancelled);

        // With reports limited to the list right, a group without it is refused.
        f.set("Raporlar", "Menudeki Raporlar Liste Yetkisi Ile Sinirli", "1");
        // The group KASA gets a USERD row for this layout with LISTE 0. With the switch above set,
        // that denies the report.
        f.t.sys().session().userGroup = QStringLiteral("KASA");
        f.t.sys().DB().execute(QStringLiteral("INSERT INTO USERD (KODU,FORM,LISTE) VALUES (?,?,0)"),
                               {QStringLiteral("KASA"), QStringLiteral("Urunler.FR3")});
        const DesignedReportResult refused =
            f.reports.PrintDesignedReport(QStringLiteral("Urunler.FR3"), {products}, true);
        QCOMPARE(refused.status, DesignedReportResult::Status::Failed);
        QCOMPARE(refused.error, QStringLiteral("Urunler.FR3 raporunu almaya yetkili degilsiniz."));
    }

    void detailQueriesOfAListLayout()
    {
        Fixture f;
        // Departments with their tables: the layout carries the detail
        // statement and the fields that link it to the main rows.
        LayoutDocument layout = LayoutDocument::parse(
            "<kavro-layout><page width=\"100\" height=\"auto\" margin=\"0\"/>"
            "<variable name=\"SQLD\">SELECT DEPART,MASANO FROM MASALAR ORDER BY MASAID</variable>"
            "<variable name=\"MFIELD\">KODU</variable><variable name=\"DFIELD\">DEPART</variable>"
            "<band type=\"data\" dataset=\"frDB\" height=\"5\">"
            "<text name=\"Dep\" x=\"0\" y=\"0\" w=\"50\" h=\"5\">[KODU]</text></band>"
            "<band type=\"detail\" dataset=\"frDB2\" height=\"5\">"
            "<text name=\"Masa\" x=\"5\" y=\"0\" w=\"50\" h=\"5\">[DEPART]/[MASANO]</text>"
            "</band></kavro-layout>");
        QVERIFY2(layout.ok(), qPrintable(layout.error()));
        QDir(f.t.home()).mkpath(QStringLiteral("FR3"));
        QVERIFY(layout.save(f.t.home() + QStringLiteral("/FR3/Masalar.FR3")));
        const TemplateData departments(f.t.sys().DB().query(
            QStringLiteral("SELECT KODU FROM DEPART WHERE KODU IN ('01','02') ORDER BY KODU")));
        const DesignedReportResult r =
            f.reports.RunDesignedReport(QStringLiteral("Masalar.FR3"), departments);
        QVERIFY2(r.status == DesignedReportResult::Status::Previewed, qPrintable(r.error));
        const QStringList tables = r.pages.textsOf(QStringLiteral("Masa"));
        // The expected count comes from the demo data, so the test follows however many tables the
        // outlet has.
        const int expected = f.t.sys()
                                 .DB()
                                 .scalar(QStringLiteral("SELECT COUNT(*) FROM MASALAR WHERE "
                                                        "DEPART IN ('01','02')"))
                                 .toInt();
        QVERIFY(expected > 0);
        QCOMPARE(tables.size(), expected);
        // Each table follows its own department.
        QString current;
        // Texts without '/' are department headers, and the texts after a header must be that
        // department's "[DEPART]/[MASANO]" lines.
        for (const QString& text : r.pages.texts()) {
            if (!text.contains(QLatin1Char('/')))
                current = text;
            else
                QVERIFY2(text.startsWith(current + QLatin1Char('/')), qPrintable(text));
        }

        // The statement runs as written, so it must be a single SELECT.
        layout.variables[QStringLiteral("SQLD")] = QStringLiteral("SELECT 1; DELETE FROM MASALAR");
        QVERIFY(layout.save(f.t.home() + QStringLiteral("/FR3/Masalar.FR3")));
        const DesignedReportResult refused =
            f.reports.RunDesignedReport(QStringLiteral("Masalar.FR3"), departments);
        QCOMPARE(refused.status, DesignedReportResult::Status::Failed);
        QCOMPARE(refused.error, QStringLiteral("SQLD tek bir SELECT olmalı."));
        // The table still has rows, so the DELETE never ran.
        QVERIFY(f.t.sys().DB().scalar(QStringLiteral("SELECT COUNT(*) FROM MASALAR")).toInt() > 0);
    }

    void pagePrintersGetThePdfThroughLp()
    {
        Fixture f;
        const DemoCheck check = makeCheck(f.t.sys());
        // A stand-in for lp that records its arguments.
        const QString script = f.t.home() + QStringLiteral("/lp-stub.sh");
        const QString record = f.t.home() + QStringLiteral("/lp-args.txt");
        {
            QFile out(script);
            QVERIFY(out.open(QIODevice::WriteOnly));
            // The script appends each argument as a line of the record file. The last test
            // expression sets the exit status, which fails when the second argument, the printer
            // name after -d, is 'Kırık Yazıcı'.
            out.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '%1'; done\n"
                                     "[ \"$2\" != 'Kırık Yazıcı' ]\n")
                          .arg(record)
                          .toUtf8());
        }
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The page-printer program is set process-wide and is cleared again once the failing run
        // is done.
        DesignedOutput::setPagePrinterProgram(script);
        // PDFs of past months are cleared when the next one is written.
        QDir(f.t.home()).mkpath(QStringLiteral("Print"));
        // The backdated files are 40 and 2 days old. Writing the next PDF must remove only the
        // older one.
        for (const auto& [name, age] : {std::pair{"eski.pdf", 40}, std::pair{"yeni.pdf", 2}}) {
            QFile old(f.t.home() + QStringLiteral("/Print/") + QString::fromLatin1(name));
            QVERIFY(old.open(QIODevice::WriteOnly));
            QVERIFY(old.setFileTime(QDateTime::currentDateTime().addDays(-age),
                                    QFileDevice::FileModificationTime));
        }
        // The printer name contains a semicolon and spaces. The recorded arguments must show it
        // unsplit.
        f.values.printerName = QStringLiteral("Ofis Lazer; rm -rf ~");
        const DesignedReportResult r = f.reports.PrintDesignedReport(
            QStringLiteral("AdsFatura.FR3"), {check.master, check.lines}, true);
        QVERIFY2(r.status == DesignedReportResult::Status::Printed, qPrintable(r.error));
        // The printer name arrives as one argument, untouched by any shell.
        QCOMPARE(QString::fromUtf8(readAll(record)).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{QStringLiteral("-d"), QStringLiteral("Ofis Lazer; rm -rf ~"),
                              QStringLiteral("--"), r.pdfPath}));
        QCOMPARE(f.prints().size(), 1);
        // For a page printer, the print record's text is the PDF path.
        QCOMPARE(f.prints()[0].text, r.pdfPath);
        QVERIFY(!QFile::exists(f.t.home() + QStringLiteral("/Print/eski.pdf")));
        QVERIFY(QFile::exists(f.t.home() + QStringLiteral("/Print/yeni.pdf")));

        f.values.printerName = QStringLiteral("Kırık Yazıcı");
        const DesignedReportResult broken = f.reports.PrintDesignedReport(
            QStringLiteral("AdsFatura.FR3"), {check.master, check.lines}, true);
        DesignedOutput::setPagePrinterProgram({});
        // The non-zero exit fails the run, the error names the printer, and no new print record is
        // added.
        QCOMPARE(broken.status, DesignedReportResult::Status::Failed);
        QVERIFY(broken.error.contains(QStringLiteral("Kırık Yazıcı")));
        QCOMPARE(f.prints().size(), 1);
    }
};

// Generates main() for the test class. The moc include below supplies the meta-object code its
// slots need.
QTEST_MAIN(TestDesignedReports)
#include "tst_designedreports.moc"
