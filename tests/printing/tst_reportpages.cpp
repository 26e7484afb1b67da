// Page printing of report texts: the page model (font codes, bold lines,
// page ends, heads and feet), this computer's settings, and the PDF handed
// to a stand-in for lp.
#include "printing/printercodes.h"
#include "printing/reportpagelayout.h"
#include "printing/reporttextprinter.h"
#include "support/testsystem.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace kavro;
using kavro::test::TestSystem;

namespace {

using Pages = QList<QStringList>;

// A page as "*" for bold, "{n}" for a size other than 9, then the text.
Pages shown(const ReportPageLayout::Result& laid)
{
    Pages out;
    for (const ReportPageLayout::Page& page : laid.pages) {
        QStringList lines;
        for (const ReportPageLayout::Line& line : page.lines) {
            QString s;
            if (line.bold)
                s += QLatin1Char('*');
            if (line.fontSize != 9)
                s += QStringLiteral("{%1}").arg(line.fontSize);
            lines << s + line.text;
        }
        out << lines;
    }
    return out;
}

const QString kRule = QStringLiteral("* ___________");
QString label(int n)
{
    return QStringLiteral("* Sayfa : ") + QString::number(n);
}

QStringList blanks(int n)
{
    return QStringList(n, QString());
}

} // namespace

class TestReportPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layout_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("perPage");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<Pages>("pages");
        QTest::addColumn<bool>("badCode");

        const QStringList heads{QStringLiteral("URUN   TUTAR"), QStringLiteral("------ -----")};
        const QStringList boldHeads{QStringLiteral("*URUN   TUTAR"),
                                    QStringLiteral("*------ -----")};
        const QStringList none;

        // The size holds from its line on, over the page end; the head and
        // foot keep the page's own size.
        QTest::newRow("font code")
            << QStringList{"a", "b@012c", "d", "e", "x", "f", "g"} << 5 << heads
            << Pages{QStringList{"a", "{12}b    c", "{12}d", "{12}e", "{12}x", "", kRule, label(1)},
                     QStringList{"", "", "", "*URUN   TUTAR", "*------ -----", "{12}f", "{12}g", "",
                                 kRule, label(2)}}
            << false;
        // Not three digits, or no usable size: the line stays as written in
        // the size before it.
        QTest::newRow("bad font codes")
            << QStringList{"@010x", "a@1x2", "b@000", "c@99", "mail@"} << 8 << none
            << Pages{QStringList{"{10}    x", "{10}a@1x2", "{10}b@000", "{10}c@99", "{10}mail@", "",
                                 "", "", "", kRule, label(1)}}
            << true;
        QTest::newRow("bold lines")
            << QStringList{QStringLiteral("ÕTOPLAM    10,00"), QStringLiteral("NAKIT      10,00"),
                           QStringLiteral("KART") + PrinterCodes::marker(0xD5) +
                               PrinterCodes::marker(27) + QStringLiteral("   5,00")}
            << 4 << none
            << Pages{QStringList{"* TOPLAM    10,00", "NAKIT      10,00", "*KART    5,00", "", "",
                                 kRule, label(1)}}
            << false;
        // Five lines on the first page, two on each later one (five less
        // three), numbered in order; a last line alone on its page goes
        // without the heads, and the last page is filled down to its foot.
        QStringList nine;
        for (int i = 1; i <= 9; ++i)
            nine << QStringLiteral("l%1").arg(i);
        QStringList p1 = nine.mid(0, 5);
        p1 << "" << kRule << label(1);
        QStringList p2 = blanks(3) + boldHeads + nine.mid(5, 2);
        p2 << "" << kRule << label(2);
        QStringList p3 = blanks(3) + boldHeads + nine.mid(7, 2);
        p3 << "" << kRule << label(3);
        QTest::newRow("page ends") << nine << 5 << heads << Pages{p1, p2, p3} << false;
        QStringList p3alone = blanks(3) + nine.mid(7, 1) + blanks(1);
        p3alone << "" << kRule << label(3);
        QTest::newRow("last line alone")
            << nine.mid(0, 8) << 5 << heads << Pages{p1, p2, p3alone} << false;
        QStringList p2bare = blanks(3) + nine.mid(5, 2);
        p2bare << "" << kRule << label(2);
        QStringList p1bare = nine.mid(0, 5);
        p1bare << "" << kRule << label(1);
        QTest::newRow("no page heads")
            << nine.mid(0, 7) << 5 << none << Pages{p1bare, p2bare} << false;
    }

    void layout()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, perPage);
        QFETCH(QStringList, headers);
        QFETCH(Pages, pages);
        QFETCH(bool, badCode);
        ReportPageLayout::Settings s;
        s.linesPerPage = perPage;
        s.headerLines = headers;
        const ReportPageLayout::Result laid = ReportPageLayout::lay(lines, s);
        QCOMPARE(shown(laid), pages);
        QCOMPARE(laid.badFontCode, badCode);
        for (int n = 0; n < laid.pages.size(); ++n)
            QCOMPARE(laid.pages[n].number, n + 1);
    }

    // A page must hold a line: no setting may leave it empty, and the
    // layout takes the default when handed one that would.
    void unusableSettingsMeanTheDefault()
    {
        for (const char* stored : {"0", "", "abc", "-5", "3", " 0 "})
            QCOMPARE(ReportPageLayout::linesPerPage(QString::fromLatin1(stored)), 75);
        QCOMPARE(ReportPageLayout::linesPerPage(QStringLiteral(" 60")), 60);
        for (const char* stored : {"0", "x", "500"})
            QCOMPARE(ReportPageLayout::fontSize(QString::fromLatin1(stored)), 9);
        QCOMPARE(ReportPageLayout::fontSize(QStringLiteral("11")), 11);

        QStringList hundred;
        for (int i = 0; i < 100; ++i)
            hundred << QString::number(i);
        for (int perPage : {0, -1, 2, 3}) {
            ReportPageLayout::Settings s;
            s.linesPerPage = perPage;
            const ReportPageLayout::Result laid = ReportPageLayout::lay(hundred, s);
            QCOMPARE(laid.pages.size(), 2);
            QCOMPARE(laid.pages[0].lines.at(74).text, QStringLiteral("74"));
            QCOMPARE(laid.pages[0].lines.at(75).text, QString());
        }
    }

    // Printed as the screen shows it: marks left alone, no heads and feet.
    void unpagedRunsOn()
    {
        ReportPageLayout::Settings s;
        s.linesPerPage = 4;
        s.paged = false;
        s.headerLines = {QStringLiteral("h1"), QStringLiteral("h2")};
        const QStringList lines{"Õa@012", "b", "c", "d", "e"};
        QCOMPARE(shown(ReportPageLayout::lay(lines, s)),
                 (Pages{QStringList{"Õa@012", "b", "c", "d"}, QStringList{"e"}}));
    }

    void textSplitsIntoLines()
    {
        QCOMPARE(ReportPageLayout::splitText(QStringLiteral("a\r\nb\n\nc\r\n")),
                 (QStringList{"a", "b", "", "c"}));
        QCOMPARE(ReportPageLayout::splitText(QString()), QStringList{QString()});
    }

    // The settings are this computer's; the PDF goes to the default printer
    // as one job with its title, and a bad font code is told once.
    void printsThroughLp()
    {
        TestSystem t;
        QTemporaryDir tools;
        QVERIFY(tools.isValid());
        const QString log = tools.filePath(QStringLiteral("lp.log"));
        const QString lp = tools.filePath(QStringLiteral("lp"));
        QFile stub(lp);
        QVERIFY(stub.open(QIODevice::WriteOnly));
        stub.write("#!/bin/sh\n"
                   "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$KAVRO_LP_ARGS\"; done\n"
                   "exit \"${KAVRO_LP_EXIT:-0}\"\n");
        stub.close();
        stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(tools.path()) + ':' + path);
        qputenv("KAVRO_LP_ARGS", QFile::encodeName(log));
        auto restore = qScopeGuard([&] {
            qputenv("PATH", path);
            qunsetenv("KAVRO_LP_EXIT");
        });

        ConfigStore& c = t.sys().config();
        c.WriteComputerConfig(QStringLiteral("Printer"),
                              QStringLiteral("Windows Çıktısında Satır Sayısı"),
                              QStringLiteral("10"));
        c.WriteComputerConfig(QStringLiteral("Printer"),
                              QStringLiteral("Windows Çıktısındaki Font Büyüklüğü"),
                              QStringLiteral("11"));
        t.sys().clearConfigCache();
        ReportTextPrinter printer(t.sys());
        QCOMPARE(printer.settings().linesPerPage, 10);
        QCOMPARE(printer.settings().fontSize, 11);

        QStringList lines;
        for (int i = 0; i < 20; ++i)
            lines << QStringLiteral("satir %1 @1x2").arg(i);
        QString error;
        QVERIFY2(printer.printJob(lines.join('\n'), QStringLiteral("X RAPORU"), &error),
                 qPrintable(error));
        QVERIFY2(printer.printPages(lines.join('\n'), &error), qPrintable(error));
        // Only the paged print reads the marks.
        QCOMPARE(t.ui().shownTexts().count(ReportPageLayout::fontCodeError()), 1);

        QFile args(log);
        QVERIFY(args.open(QIODevice::ReadOnly));
        const QStringList given = QString::fromUtf8(args.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(given.size(), 6);
        QCOMPARE(given.mid(0, 2), (QStringList{"-t", "X RAPORU"}));
        QCOMPARE(given.mid(3, 2), (QStringList{"-t", ReportTextPrinter::pagesTitle()}));
        QVERIFY(!given.contains(QStringLiteral("-d")));
        // 10 lines, then 7 and 3: three pages in the PDF and in the event.
        QFile pdf(given.last());
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.readAll().count("/Type /Page\n"), 3);
        QCOMPARE(pdf.permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
        const ScriptedInteraction::Event printed = t.ui().events().last();
        QCOMPARE(printed.kind, QStringLiteral("print"));
        QCOMPARE(printed.text.count(QStringLiteral("\f")), 3);
        QVERIFY(printed.text.contains(QStringLiteral(" Sayfa : 3")));

        qputenv("KAVRO_LP_EXIT", "1");
        QVERIFY(!printer.printPages(QStringLiteral("a"), &error));
        QVERIFY(error.startsWith(QStringLiteral("Sayfa yazıcısı işi almadı")));
        QVERIFY(!printer.printPages(QStringLiteral(" \n \n"), &error));
        QCOMPARE(error, ReportTextPrinter::nothingText());
    }
};

QTEST_MAIN(TestReportPages)
#include "tst_reportpages.moc"
