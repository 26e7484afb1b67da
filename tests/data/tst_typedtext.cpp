// Numbers typed the Turkish way, and texts cut to a column on whole
// characters.
#include "data/textcut.h"
#include "data/turkishnumber.h"

#include <QTest>

using namespace kavro;

// Tests of TurkishNumber::read, which takes a decimal comma and points between groups of three,
// and of TextCut::toWidth, which cuts text to a count of code points.
class TestTypedText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // "1.500" is read as thousands, so it gives 1500.00. "12.5", "1234.56" and "1,500" could be
    // read either way and are ambiguous. "1.50,5" has a two-digit group, and "1,5555" has four
    // decimals where two are allowed, so both are invalid.
    void turkishNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("read"); // "?" ambiguous, "!" invalid
        QTest::newRow("thousands") << "1.500"
                                   << "1500.00";
        QTest::newRow("thousands and kuruş") << "1.200,50"
                                             << "1200.50";
        QTest::newRow("one decimal") << "12,5"
                                     << "12.50";
        QTest::newRow("plain") << "1500"
                               << "1500.00";
        QTest::newRow("millions") << "1.234.567,89"
                                  << "1234567.89";
        QTest::newRow("spaces") << " 7,25 "
                                << "7.25";
        QTest::newRow("zero") << "0"
                              << "0.00";
        QTest::newRow("negative") << "-3,5"
                                  << "-3.50";
        QTest::newRow("a point for decimals") << "12.5"
                                              << "?";
        QTest::newRow("a point and two decimals") << "1234.56"
                                                  << "?";
        QTest::newRow("a comma grouping thousands") << "1,500"
                                                    << "?";
        QTest::newRow("too many decimals") << "1,5555"
                                           << "!";
        QTest::newRow("two commas") << "1,2,3"
                                    << "!";
        QTest::newRow("broken groups") << "1.50,5"
                                       << "!";
        QTest::newRow("two points, no groups") << "1.2.3"
                                               << "!";
        QTest::newRow("letters") << "abc"
                                 << "!";
        QTest::newRow("empty") << ""
                               << "!";
        QTest::newRow("comma alone") << ",5"
                                     << "!";
        QTest::newRow("Arabic-Indic digits") << "١٢"
                                             << "!";
    }
    void turkishNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, read);
        // The same 2 is passed to read and to toString, so every expected value has two decimal
        // places: "12,5" is read as 12.50.
        const TurkishNumber::Reading r = TurkishNumber::read(typed, 2);
        // "?" and "!" rows check only the verdict; every other row compares the value printed with
        // two decimals.
        if (read == u"?")
            QCOMPARE(r.verdict, TurkishNumber::Verdict::Ambiguous);
        else if (read == u"!")
            QCOMPARE(r.verdict, TurkishNumber::Verdict::Invalid);
        else
            QCOMPARE(r.value.toString(2), read);
    }

    // Width counts code points. A surrogate pair counts once and is never split, and a letter with
    // its combining mark is kept or dropped as one unit.
    void cutOnWholeCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("kept");
        const QString pizza = QString::fromUtf8("\xF0\x9F\x8D\x95"); // one code point, two units
        const QString iDot = QStringLiteral("i\u0307");              // a letter and its mark
        QTest::newRow("fits") << QStringLiteral("Çorba") << 5 << QStringLiteral("Çorba");
        QTest::newRow("plain cut") << QStringLiteral("Çorbalar") << 5 << QStringLiteral("Çorba");
        QTest::newRow("pair counts once")
            << QStringLiteral("ab") + pizza << 3 << QStringLiteral("ab") + pizza;
        QTest::newRow("pair never split")
            << QStringLiteral("abcd") + pizza + QStringLiteral("x") << 4 << QStringLiteral("abcd");
        QTest::newRow("pair at the edge kept whole")
            << QStringLiteral("abc") + pizza + QStringLiteral("x") << 4
            << QStringLiteral("abc") + pizza;
        // The letter and its mark are two code points, so "ab" plus both would make 4, more than
        // 3. The pair is dropped whole, leaving "ab".
        QTest::newRow("mark stays with its letter")
            << QStringLiteral("ab") + iDot + QStringLiteral("c") << 3 << QStringLiteral("ab");
        // Width 0 keeps nothing, and the result compares equal to an empty QString.
        QTest::newRow("nothing") << QStringLiteral("abc") << 0 << QString();
    }
    void cutOnWholeCharacters()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, kept);
        const QString cut = TextCut::toWidth(text, width);
        QCOMPARE(cut, kept);
        // For every row, the kept text must fit the width when counted by the same characters()
        // function.
        QVERIFY(TextCut::characters(cut) <= width);
    }
};

QTEST_GUILESS_MAIN(TestTypedText)
#include "tst_typedtext.moc"
