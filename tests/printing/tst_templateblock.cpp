// Block lines: one row per detail record, group and subgroup breaks with
// their totals, calculated and difference fields, the separator, the grand
// total, reserved rows and the trailer.
#include "printing/fixedtemplateenvironment.h"
#include "printing/printercodes.h"
#include "printing/templateengine.h"

#include <QTest>

using namespace kavro;

namespace {

// Wraps column names and row values into detail data built from an SqlResult, as the engine reads
// from a query.
TemplateData rows(const QStringList& columns, const QList<QVariantList>& values)
{
    return TemplateData(SqlResult(columns, values));
}

// Three sold items in two groups.
TemplateData sales()
{
    // Group A holds two rows summing to 30,50 and group B one row of 2,25, so the grand total is
    // 32,75.
    return rows({QStringLiteral("GRUP"), QStringLiteral("ADI"), QStringLiteral("TUTAR")},
                {{QStringLiteral("A"), QStringLiteral("Çorba"), 10.5},
                 {QStringLiteral("A"), QStringLiteral("Kebap"), 20.0},
                 {QStringLiteral("B"), QStringLiteral("Su"), 2.25}});
}

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Reports the first differing line with its index and both texts, which reads better than one list
// comparison. The size is compared only after the common lines, so a missing or extra trailing
// line still fails.
void compareLines(const QStringList& actual, const QStringList& expected)
{
    for (qsizetype k = 0; k < qMin(actual.size(), expected.size()); ++k)
        if (actual.at(k) != expected.at(k))
            QFAIL(qPrintable(QStringLiteral("line %1:\n  got      \"%2\"\n  expected \"%3\"")
                                 .arg(k)
                                 .arg(actual.at(k), expected.at(k))));
    QCOMPARE(actual.size(), expected.size());
}

} // namespace

class TestTemplateBlock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each field takes the width of its brackets. "[$TUTAR   ]" is eleven characters, so 10,50 is
    // right-aligned in eleven columns, and the rendered line is 35 wide with a space where each
    // brace stood. After the block, 05 reserves five rows. Three detail rows leave two blank ones
    // before the list trailer, which counts the listed records.
    void groupsWithTotalsReservedRowsAndTrailer()
    {
        FixedTemplateEnvironment env;
        TemplateEngine engine(env);
        const TextDocument doc = engine.fillLines(
            {QStringLiteral("Satışlar"), QStringLiteral("{[^GRUP   ] [ADI     ] [$TUTAR   ]}05x"),
             QStringLiteral("son")},
            TemplateKind::List, TemplateData(), sales(), QStringLiteral("SATIS.LST"));
        QVERIFY2(doc.ok(), qPrintable(doc.error));
        // The group rule is one column shorter than the 34 equals signs of the grand total line.
        const QString rule = QStringLiteral(" ") + QString(33, QLatin1Char('_'));
        compareLines(doc.lines,
                     {QStringLiteral("Satışlar"),
                      QStringLiteral(" Grup : A"),
                      QStringLiteral(" ........"),
                      QStringLiteral(" A          Çorba            10,50 "),
                      QStringLiteral(" A          Kebap            20,00 "),
                      rule,
                      QStringLiteral(" Adet :    2") + blanks(17) + QStringLiteral("30,50 "),
                      QString(),
                      QStringLiteral(" Grup : B"),
                      QStringLiteral(" ........"),
                      QStringLiteral(" B          Su                2,25 "),
                      rule,
                      QStringLiteral(" Adet :    1") + blanks(18) + QStringLiteral("2,25 "),
                      QString(),
                      QStringLiteral(" ") + QString(34, QLatin1Char('=')),
                      blanks(29) + QStringLiteral("32,75 "),
                      QString(),
                      QString(),
                      QStringLiteral(" "),
                      QStringLiteral(" _______________"),
                      QStringLiteral(" Listelenen    3"),
                      QStringLiteral(" "),
                      QStringLiteral("son")});
        // With one line above the block, the page heads are an empty line followed by that line.
        QCOMPARE(engine.session().pageHeaderLines,
                 QStringList({QString(), QStringLiteral("Satışlar")}));
    }

    // A form closes with the grand total and a single-space line but prints no reserved rows or
    // trailer. Its two lines above the block become the page heads.
    void formWithoutGroupsHasNoTrailer()
    {
        FixedTemplateEnvironment env;
        TemplateEngine engine(env);
        const TextDocument doc =
            engine.fillLines({QStringLiteral("Ürün       Tutar"), QStringLiteral("-----"),
                              QStringLiteral("{[ADI     ] [$TUTAR ]}")},
                             TemplateKind::Form, TemplateData(), sales());
        compareLines(doc.lines, {QStringLiteral("Ürün       Tutar"), QStringLiteral("-----"),
                                 QStringLiteral(" Çorba          10,50 "),
                                 QStringLiteral(" Kebap          20,00 "),
                                 QStringLiteral(" Su              2,25 "),
                                 QStringLiteral(" ") + QString(21, QLatin1Char('=')),
                                 blanks(16) + QStringLiteral("32,75 "), QStringLiteral(" ")});
        QCOMPARE(engine.session().pageHeaderLines,
                 QStringList({QStringLiteral("Ürün       Tutar"), QStringLiteral("-----")}));
    }

    // &02*03 multiplies the line's second and third fields, ADET and FIYAT: 2 × 1,50 = 3,00 and 3
    // × 4,25 = 12,75.
    void calculatedFieldsAndTheirSums()
    {
        FixedTemplateEnvironment env;
        TemplateEngine engine(env);
        const TemplateData detail =
            rows({QStringLiteral("ADI"), QStringLiteral("ADET"), QStringLiteral("FIYAT")},
                 {{QStringLiteral("Çay"), 2, 1.5}, {QStringLiteral("Kek"), 3, 4.25}});
        const TextDocument doc =
            engine.fillLines({QStringLiteral("{[ADI  ] [>ADET] [$FIYAT ] [$&02*03  ]}")},
                             TemplateKind::Form, TemplateData(), detail);
        // The total leaves ADET blank, because ">" only right-aligns. Under FIYAT it sums to 5,75
        // and under the product to 15,75.
        compareLines(doc.lines,
                     {QStringLiteral(" Çay           2      1,50        3,00 "),
                      QStringLiteral(" Kek           3      4,25       12,75 "),
                      QStringLiteral(" ") + QString(38, QLatin1Char('=')),
                      blanks(17) + QStringLiteral("     5,75       15,75 "), QStringLiteral(" ")});
    }

    // &&02-03 keeps a running difference of BORC less ALACAK across rows. The trailing BA letters
    // supply the debit and credit marks.
    void runningDifferenceWithDebitCreditMark()
    {
        FixedTemplateEnvironment env;
        TemplateEngine engine(env);
        const TemplateData detail =
            rows({QStringLiteral("KODU"), QStringLiteral("BORC"), QStringLiteral("ALACAK")},
                 {{QStringLiteral("100"), 50.0, 20.0},
                  {QStringLiteral("101"), 10.0, 60.0},
                  {QStringLiteral("102"), 20.0, 0.0}});
        const TextDocument doc =
            engine.fillLines({QStringLiteral("{[KODU] [$BORC  ] [$ALACAK] [$&&02-03BA  ]}")},
                             TemplateKind::Form, TemplateData(), detail);
        // 50 − 20 = 30 is marked B. Then 30 + 10 − 60 = −20 is marked A, and −20 + 20 − 0 = 0 is
        // marked with a dash. The total row shows both columns at 80,00 and their difference of
        // zero.
        compareLines(doc.lines, {QStringLiteral(" 100        50,00     20,00      30,00 (B) "),
                                 QStringLiteral(" 101        10,00     60,00     -20,00 (A) "),
                                 QStringLiteral(" 102        20,00      0,00       0,00 (-) "),
                                 QStringLiteral(" ") + QString(42, QLatin1Char('=')),
                                 blanks(7) + QStringLiteral("     80,00     80,00       0,00 (-) "),
                                 QStringLiteral(" ")});
    }

    // "^" opens a group on G and "_" a subgroup on S inside it. "+" sums N with no decimals.
    void subgroupsInsideGroups()
    {
        FixedTemplateEnvironment env;
        TemplateEngine engine(env);
        const TemplateData detail =
            rows({QStringLiteral("G"), QStringLiteral("S"), QStringLiteral("N")},
                 {{QStringLiteral("A"), QStringLiteral("x"), 1},
                  {QStringLiteral("A"), QStringLiteral("x"), 2},
                  {QStringLiteral("A"), QStringLiteral("y"), 3},
                  {QStringLiteral("B"), QStringLiteral("y"), 4}});
        const TextDocument doc = engine.fillLines({QStringLiteral("{[^G] [_S] [+N]}")},
                                                  TemplateKind::Form, TemplateData(), detail);
        // Subgroups end with a dotted line and "Adet:", groups with an underscore rule and "Adet
        // :". A subgroup starts again whenever its group changes, so y appears under both A and B.
        const QString dots = QStringLiteral("   .  .  .  . .");
        const QString rule = QStringLiteral(" ") + QString(14, QLatin1Char('_'));
        compareLines(doc.lines, {QStringLiteral(" Grup : A"),
                                 QStringLiteral(" ........"),
                                 QStringLiteral("   Alt Grup : x"),
                                 QStringLiteral(" A    x       1 "),
                                 QStringLiteral(" A    x       2 "),
                                 dots,
                                 QStringLiteral("   Adet:   2  3 "),
                                 QString(),
                                 QStringLiteral("   Alt Grup : y"),
                                 QStringLiteral(" A    y       3 "),
                                 dots,
                                 QStringLiteral("   Adet:   1  3 "),
                                 QString(),
                                 rule,
                                 QStringLiteral(" Adet :    3  6 "),
                                 QString(),
                                 QStringLiteral(" Grup : B"),
                                 QStringLiteral(" ........"),
                                 QStringLiteral("   Alt Grup : y"),
                                 QStringLiteral(" B    y       4 "),
                                 dots,
                                 QStringLiteral("   Adet:   1  4 "),
                                 QString(),
                                 rule,
                                 QStringLiteral(" Adet :    1  4 "),
                                 QString(),
                                 QStringLiteral(" ") + QString(15, QLatin1Char('=')),
                                 blanks(13) + QStringLiteral("10 "),
                                 QStringLiteral(" ")});
    }

    void recordNumbersAndDecimalMarkers()
    {
        FixedTemplateEnvironment env;
        TemplateEngine engine(env);
        const TemplateData detail = rows({QStringLiteral("N")}, {{1.25}, {2.5}});
        // "#" counts the rows; "|1" shows one decimal without summing, "~2"
        // two decimals summed.
        const TextDocument doc = engine.fillLines({QStringLiteral("{[>#  ] [|1N ] [~2N  ]}")},
                                                  TemplateKind::Form, TemplateData(), detail);
        // 1.25 shown with one decimal gives 1,3. Only the "~2" column is summed, to 1,25 + 2,50 =
        // 3,75.
        compareLines(doc.lines, {QStringLiteral("      1    1,3    1,25 "),
                                 QStringLiteral("      2    2,5    2,50 "),
                                 QStringLiteral(" ") + QString(22, QLatin1Char('=')),
                                 blanks(18) + QStringLiteral("3,75 "), QStringLiteral(" ")});
    }

    // A euro field sums inside groups, but its column stays blank on the grand total line.
    void euroFieldsAddUpInGroupsOnly()
    {
        FixedTemplateEnvironment env;
        TemplateEngine engine(env);
        const TemplateData detail = rows({QStringLiteral("G"), QStringLiteral("N")},
                                         {{QStringLiteral("A"), 1.0}, {QStringLiteral("B"), 2.0}});
        const TextDocument doc = engine.fillLines({QStringLiteral("{[^G] [$N  ] [€N  ]}")},
                                                  TemplateKind::Form, TemplateData(), detail);
        // The twelve-column count covers the "$" column's group total, so the 1,00 shown on each
        // group line is the euro sum.
        const QString rule = QStringLiteral(" ") + QString(18, QLatin1Char('_'));
        // The count covers the first twelve columns, the "$" total with them.
        compareLines(
            doc.lines,
            {QStringLiteral(" Grup : A"), QStringLiteral(" ........"),
             QStringLiteral(" A      1,00   1,00 "), rule, QStringLiteral(" Adet :    1   1,00 "),
             QString(), QStringLiteral(" Grup : B"), QStringLiteral(" ........"),
             QStringLiteral(" B      2,00   2,00 "), rule, QStringLiteral(" Adet :    1   2,00 "),
             QString(), QStringLiteral(" ") + QString(19, QLatin1Char('=')),
             blanks(8) + QStringLiteral("3,00") + blanks(8), QStringLiteral(" ")});
    }

    // The é between the fields in the template breaks each row into two printed lines. The é
    // inside the value Café does not.
    void rowContinuesWhereTheTemplateHasItsSplitLetter()
    {
        FixedTemplateEnvironment env;
        TemplateEngine engine(env);
        const TemplateData detail = rows({QStringLiteral("ADI"), QStringLiteral("ADET")},
                                         {{QStringLiteral("Café"), 2}, {QStringLiteral("Su"), 1}});
        const TextDocument doc = engine.fillLines({QStringLiteral("{[ADI    ]é[>ADET]}")},
                                                  TemplateKind::Form, TemplateData(), detail);
        // The grand total is broken the same way, into a ten-column part and an eight-column part.
        compareLines(doc.lines, {QStringLiteral(" Café     "), QStringLiteral("      2 "),
                                 QStringLiteral(" Su       "), QStringLiteral("      1 "),
                                 QStringLiteral(" ") + QString(10, QLatin1Char('=')), blanks(10),
                                 blanks(8), QStringLiteral(" ")});
    }

    // Rows whose YAZ is set print blank only in ADISYON.RPF with the leave-on-table setting on. A
    // kitchen ticket or the setting at 0 prints them.
    void linesAlreadyPrintedStayBlank_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("leaveOnTable");
        QTest::addColumn<QString>("firstRow");
        QTest::newRow("check") << "ADISYON.RPF"
                               << "1"
                               << "";
        QTest::newRow("kitchen ticket") << "Tsr\\siparis.rpf"
                                        << "1"
                                        << " Çay     ";
        QTest::newRow("switched off") << "ADISYON.RPF"
                                      << "0"
                                      << " Çay     ";
    }
    void linesAlreadyPrintedStayBlank()
    {
        QFETCH(QString, name);
        QFETCH(QString, leaveOnTable);
        QFETCH(QString, firstRow);
        FixedTemplateEnvironment env;
        // The setting key is the section and name joined by a slash, as the environment looks it
        // up.
        env.settings.insert(QStringLiteral("Adisyon/Adisyonu Yazdırıp Masaya Bırak"), leaveOnTable);
        TemplateEngine engine(env);
        // The master record carries YAZCOUNT 1, matching the one detail row whose YAZ is set.
        const TemplateData master = TemplateData::record({{QStringLiteral("YAZCOUNT"), 1}});
        const TemplateData detail = rows({QStringLiteral("ADI"), QStringLiteral("YAZ")},
                                         {{QStringLiteral("Çay"), 1}, {QStringLiteral("Kek"), 0}});
        const TextDocument doc = engine.fillLines({QStringLiteral("{[ADI  ]}")}, TemplateKind::Form,
                                                  master, detail, name);
        // Kek has YAZ 0, so it prints in every case.
        QCOMPARE(doc.lines.mid(0, 2), QStringList({firstRow, QStringLiteral(" Kek     ")}));
    }

    // With the setting on, a row whose FONT column is 1 is wrapped in printer markers: codes 27
    // and 71 before it, 27 and 72 after. A row with FONT 0 stays plain.
    void boldRowsByTheirFontColumn()
    {
        FixedTemplateEnvironment env;
        env.settings.insert(QStringLiteral("Printer/FONT Alanina Göre Koyu Yaz"),
                            QStringLiteral("1"));
        TemplateEngine engine(env);
        const TemplateData detail = rows({QStringLiteral("ADI"), QStringLiteral("FONT")},
                                         {{QStringLiteral("Çay"), 1}, {QStringLiteral("Kek"), 0}});
        const TextDocument doc = engine.fillLines({QStringLiteral("{[ADI  ]}")}, TemplateKind::Form,
                                                  TemplateData(), detail);
        const QString on = QString(PrinterCodes::marker(27)) + PrinterCodes::marker(71);
        const QString off = QString(PrinterCodes::marker(27)) + PrinterCodes::marker(72);
        QCOMPARE(doc.lines.mid(0, 2), QStringList({on + QStringLiteral(" Çay     ") + off,
                                                   QStringLiteral(" Kek     ")}));
    }

    // Both fields name the missing column YOK, yet the question is put only once. The answer then
    // decides between going on and stopping.
    void unknownColumnIsAskedOnce_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("go on") << true;
        QTest::newRow("stop") << false;
    }
    void unknownColumnIsAskedOnce()
    {
        QFETCH(bool, answer);
        FixedTemplateEnvironment env;
        env.answer = answer;
        TemplateEngine engine(env);
        const TextDocument doc =
            engine.fillLines({QStringLiteral("başlık"), QStringLiteral("{[3YOK] [YOK] [ADI  ]}")},
                             TemplateKind::Form, TemplateData(), sales());
        QCOMPARE(env.questions,
                 QStringList{QStringLiteral("YOK isimli alan hatali ; Devam Edilsin mi ?")});
        if (answer) {
            QVERIFY(doc.ok());
            // Both unknown fields print blank, so ADI starts after 14 columns: the leading space,
            // six columns, a space, five columns and a space.
            QCOMPARE(doc.lines.at(1), blanks(14) + QStringLiteral("Çorba   "));
        } else {
            // Stopping returns the question text as the error and no lines at all.
            QCOMPARE(doc.error, env.questions.first());
            QVERIFY(doc.lines.isEmpty());
        }
    }

    // With no detail data at all, the whole block line becomes one space, with no totals, reserved
    // rows or trailer.
    void withoutDetailTheBlockIsOneBlankLine()
    {
        FixedTemplateEnvironment env;
        TemplateEngine engine(env);
        const TextDocument doc = engine.fillLines(
            {QStringLiteral("a"), QStringLiteral("{[ADI] [$TUTAR]}05x"), QStringLiteral("b")},
            TemplateKind::List, TemplateData(), TemplateData());
        QCOMPARE(doc.lines,
                 QStringList({QStringLiteral("a"), QStringLiteral(" "), QStringLiteral("b")}));
    }

    // A result with columns but no rows still prints the grand total at 0,00. It also prints all
    // five reserved rows, since no detail row used any, and a trailer counting 0.
    void emptyDetailStillHasItsTotalsReservedRowsAndTrailer()
    {
        FixedTemplateEnvironment env;
        TemplateEngine engine(env);
        const TemplateData empty(SqlResult({QStringLiteral("ADI"), QStringLiteral("TUTAR")}, {}));
        const TextDocument doc = engine.fillLines({QStringLiteral("{[ADI  ] [$TUTAR ]}05x")},
                                                  TemplateKind::List, TemplateData(), empty);
        compareLines(doc.lines,
                     {QStringLiteral(" ") + QString(18, QLatin1Char('=')),
                      blanks(14) + QStringLiteral("0,00 "), QString(), QString(), QString(),
                      QString(), QString(), QStringLiteral(" "), QStringLiteral(" _______________"),
                      QStringLiteral(" Listelenen    0"), QStringLiteral(" ")});
    }

    // In a list the trimmed report conditions go after the title and before the column titles,
    // followed by an empty line. A form prints no conditions.
    void reportConditionsStandAboveTheColumnTitlesOfLists_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("head");
        const QStringList plain = {QStringLiteral("Başlık"), QStringLiteral("Adı"),
                                   QStringLiteral("---")};
        QTest::newRow("list") << int(TemplateKind::List)
                              << QStringList({QStringLiteral("Başlık"),
                                              QStringLiteral(" Tarih >= 01.12.2"), QString(),
                                              QStringLiteral("Adı"), QStringLiteral("---")});
        QTest::newRow("form") << int(TemplateKind::Form) << plain;
    }
    void reportConditionsStandAboveTheColumnTitlesOfLists()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, head);
        FixedTemplateEnvironment env;
        TemplateEngine engine(env);
        engine.session().reportConditions = QStringLiteral("  Tarih >= 01.12.2026  ");
        // The conditions are cut to the block line's width less one.
        const TextDocument doc =
            engine.fillLines({QStringLiteral("Başlık"), QStringLiteral("Adı"),
                              QStringLiteral("---"), QStringLiteral("{[ADI          ]}")},
                             TemplateKind(kind), TemplateData(), sales());
        QCOMPARE(doc.lines.mid(0, head.size()), head);
        // The conditions never become page heads. In both kinds the heads are the two lines above
        // the block.
        QCOMPARE(engine.session().pageHeaderLines,
                 QStringList({QStringLiteral("Adı"), QStringLiteral("---")}));
    }

    // In fmizan.lst only main account codes count towards the totals, so 100.01 is printed but not
    // added. The difference setting decides how the balance totals are found.
    void trialBalanceCountsMainAccountsOnly_data()
    {
        QTest::addColumn<QString>("difference");
        QTest::addColumn<QString>("balances");
        QTest::newRow("balances as summed") << "0"
                                            << "   70,00    40,00 ";
        QTest::newRow("balances from the totals") << "1"
                                                  << "   30,00     0,00 ";
    }
    void trialBalanceCountsMainAccountsOnly()
    {
        QFETCH(QString, difference);
        QFETCH(QString, balances);
        FixedTemplateEnvironment env;
        env.settings.insert(
            QStringLiteral("Genel Tanimlar/Mizanda Bakiye Sutunlarini Fark Alarak Hesapla"),
            difference);
        TemplateEngine engine(env);
        const TemplateData detail =
            rows({QStringLiteral("KODU"), QStringLiteral("ADI"), QStringLiteral("BORC"),
                  QStringLiteral("ALAC"), QStringLiteral("BB"), QStringLiteral("BA")},
                 {{QStringLiteral("100"), QStringLiteral("Kasa"), 100.0, 30.0, 70.0, 0.0},
                  {QStringLiteral("100.01"), QStringLiteral("Alt"), 100.0, 30.0, 70.0, 0.0},
                  {QStringLiteral("320"), QStringLiteral("Sat"), 10.0, 50.0, 0.0, 40.0}});
        const TextDocument doc = engine.fillLines(
            {QStringLiteral("{[KODU  ] [ADI] [$BORC ] [$ALAC ] [$BB   ] [$BA   ]}")},
            TemplateKind::List, TemplateData(), detail, QStringLiteral("fmizan.lst"));
        // The sub-account row prints like any other row.
        QCOMPARE(doc.lines.at(1),
                 QStringLiteral(" 100.01   Alt     100,00    30,00    70,00     0,00 "));
        // BORC totals 100 + 10 = 110 and ALAC 30 + 50 = 80. Summed balances give 70 and 40.
        // Balances from the totals give 110 − 80 = 30 on the debit side and 0 on the credit side.
        QCOMPARE(doc.lines.at(4), blanks(16) + QStringLiteral("  110,00    80,00 ") + balances);
    }

    void malformedBlocksNeitherLoopNorOverrun()
    {
        FixedTemplateEnvironment env;
        TemplateEngine engine(env);
        const TemplateData detail =
            rows({QStringLiteral("A"), QStringLiteral("N")}, {{QStringLiteral("x"), 2.0}});
        // 201 fields: the one over the limit stays blank, with a message.
        QString wide = QStringLiteral("{");
        for (int k = 0; k < 201; ++k)
            wide += QStringLiteral("[A]");
        wide += QLatin1Char('}');
        TextDocument doc = engine.fillLines({wide}, TemplateKind::Form, TemplateData(), detail);
        QCOMPARE(env.errors.size(), 1);
        // Each "[A]" is three columns, so 200 fields show "x". The 201st stays blank and, with the
        // closing brace's space, leaves four blanks. Exactly one error is reported.
        QCOMPARE(doc.lines.first(),
                 QStringLiteral(" ") + QStringLiteral("x  ").repeated(200) + blanks(4));

        // Operands that name no field of the line leave the field unfilled.
        doc = engine.fillLines({QStringLiteral("{[>N] [$&01*07 ] [$&&99-01] [$&0x+01 ]}")},
                               TemplateKind::Form, TemplateData(), detail);
        // 07, 99 and 0x name no field of this four-field line, so those three fields stay blank.
        // Only the ten-wide spans and their spaces remain, 34 blanks after the right-aligned 2.
        QCOMPARE(doc.lines.first(), QStringLiteral("    2") + blanks(34));

        // "}" before "{", brackets and braces in odd places.
        for (const QString& line :
             {QStringLiteral("}x{[A]"), QStringLiteral("{}"), QStringLiteral("{[}]"),
              QStringLiteral("]{[A}"), QStringLiteral("{[&&]}99"), QStringLiteral("{[#]}")}) {
            // These lines check only that filling finishes and returns some output, not what it
            // prints.
            doc = engine.fillLines({line}, TemplateKind::List, TemplateData(), detail);
            QVERIFY2(!doc.lines.isEmpty(), qPrintable(line));
        }
    }
};

QTEST_GUILESS_MAIN(TestTemplateBlock)
#include "tst_templateblock.moc"
