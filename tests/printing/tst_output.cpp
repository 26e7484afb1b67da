// kavro-test: db
// Output routing: where each template goes, raw paging with repeated
// headers and long-bill slips, the printer choice, and the bytes a spool
// printer receives in its code page.
#include "data/codepage.h"
#include "data/configeditorrows.h"
#include "data/ddset.h"
#include "data/userrefusal.h"
#include "printing/outputpaging.h"
#include "printing/outputroute.h"
#include "printing/outputrouter.h"
#include "printing/printercodes.h"
#include "printing/printersettings.h"
#include "printing/printqueue.h"
#include "support/testsystem.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTest>

using namespace kavro;
using kavro::test::CliRun;
using kavro::test::runCli;
using kavro::test::TestSystem;

namespace {

using T = OutputTarget;

// Makes count lines of the prefix and an index. For example, numbered(3, "baslik ") gives "baslik
// 0", "baslik 1" and "baslik 2".
QStringList numbered(int count, const QString& prefix = QStringLiteral("satir "))
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << prefix + QString::number(i);
    return lines;
}

// Indexes of the lines that end a page (hold a form feed), the final
// form-feed line left out.
QList<int> breaks(const QStringList& lines)
{
    QList<int> out;
    for (int i = 0; i < lines.size() - 1; ++i) {
        // Uses contains rather than equality because a page-ending line can carry more than the
        // form feed. In longBillSlips, for example, the slip selection follows the form feed on
        // the same line.
        if (lines[i].contains(OutputPaging::formFeed()))
            out << i;
    }
    return out;
}

// Creates the parent folders first. A failed open marks the test failed and returns from this
// helper only.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Returns the bytes of the one file in the folder. If there are none or several, it returns a
// "files: " list of their names instead, so a failed comparison shows what the spool folder held.
QByteArray readSpool(const QString& folder)
{
    const QDir dir(folder);
    const QStringList files = dir.entryList(QDir::Files, QDir::Name);
    if (files.size() != 1)
        return "files: " + files.join(QLatin1Char(',')).toUtf8();
    QFile f(dir.filePath(files.first()));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

class TestOutput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a template name, the session's list output mode, the folio/invoice setting
    // and the direct-output switch. It then gives the expected target, the session mode after the
    // decision, and whether the template is filled. The target is stored as an int so the enum can
    // be a data column. The lower-case names ("Siparis.rpf", "tcin.rpf", "stok.lst") expect the
    // same decisions as their upper-case forms.
    void routingDecisions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("folio");
        QTest::addColumn<bool>("direct");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("modeAfter");
        QTest::addColumn<bool>("fill");
        auto row = [](const char* tag, const char* name, int mode, int folio, bool direct, T target,
                      int after, bool fill = true) {
            QTest::newRow(tag) << QString::fromUtf8(name) << mode << folio << direct << int(target)
                               << after << fill;
        };
        // Forms: the terminal switch sends them to the printer for the session.
        row("ticket direct", "SIPARIS.RPF", 0, 0, true, T::RawPrinter, 9);
        row("ticket from file mode", "SIPARIS.RPF", 3, 0, true, T::RawPrinter, 9);
        row("ticket switch off", "SIPARIS.RPF", 3, 0, false, T::Window, 0);
        row("ticket printer kept", "Siparis.rpf", 9, 0, false, T::RawPrinter, 9);
        row("form design mode", "ADISYON.RPF", 4, 0, false, T::Window, 0);
        // Folio and invoice printouts follow their own setting.
        row("folio 2 window", "TCIN.RPF", 9, 2, true, T::Window, 9);
        row("folio 0 window", "tcin.rpf", 0, 0, false, T::Window, 0);
        row("invoice 1 printer", "FFATURA.RPF", 0, 1, false, T::RawPrinter, 0);
        row("invoice 3 sheet", "OZFAT.RPF", 0, 3, false, T::Spreadsheet, 0);
        row("invoice 4 file", "OZFAT.RPF", 0, 4, false, T::TextFile, 0);
        row("invoice 7 none", "OZFAT.RPF", 0, 7, false, T::None, 0);
        // Lists.
        row("list window", "STOK.LST", 0, 0, true, T::Window, 0);
        row("list designer", "STOK.LST", 1, 0, true, T::Designer, 1);
        row("list sheet", "STOK.LST", 2, 0, true, T::Spreadsheet, 2);
        row("list file", "STOK.LST", 3, 0, true, T::TextFile, 3);
        row("list design", "stok.lst", 4, 0, true, T::Editor, 4, false);
        row("list layout", "STOK.LST", 5, 0, true, T::DesignedReport, 5);
        row("list after a ticket", "STOK.LST", 9, 0, true, T::RawPrinter, 9);
        // Reports: the spreadsheet and the designer work without the template.
        row("report sheet", "SATIS.RPR", 2, 0, true, T::Spreadsheet, 2, false);
        row("report designer", "SATIS.RPR", 1, 0, true, T::Designer, 1, false);
        row("report window", "SATIS.RPR", 0, 0, true, T::Window, 0);
        row("report xml", "SATIS.RPR", 5, 0, true, T::Xml, 5);
        row("report printer", "SATIS.RPR", 9, 0, true, T::RawPrinter, 9);
        row("report design none", "SATIS.RPR", 4, 0, true, T::None, 4);
        row("other file", "NOTLAR.TXT", 3, 0, true, T::TextFile, 3);
    }
    // decide() gets the four inputs as one value. The route it returns gives the target, the list
    // output mode the session keeps afterwards, and whether the template is filled first.
    void routingDecisions()
    {
        QFETCH(QString, name);
        QFETCH(int, mode);
        QFETCH(int, folio);
        QFETCH(bool, direct);
        QFETCH(int, target);
        QFETCH(int, modeAfter);
        QFETCH(bool, fill);
        const OutputRoute r = OutputRoute::decide({name, mode, folio, direct});
        QCOMPARE(int(r.target), target);
        QCOMPARE(r.listOutputMode, modeAfter);
        QCOMPARE(r.fillTemplate, fill);
    }

    void layoutNameOfAList()
    {
        // The designed layout of a list is its base name, upper-cased, with the FR3 extension:
        // "Stok.lst" gives "STOK.FR3".
        QCOMPARE(OutputRoute::designedLayoutFor(QStringLiteral("Stok.lst")),
                 QStringLiteral("STOK.FR3"));
    }

    void dosPaging()
    {
        OutputPaging::Options o;
        o.condensed = false;
        o.pageLength = 55;
        // 55 lines on the first page, 54 on each later one, never a break
        // on the last line.
        QStringList out = OutputPaging::dosLines(numbered(200), {}, {}, o);
        // Page 1 is indexes 0 to 54 (55 lines) and page 2 is 55 to 108 (54 lines). The 201 lines
        // are the 200 inputs plus the final form-feed line.
        QCOMPARE(breaks(out), (QList<int>{54, 108, 162}));
        QCOMPARE(out.size(), 201);
        QCOMPARE(out.last(), OutputPaging::formFeed());
        // With 163 lines the third break would fall on index 162, the last line, so it is left out
        // and only two breaks remain.
        QCOMPARE(breaks(OutputPaging::dosLines(numbered(163), {}, {}, o)), (QList<int>{54, 108}));

        // A ruler under column titles makes them the headers of every page;
        // the repeated headers count as lines of their page.
        QStringList report = numbered(3, QStringLiteral("baslik "));
        report << QStringLiteral("Adi        Tutar") << QStringLiteral("---------  -----");
        report << numbered(160);
        out = OutputPaging::dosLines(report, {}, {}, o);
        // There are 3 title lines, 2 header lines and 160 data lines, 165 in all. After each of
        // the three breaks the title and ruler come back, at 55/56, 109/110 and 163/164. They take
        // room from the data, so the breaks stay at 54, 108 and 162. The size is 165, plus 3
        // breaks times 2 repeated lines, plus the final form feed: 172.
        QCOMPARE(breaks(out), (QList<int>{54, 108, 162}));
        QCOMPARE(out[55], QStringLiteral("Adi        Tutar"));
        QCOMPARE(out[56], QStringLiteral("---------  -----"));
        QCOMPARE(out[163], QStringLiteral("Adi        Tutar"));
        QCOMPARE(out.size(), 165 + 3 * 2 + 1);

        // Given headers win over the ruler.
        out = OutputPaging::dosLines(report, QStringLiteral("H1"), QStringLiteral("H2"), o);
        // The given H1/H2 take the place of the repeated column title and ruler at the start of
        // page 2.
        QCOMPARE(out.mid(55, 2), (QStringList{"H1", "H2"}));

        // No paging, the condensed byte, no final form feed.
        o.pageLength = 0;
        o.condensed = true;
        o.finalFormFeed = false;
        out = OutputPaging::dosLines(numbered(200), {}, {}, o);
        // With a page length of 0 no form feed is added anywhere. The condensed marker is joined
        // to the first line, so the line count stays 200.
        QVERIFY(breaks(out).isEmpty());
        QCOMPARE(out.size(), 200);
        QCOMPARE(out.first(), QStringLiteral("satir 0") + PrinterCodes::marker(15));

        // Pages too short for the repeated headers do not page (and do not
        // loop for ever); an empty text prints nothing.
        o.pageLength = 3;
        out = OutputPaging::dosLines(report, {}, {}, o);
        QCOMPARE(out.size(), report.size());
        QVERIFY(OutputPaging::dosLines({}, {}, {}, o).isEmpty());
    }

    void longBillSlips()
    {
        OutputPaging::Options o;
        o.condensed = false;
        o.firstSlipLines = 40;
        QStringList out = OutputPaging::longBillLines(numbered(130), {}, {}, o);
        // A first slip of 40 lines: the first break falls on index 40. The later breaks follow 20,
        // then 25, then 25 lines apart. The line that ends the first slip carries the form feed
        // and then the slip selection.
        QCOMPARE(breaks(out), (QList<int>{40, 60, 85, 110}));
        QVERIFY(out[40].endsWith(OutputPaging::formFeed() + OutputPaging::slipSelect()));

        // Slip by slip: the slip selection opens every later part, followed
        // by room to insert the slip.
        const QList<QStringList> slips = OutputPaging::longBillSlips(out);
        // Four breaks give five slips. The first holds indexes 0 to 40, that is 41 lines. The slip
        // selection is moved from the line that ends a slip to the front of the next slip,
        // followed by 11 empty lines before "satir 41".
        QCOMPARE(slips.size(), 5);
        QCOMPARE(slips[0].size(), 41);
        QCOMPARE(slips[1].first(), OutputPaging::slipSelect());
        QCOMPARE(slips[1].mid(1, 11), QStringList(11, QString()));
        QCOMPARE(slips[1][12], QStringLiteral("satir 41"));
        QCOMPARE(slips[4].last(), OutputPaging::formFeed());

        // A first slip too short for the rule prints without breaks.
        for (const int n1 : {0, 15, 17}) {
            o.firstSlipLines = n1;
            QVERIFY(breaks(OutputPaging::longBillLines(numbered(130), {}, {}, o)).isEmpty());
        }
    }

    void printerChoice()
    {
        // Two printers are set up whose names both contain "KITCHEN". The ui's event count shows
        // whether the user was asked.
        TestSystem t;
        PrinterSettings s(t.sys());
        s.writePrinter(QStringLiteral("KITCHEN2"), QStringLiteral("dir:Spool/K2"));
        s.writePrinter(QStringLiteral("OLD KITCHEN"), QStringLiteral("dir:Spool/OK"));
        OutputRouter router(t.sys());
        QCOMPARE(router.choosePrinter(QStringLiteral("KITCHEN2")), QStringLiteral("KITCHEN2"));
        // "KITCHEN" is no exact name, yet it is resolved to "OLD KITCHEN" with no question asked.
        QCOMPARE(router.choosePrinter(QStringLiteral("KITCHEN")), QStringLiteral("OLD KITCHEN"));
        QCOMPARE(t.ui().events().size(), 0);
        // Not in the list (the substring rule is case-sensitive): asked.
        t.ui().queueAnswer(QStringLiteral("KITCHEN2"));
        // "kitchen" matches no name, so the user is asked and the queued answer is returned as the
        // printer. An empty name with a "cancel" answer gives no printer. The two questions are
        // the only two ui events.
        QCOMPARE(router.choosePrinter(QStringLiteral("kitchen")), QStringLiteral("KITCHEN2"));
        t.ui().queueAnswer(QStringLiteral("cancel"));
        QCOMPARE(router.choosePrinter({}), std::nullopt);
        QCOMPARE(t.ui().events().size(), 2);
    }

    void codePageOfASpoolPrinter_data()
    {
        QTest::addColumn<QString>("codePage");
        QTest::addColumn<QByteArray>("letters");
        // Each row pairs a code page name with the bytes the spool file must start with: the
        // twelve letters of the template's first line in that page.
        QTest::newRow("CP857") << QStringLiteral("CP857")
                               << QByteArray("\x9e\x9f\xa6\xa7\x98\x8d\x99\x94\x80\x87\x9a\x81");
        QTest::newRow("Windows-1254")
            << QStringLiteral("CP1254")
            << QByteArray("\xde\xfe\xd0\xf0\xdd\xfd\xd6\xf6\xc7\xe7\xdc\xfc");
    }
    void codePageOfASpoolPrinter()
    {
        QFETCH(QString, codePage);
        QFETCH(QByteArray, letters);
        TestSystem t;
        PrinterSettings(t.sys()).writePrinter(QStringLiteral("MUTFAK"),
                                              QStringLiteral("dir:Spool/MUTFAK"), codePage);
        // A template stored in UTF-8.
        writeFile(QDir(t.home()).filePath(QStringLiteral("Tsr/SIPARIS.RPF")),
                  QStringLiteral("ŞşĞğİıÖöÇçÜü\r\n[ADI      ]\r\n").toUtf8());
        const TemplateData master =
            TemplateData::record({{QStringLiteral("ADI"), QStringLiteral("Köfte")}});
        OutputRouter router(t.sys());
        // The lower-case name still finds Tsr/SIPARIS.RPF. lastError() is shown if printing fails.
        QVERIFY2(router.PrintTemplate(QStringLiteral("siparis.rpf"), master, {},
                                      QStringLiteral("MUTFAK")),
                 qPrintable(router.lastError()));
        QCOMPARE(router.lastTarget(), OutputTarget::RawPrinter);
        QCOMPARE(router.ListOutputMode(), OutputMode::Printer);

        // The condensed-print byte after the first line, a form feed at the end.
        const QByteArray expected = letters + "\x0f\r\n" +
                                    CodePage::byName(codePage)->encode(QStringLiteral("Köfte")) +
                                    "      \r\n\x0c\r\n";
        QCOMPARE(readSpool(QDir(t.home()).filePath(QStringLiteral("Spool/MUTFAK"))), expected);

        // The print record holds the text without printer bytes.
        const auto& last = t.ui().events().last();
        QCOMPARE(last.kind, QStringLiteral("print"));
        QCOMPARE(last.printer, QStringLiteral("MUTFAK"));
        // The recorded text is plain Unicode. The form-feed line is empty here and the condensed
        // byte is absent.
        QCOMPARE(last.text, QStringLiteral("ŞşĞğİıÖöÇçÜü\r\nKöfte      \r\n\r\n"));
    }

    void unknownCodePageIsRefusedWhenSet()
    {
        TestSystem t;
        PrinterSettings settings(t.sys());
        const QString key = QStringLiteral("MUTFAK Kod Sayfası");
        // Stored with no code page, the printer reads back as CP857 at the end of the test.
        QVERIFY(settings.writePrinter(QStringLiteral("MUTFAK"), QStringLiteral("dir:Spool/M")));
        // Through the settings, the printer setup and the command line.
        t.ui().clearEvents();
        // The refused value is tried through four ways in: the configuration store, writePrinter,
        // the command line and the editor grid. Only the first two show a message, which is why
        // exactly two texts are expected. Each message names the refused value.
        QVERIFY(!t.sys().config().WriteConfig(PrinterSettings::section(), key,
                                              QStringLiteral("CP1252")));
        QVERIFY(!settings.writePrinter(QStringLiteral("BAR"), QStringLiteral("dir:Spool/B"),
                                       QStringLiteral("latin5")));
        const QStringList shown = t.ui().shownTexts();
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown[0].contains(QLatin1String("CP1252")), qPrintable(shown[0]));
        QVERIFY2(shown[1].contains(QLatin1String("latin5")), qPrintable(shown[1]));
        const CliRun r = runCli({QStringLiteral("--home"), t.home(), QStringLiteral("config"),
                                 QStringLiteral("set"), PrinterSettings::section(), key,
                                 QStringLiteral("UTF-8")});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(QLatin1String("UTF-8")), qPrintable(r.err));
        // The configuration editor's grid.
        TDDSet rows(t.sys());
        ConfigEditorRows::Prepare(rows, t.sys(), ConfigEditorRows::Scope::Programme);
        rows.Open();
        // Walks the grid to the row of the printer's code-page key. Posting the edit throws
        // UserRefusal, and Cancel drops the pending change.
        while (!rows.Eof() && rows.text(QStringLiteral("KEYNAME")) != key)
            rows.Next();
        QVERIFY(rows.Edit());
        rows.setValue(QStringLiteral("VALUESTR"), QStringLiteral("CP1252"));
        QVERIFY_THROWS_EXCEPTION(UserRefusal, rows.Post());
        rows.Cancel();
        QCOMPARE(t.sys().config().ReadConfig(PrinterSettings::section(), key, {}),
                 QStringLiteral("CP857"));
        // The refused writePrinter call stored no BAR printer at all.
        QVERIFY(!settings.printer(QStringLiteral("BAR")));

        // One stored before the rule: the printer is refused with the
        // reason, not fed in another page.
        t.sys().DB().execute(QStringLiteral("UPDATE CONFIG SET VALUESTR='CP1252' WHERE KEYNAME=?"),
                             {key});
        t.sys().clearConfigCache();
        const std::optional<PrinterInfo> info = settings.printer(QStringLiteral("MUTFAK"));
        QVERIFY(info);
        QVERIFY(!info->address.valid());
        QVERIFY2(info->address.error.contains(QLatin1String("CP1252")),
                 qPrintable(info->address.error));
    }

    void printerNamedOnTheCommandLineMustExist()
    {
        TestSystem t;
        PrinterSettings(t.sys()).writePrinter(QStringLiteral("MUTFAK"),
                                              QStringLiteral("dir:Spool/MUTFAK"));
        writeFile(QDir(t.home()).filePath(QStringLiteral("Tsr/NOT.RPF")), "Not\r\n");
        const auto print = [&t](const QString& printer) {
            return runCli({QStringLiteral("--home"), t.home(), QStringLiteral("print"),
                           QStringLiteral("NOT.RPF"), QStringLiteral("--printer"), printer});
        };
        // An unknown printer fails the run with status 1, and the error names the printer. The
        // second check requires that the error text does not contain "yanıtlanmamış".
        CliRun r = print(QStringLiteral("YOK"));
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(QLatin1String("YOK")), qPrintable(r.err));
        QVERIFY2(!r.err.contains(QStringLiteral("yanıtlanmamış")), qPrintable(r.err));
        // The same rule as everywhere: a part of the name finds the printer.
        r = print(QStringLiteral("MUT"));
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY(readSpool(QDir(t.home()).filePath(QStringLiteral("Spool/MUTFAK"))).contains("Not"));
    }

    void longBillSlipBySlip()
    {
        TestSystem t;
        PrinterSettings(t.sys()).writePrinter(QStringLiteral("KASA"),
                                              QStringLiteral("dir:Spool/KASA"));
        ConfigStore& c = t.sys().config();
        // Turns on long bills with 30 lines on the first slip. The template has 50 numbered lines.
        c.WriteConfig(QStringLiteral("Adisyon"),
                      QStringLiteral("Epson TMU Printerda Uzun Adisyon Bas"), QStringLiteral("1"));
        c.WriteConfig(QStringLiteral("Adisyon Basimi"),
                      QStringLiteral("1.Sayfada Adisyon kalemleri sayisi"), QStringLiteral("30"));
        writeFile(QDir(t.home()).filePath(QStringLiteral("Tsr/Adisyon.rpf")),
                  numbered(50).join(QStringLiteral("\r\n")).toUtf8());
        OutputRouter router(t.sys());
        // Breaks after lines 30 and 45: three slips, the waiter inserting
        // the next one twice.
        QVERIFY(
            router.PrintTemplate(QStringLiteral("ADISYON.RPF"), {}, {}, QStringLiteral("KASA")));
        const QDir spool(QDir(t.home()).filePath(QStringLiteral("Spool/KASA")));
        QCOMPARE(spool.entryList(QDir::Files).size(), 3);
        // Before each later slip, one prompt asks for the next slip, so there are two prompts for
        // three slips.
        QCOMPARE(t.ui().shownTexts(),
                 QStringList(2, QStringLiteral("2. Adisyonu Taktiktan Sonra TAMAM a basiniz...")));

        // Printed once when the slips are not to be split.
        c.WriteComputerConfig(QStringLiteral("Adisyon"),
                              QStringLiteral("Uzun Adisyonlari 2 sayfada bas"),
                              QStringLiteral("0"));
        QVERIFY(
            router.PrintTemplate(QStringLiteral("ADISYON.RPF"), {}, {}, QStringLiteral("KASA")));
        // With the split setting at 0 for this computer, the same bill adds a single spool file: 3
        // + 1 = 4.
        QCOMPARE(spool.entryList(QDir::Files).size(), 4);
    }

    void designModeAndRawFiles()
    {
        TestSystem t;
        QList<QStringList> started;
        // Records each program start instead of running it. The starter is reset with an empty
        // function before the raw-file part.
        OutputRouter::setProgramStarter([&](const QString& program, const QStringList& args) {
            started << (QStringList{program} + args);
            return true;
        });
        writeFile(QDir(t.home()).filePath(QStringLiteral("Tsr/STOK.LST")), "[ADI]\r\n");
        OutputRouter router(t.sys());
        router.setListOutputMode(OutputMode::Design);
        // No password set: the editor opens the template, a single argument.
        QVERIFY(!router.PrintTemplate(QStringLiteral("stok.lst"), {}, {}));
        QCOMPARE(started,
                 (QList<QStringList>{{QStringLiteral("xdg-open"),
                                      QDir(t.home()).filePath(QStringLiteral("Tsr/STOK.LST"))}}));
        OutputRouter::setProgramStarter({});

        PrinterSettings(t.sys()).writePrinter(QStringLiteral("KASA"),
                                              QStringLiteral("dir:Spool/KASA"));
        const QString file = QDir(t.home()).filePath(QStringLiteral("fis.bin"));
        // The raw file is written with an explicit length of 8. It must reach the spool folder
        // byte for byte, with no code-page conversion and no added condensed byte or form feed.
        writeFile(file, QByteArray("\x1b@Fi\xfe\r\n\x0c", 8));
        QVERIFY(router.PrintRawFile(file, QStringLiteral("KASA")));
        QCOMPARE(readSpool(QDir(t.home()).filePath(QStringLiteral("Spool/KASA"))),
                 QByteArray("\x1b@Fi\xfe\r\n\x0c", 8));
        QVERIFY(!router.PrintRawFile(file + QStringLiteral(".yok"), QStringLiteral("KASA")));
        QVERIFY(!router.PrintRawFile(file, QStringLiteral("YOK")));
        // The missing file and the unknown printer each show their own message, in the order of
        // the two calls.
        QCOMPARE(t.ui().shownTexts(), (QStringList{"Error:OpenFile!", "Error:OpenPrinter!"}));
    }

    void exportsThroughTheRouter()
    {
        TestSystem t;
        QStringList started;
        OutputRouter::setProgramStarter([&](const QString& program, const QStringList& args) {
            started << program + QLatin1Char(' ') + args.join(QLatin1Char(' '));
            return true;
        });
        const TemplateData rows(SqlResult({QStringLiteral("ADI")}, {{QStringLiteral("a\"b")}}));
        OutputRouter router(t.sys());
        t.sys().config().WriteComputerConfig(
            QStringLiteral("Excel"), QStringLiteral("CSV formatinda kaydet"), QStringLiteral("1"));
        const QString csv = router.SpreadsheetExport(rows, QStringLiteral("Satis.rpr"));
        QCOMPARE(csv, QDir(t.home()).filePath(QStringLiteral("EXPORT/SATIS.csv")));
        QVERIFY(started.isEmpty());

        t.sys().config().WriteComputerConfig(
            QStringLiteral("Excel"), QStringLiteral("CSV formatinda kaydet"), QStringLiteral("0"));
        // With CSV off, the workbook keeps the whole template name, "Satis.rpr.xlsx". It is opened
        // with xdg-open, and the path is passed as a single argument.
        const QString xlsx = router.SpreadsheetExport(rows, QStringLiteral("Satis.rpr"));
        QVERIFY(xlsx.endsWith(QStringLiteral("EXPORT/Satis.rpr.xlsx")));
        QVERIFY(QFile::exists(xlsx));
        // The spreadsheet program gets the file as one argument.
        QCOMPARE(started, QStringList{QStringLiteral("xdg-open ") + xlsx});

        // The text file lands below Text/ unless a full path is given.
        t.ui().queueAnswer(QStringLiteral("rapor"));
        const QString text =
            router.saveTextFile({QStringLiteral("x")}, QStringLiteral("SATIS.RPR"));
        QCOMPARE(text, QDir(t.home()).filePath(QStringLiteral("Text/rapor.Txt")));

        const QString xml = router.saveXml(rows);
        QFile f(xml);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The double quote in the field value is written as &quot; inside the FIELD element.
        QVERIFY(f.readAll().contains("<FIELD NAME=\"ADI\">a&quot;b</FIELD>"));
        OutputRouter::setProgramStarter({});
    }

    // An order ticket the dispatch queues itself gets what every raw
    // document gets: the routing's switch, the condensed byte, pages with
    // their headers repeated, the final form feed, the printer's code page.
    void aTicketIsRawOutputLikeAnyOther()
    {
        TestSystem t;
        PrinterSettings(t.sys()).writePrinter(QStringLiteral("ANA MUTFAK"),
                                              QStringLiteral("dir:Spool/MUTFAK"));
        // Ten lines a page. Twenty ticket lines, with the title and ruler at indexes 3 and 4
        // repeated on later pages, give two page ends plus the final form feed. The ruler appears
        // three times: once in the text and once on each later page.
        t.sys().config().WriteComputerConfig(QStringLiteral("Printer"),
                                             QStringLiteral("DOS Çıktı Satır Sayısı"),
                                             QStringLiteral("10"));
        TextDocument ticket;
        ticket.templateName = QStringLiteral("SIPARIS.RPF");
        ticket.kind = TemplateKind::Form;
        ticket.lines = numbered(20, QStringLiteral("Köfte "));
        ticket.lines[3] = QStringLiteral(" Adet  Ürün");
        ticket.lines[4] = QStringLiteral("----- -----");
        OutputRouter router(t.sys());
        // The group printer's name as the settings give it.
        const OutputRouter::RawDocument raw =
            router.rawDocument(QStringLiteral("SIPARIS.RPF"), ticket, {}, QStringLiteral("MUTFAK"));
        QVERIFY(raw.toPrinter);
        const QList<QByteArray> lines = raw.bytes.split('\n');
        QVERIFY(lines.first().endsWith("\x0f\r"));
        QCOMPARE(raw.bytes.count('\x0c'), 3); // two page ends and the last one
        QCOMPARE(raw.bytes.count("----- -----"), 3);
        QVERIFY(raw.bytes.endsWith("\x0c\r\n"));
        // No code page was given for this printer, so the bytes are in CP857.
        QVERIFY(raw.bytes.contains(CodePage::cp857().encode(QStringLiteral("Köfte 19"))));
        // raw.text keeps the first line without the condensed byte.
        QVERIFY(raw.text.startsWith(QStringLiteral("Köfte 0\r\n")));

        // With the direct output switch off the session's output mode
        // decides: the window shows the ticket and nothing is to be queued.
        t.sys().config().WriteConfig(QStringLiteral("Yazici"),
                                     QStringLiteral("Siparis ve Adisyon Direk Dos Ciktisi Ver"),
                                     QStringLiteral("0"));
        // The switch is off and the session is in the first screen mode, so the ticket goes to the
        // window. All 20 lines are kept there, without paging. Switching the session to Printer
        // sends it to the printer again.
        router.setListOutputMode(OutputMode::ScreenI);
        QVERIFY(
            !router.rawDocument(QStringLiteral("SIPARIS.RPF"), ticket, {}, QStringLiteral("MUTFAK"))
                 .toPrinter);
        QCOMPARE(router.lastTarget(), OutputTarget::Window);
        QCOMPARE(router.lastWindowLines().size(), 20);
        router.setListOutputMode(OutputMode::Printer);
        QVERIFY(
            router.rawDocument(QStringLiteral("SIPARIS.RPF"), ticket, {}, QStringLiteral("MUTFAK"))
                .toPrinter);
    }

    // Every slip of a long bill is in the queue before the first is sent: a
    // printer that fails holds up the later slips, it never loses them.
    void aFailingSlipHoldsUpTheLaterOnes()
    {
        TestSystem t;
        // Listens on a free local port and closes it, so the printer's address refuses
        // connections.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const QString refusing = QStringLiteral("tcp://127.0.0.1:%1").arg(probe.serverPort());
        probe.close();
        PrinterSettings(t.sys()).writePrinter(QStringLiteral("KASA"), refusing);
        ConfigStore& c = t.sys().config();
        c.WriteConfig(QStringLiteral("Adisyon"),
                      QStringLiteral("Epson TMU Printerda Uzun Adisyon Bas"), QStringLiteral("1"));
        c.WriteConfig(QStringLiteral("Adisyon Basimi"),
                      QStringLiteral("1.Sayfada Adisyon kalemleri sayisi"), QStringLiteral("30"));
        writeFile(QDir(t.home()).filePath(QStringLiteral("Tsr/Adisyon.rpf")),
                  numbered(50).join(QStringLiteral("\r\n")).toUtf8());
        OutputRouter router(t.sys());
        QVERIFY(
            !router.PrintTemplate(QStringLiteral("ADISYON.RPF"), {}, {}, QStringLiteral("KASA")));
        // Nobody is asked to put in a slip that would not print; the waiter
        // hears which printer failed.
        QCOMPARE(t.ui().shownTexts().size(), 1);
        // Only the failure message is shown. It names the printer, and no prompt to insert a slip
        // appears.
        QVERIFY(t.ui().shownTexts().first().startsWith(QStringLiteral("KASA ")));
        PrintQueue queue(t.sys());
        const QList<PrintQueue::Job> waiting = queue.waitingJobs(QStringLiteral("KASA"));
        // All three slips are queued. Only the first was tried, once; the third was never tried.
        QCOMPARE(waiting.size(), 3);
        QCOMPARE(waiting[0].attempts, 1);
        QCOMPARE(waiting[2].attempts, 0);

        PrinterSettings(t.sys()).writePrinter(QStringLiteral("KASA"),
                                              QStringLiteral("dir:Spool/KASA"));
        QCOMPARE(queue.retryPending(), 3);
        const QDir spool(QDir(t.home()).filePath(QStringLiteral("Spool/KASA")));
        const QStringList files = spool.entryList(QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 3);
        const QList<QByteArray> firstLines{"satir 0", "satir 31", "satir 46"};
        for (int i = 0; i < 3; ++i) {
            QFile f(spool.filePath(files[i]));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(f.readAll().contains(firstLines[i]), qPrintable(files[i]));
        }
    }
};

QTEST_GUILESS_MAIN(TestOutput)
#include "tst_output.moc"
