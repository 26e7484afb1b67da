// The default list template built from a grid's columns: its header, column
// titles, ruler and block line, written once and never overwritten, and
// filled like any other list.
#include "data/programfolder.h"
#include "printing/defaultlisttemplate.h"
#include "printing/fixedtemplateenvironment.h"
#include "printing/templateengine.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kavro;

namespace {

// Three grid columns; the last element, true on TUTAR alone, makes its block field carry > in
// Turkish and | in English.
QList<ListColumn> columns()
{
    return {{QStringLiteral("ADI"), QStringLiteral("Adı"), 100, false},
            {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 80, true},
            {QStringLiteral("TARIH"), QStringLiteral("Tarih"), 40, false}};
}

} // namespace

class TestTemplateList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buildsFromTheGridColumns()
    {
        const QStringList lines =
            DefaultListTemplate::build(columns(), QStringLiteral("Kasa Raporu"));
        QCOMPARE(lines.size(), 9);
        QCOMPARE(lines.at(0), QString());
        for (int k = 1; k <= 3; ++k)
            QCOMPARE(lines.at(k).size(), 105);
        QCOMPARE(lines.at(1).mid(87), QStringLiteral("Tarih : [BUGUN   ]"));
        QCOMPARE(lines.at(2).mid(1, 7), QStringLiteral("[UNVAN1"));
        // The UNVAN1 field runs from column 1 to column 85, leaving the right-hand labels to start
        // at column 87.
        QCOMPARE(lines.at(2).at(85), QLatin1Char(']'));
        QCOMPARE(lines.at(2).mid(87), QStringLiteral("Saat  : [>BUSAAT ]"));
        QCOMPARE(lines.at(3).mid(87), QStringLiteral("Yetki.: [PYETKILI]"));
        QCOMPARE(lines.at(4), QStringLiteral(" Kasa Raporu"));
        // Each title is padded to its field's width, with a leading blank and one blank between
        // columns, and the ruler follows the same widths.
        QCOMPARE(lines.at(6), QStringLiteral(" Adı          Tutar      Tarih     "));
        QCOMPARE(lines.at(7), QStringLiteral(" ------------ ---------- ----------"));
        QCOMPARE(lines.at(8), QStringLiteral("{[ADI       ] [>TUTAR  ] [TARIH   ]}"));

        // false selects the English labels, and TUTAR's > becomes |.
        const QStringList english =
            DefaultListTemplate::build(columns(), QStringLiteral("Cash Report"), false);
        QCOMPARE(english.at(1).mid(87, 8), QStringLiteral("Date  : "));
        QCOMPARE(english.at(8), QStringLiteral("{[ADI       ] [|TUTAR  ] [TARIH   ]}"));
    }

    void writtenOnceAndFilledLikeAnyList()
    {
        QTemporaryDir dir;
        const ProgramFolder folder(dir.path());
        QVERIFY(DefaultListTemplate::write(folder, columns(), QStringLiteral("KASA.LST"),
                                           QStringLiteral("Kasa Raporu")));
        // The second call uses the same name in another case with no columns and returns false;
        // the later fill still shows Kasa Raporu, so the first file was kept.
        QVERIFY(!DefaultListTemplate::write(folder, {}, QStringLiteral("kasa.lst"),
                                            QStringLiteral("Başka")));

        FixedTemplateEnvironment env;
        env.folder = dir.path() + QStringLiteral("/Tsr");
        env.title2 = QStringLiteral("Ege Mavi Otel");
        TemplateEngine engine(env);
        const TemplateData rows(
            SqlResult({QStringLiteral("ADI"), QStringLiteral("TUTAR"), QStringLiteral("TARIH")},
                      {{QStringLiteral("Nakit"), 1500.0, QDate(2026, 12, 14)}}));
        // The same rows serve as master and detail.
        const TextDocument doc = engine.fill(QStringLiteral("KASA.LST"), rows, rows);
        QVERIFY2(doc.ok(), qPrintable(doc.error));
        QCOMPARE(doc.lines.at(4), QStringLiteral(" Kasa Raporu"));
        QCOMPARE(doc.lines.at(3).left(15), QStringLiteral(" Ege Mavi Otel "));
        // Braces print as blanks and each field fills its width: TUTAR is no money column here, so
        // 1500.0 prints without decimals as 1.500, and the date as 14.12.2026.
        QCOMPARE(doc.lines.at(8), QStringLiteral(" Nakit             1.500 14.12.2026 "));
        QCOMPARE(doc.lines.last(), QStringLiteral(" "));
        // Below the rows come a line counting them and a last line of a single blank.
        QCOMPARE(doc.lines.at(doc.lines.size() - 2), QStringLiteral(" Listelenen    1"));
    }
};

QTEST_GUILESS_MAIN(TestTemplateList)
#include "tst_templatelist.moc"
