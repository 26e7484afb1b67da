// Exact money arithmetic and the rounding the caller asks for.
#include "data/decimal.h"

#include <QTest>

using namespace kavro;

namespace {
Decimal d(const char* text)
{
    return *Decimal::parse(QString::fromLatin1(text));
}
} // namespace

class TestDecimal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // rounded() rounds halves away from zero at the given number of decimals. For example, 2.345
    // becomes 2.35 and -2.345 becomes -2.35.
    void rounding_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("half up") << "2.345" << 2 << "2.35";
        QTest::newRow("half away below zero") << "-2.345" << 2 << "-2.35";
        QTest::newRow("below half") << "2.3449" << 2 << "2.34";
        QTest::newRow("no decimals") << "2.5" << 0 << "3";
        QTest::newRow("kuruş kept") << "49.35" << 2 << "49.35";
        QTest::newRow("three decimals") << "1.0005" << 3 << "1.001";
    }
    void rounding()
    {
        QFETCH(QString, value);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(Decimal::parse(value)->rounded(decimals).toString(decimals), expected);
    }

    void arithmeticIsExact()
    {
        // 0.1 + 0.2 is 0.3, and the stored double is the one closest to 0.3.
        QCOMPARE((d("0.1") + d("0.2")).toDouble(), 0.3);
        // The worked example of a check: 2 × 10, 1 × 30 at 10 % line
        // discount, 5 % check discount, 10 % service.
        const Decimal gross = d("2") * d("10") + d("1") * d("30");
        // Gross is 2×10 + 1×30 = 50. The line discount is 3, so the base is 47. The check discount
        // is 2.35 and service is 4.70, giving 50 − 2.35 − 3 + 4.70 = 49.35.
        const Decimal lineDiscounts = d("1") * d("30") * d("0.10");
        const Decimal base = gross - lineDiscounts;
        const Decimal checkDiscount = (base * d("5") / d("100")).rounded(2);
        const Decimal service = (base * d("10") / d("100")).rounded(2);
        QCOMPARE((gross - checkDiscount - lineDiscounts + service).toString(2),
                 QStringLiteral("49.35"));
        // 10/3 prints as 3.333333 at six decimals. Rounded to two, −10/3 gives −3.33.
        QCOMPARE((d("10") / d("3")).toString(6), QStringLiteral("3.333333"));
        QCOMPARE((d("-10") / d("3")).rounded(2).toString(2), QStringLiteral("-3.33"));
        // Division by a default-constructed Decimal throws std::domain_error.
        QVERIFY_THROWS_EXCEPTION(std::domain_error, d("1") / Decimal());
    }

    void fromStoredDoubles()
    {
        // The double nearest 2.675 lies slightly below it, yet fromDouble still gives 2.675.
        QCOMPARE(Decimal::fromDouble(2.675).toString(3), QStringLiteral("2.675"));
        QCOMPARE(Decimal::fromDouble(0.1 + 0.2).toShortString(), QStringLiteral("0.3"));
        QCOMPARE(Decimal::fromDouble(-1000.01).toShortString(), QStringLiteral("-1000.01"));
    }

    void parsing()
    {
        // A comma is accepted as the decimal separator. Surrounding blanks and a leading dot are
        // also accepted.
        QCOMPARE(d("12,50").toShortString(), QStringLiteral("12.5"));
        QCOMPARE(d(" -3 ").toShortString(), QStringLiteral("-3"));
        QCOMPARE(d(".5").toShortString(), QStringLiteral("0.5"));
        // Parsing keeps six decimals, and the half at the seventh rounds up.
        QCOMPARE(d("1.0000005").toShortString(), QStringLiteral("1.000001"));
        // Rejected inputs: empty text, letters, two dots, an exponent, a double sign and non-ASCII
        // digits.
        for (const char* bad : {"", "abc", "1.2.3", "1e5", "--1", "١٢"})
            QVERIFY2(!Decimal::parse(QString::fromUtf8(bad)), bad);
    }

    // Unlike rounded(), roundedToEvenInteger sends halves to the even neighbour: 2.5 → 2, 3.5 → 4,
    // −2.5 → −2. Values that are not halves round to the nearest integer, for example 2.6 → 3.
    void quantitiesRoundToEven_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("2.5") << "2.5" << qint64(2);
        QTest::newRow("3.5") << "3.5" << qint64(4);
        QTest::newRow("2.6") << "2.6" << qint64(3);
        QTest::newRow("-2.5") << "-2.5" << qint64(-2);
        QTest::newRow("1") << "1" << qint64(1);
    }
    void quantitiesRoundToEven()
    {
        QFETCH(QString, value);
        QFETCH(qint64, expected);
        QCOMPARE(qint64(Decimal::parse(value)->roundedToEvenInteger()), expected);
    }
};

QTEST_GUILESS_MAIN(TestDecimal)
#include "tst_decimal.moc"
