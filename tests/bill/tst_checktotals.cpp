// kavro-test: db
// The totals of a check: exact sums, parts stored rounded and adding up to
// the stored total.
#include "billfixture.h"
#include "data/dberror.h"

#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

// One line as "quantity × price @ discount", or "# quantity × price" for a
// comment line.
struct LineCase
{
    QString quantity, price, discount;
    bool comment = false;
};
using Lines = QList<LineCase>;

LineCase line(const char* q, const char* p, const char* discount = "0")
{
    return {QString::fromLatin1(q), QString::fromLatin1(p), QString::fromLatin1(discount), false};
}
// A comment line carries a quantity and price like a sale but never a discount.
LineCase comment(const char* q, const char* p)
{
    return {QString::fromLatin1(q), QString::fromLatin1(p), QStringLiteral("0"), true};
}

} // namespace

// Registering Lines lets it serve as a QTest data column.
Q_DECLARE_METATYPE(Lines)

class TestCheckTotals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void totals_data()
    {
        QTest::addColumn<Lines>("lines");
        QTest::addColumn<int>("discountRate");
        QTest::addColumn<int>("serviceRate");
        QTest::addColumn<QString>("storedService"); // SERVISTUTAR before
        QTest::addColumn<QStringList>(
            "expected"); // STOPLAM INDTOPLAM ALTINDIRIM SERVISTUTAR TOPLAM

        // 2 × 10 plus 1 × 30 less 3.00 gives 50.00 and 3.00; the base 47.00 yields 5 % = 2.35 and
        // 10 % = 4.70, so 50.00 − 2.35 − 3.00 + 4.70 = 49.35.
        QTest::newRow("worked example")
            << Lines{line("2", "10"), line("1", "30", "0.10")} << 5 << 10 << "0"
            << QStringList{"50.00", "3.00", "2.35", "4.70", "49.35"};
        // The 37.50 sold and returned cancel out, leaving 7.40; check discount and service are
        // each 10 % of that, 0.74, so they cancel in the total.
        QTest::newRow("return cancels a sale")
            << Lines{line("3", "12.50"), line("-3", "12.50"), line("1", "7.40")} << 10 << 10 << "0"
            << QStringList{"7.40", "0.00", "0.74", "0.74", "7.40"};
        // With no discount, service is still taken on the negative sum: 10 % of −20.00 is −2.00,
        // for a total of −22.00.
        QTest::newRow("only returns") << Lines{line("-2", "10")} << 0 << 10 << "0"
                                      << QStringList{"-20.00", "0.00", "0.00", "-2.00", "-22.00"};
        // Line discounts take the whole 50.00, so the base is 0 and neither check discount nor
        // service has anything to work on.
        QTest::newRow("every line at 100 % discount")
            << Lines{line("2", "10", "1"), line("1", "30", "1")} << 5 << 10 << "0"
            << QStringList{"50.00", "50.00", "0.00", "0.00", "0.00"};
        // The 5.00 comment line adds into STOPLAM (20 + 5 = 25), though the module's lines never
        // include it.
        QTest::newRow("comment line counted")
            << Lines{line("1", "20"), comment("1", "5")} << 0 << 0 << "0"
            << QStringList{"25.00", "0.00", "0.00", "0.00", "25.00"};
        // With a service rate of 0 the stored 3.00 charge is left as it was and still added: 10.00
        // + 3.00.
        QTest::newRow("service 0 keeps the charge it had")
            << Lines{line("1", "10")} << 0 << 0 << "3.00"
            << QStringList{"10.00", "0.00", "0.00", "3.00", "13.00"};
        QTest::newRow("discount 0 leaves no check discount")
            << Lines{line("4", "2.50")} << 0 << 10 << "0"
            << QStringList{"10.00", "0.00", "0.00", "1.00", "11.00"};
        // 1 × 10.01 at 12.5 %: the line discount is 1.25125; base 8.76;
        // discount 0.438 and service 0.876 are stored as 0.44 and 0.88.
        QTest::newRow("parts rounded and adding up")
            << Lines{line("1", "10.01", "0.125")} << 5 << 10 << "0"
            << QStringList{"10.01", "1.25", "0.44", "0.88", "9.20"};
        // 3 × 3.335 is 10.005 exactly (10.00499… in floating point).
        QTest::newRow("half a kuruş rounds away from zero")
            << Lines{line("3", "3.335")} << 0 << 0 << "0"
            << QStringList{"10.01", "0.00", "0.00", "0.00", "10.01"};
        // A check with no lines formats every amount as 0.00.
        QTest::newRow("empty check")
            << Lines{} << 5 << 10 << "0" << QStringList{"0.00", "0.00", "0.00", "0.00", "0.00"};
    }

    // Writes the lines raw, sets the check's rates straight in the database, reloads and
    // recalculates, then compares the stored amounts, checks that they add up and checks that the
    // module's own row agrees.
    void totals()
    {
        QFETCH(Lines, lines);
        QFETCH(int, discountRate);
        QFETCH(int, serviceRate);
        QFETCH(QString, storedService);
        QFETCH(QStringList, expected);

        BillFixture f;
        f.product(1, QStringLiteral("ÇORBA"), 10);
        QVERIFY(f.bill->CreateCheck(QStringLiteral("12")));
        // fis keys both the raw lines and the ADISYON update to this check.
        const qint64 fis = f.bill->fisCounter();
        for (const LineCase& l : lines)
            f.rawLine(fis, l.comment ? -1 : 1, l.quantity.toDouble(), l.price.toDouble(),
                      l.discount.toDouble());
        // The rates bypass the module, so ReloadCheck must succeed before RecalcTotals works from
        // them.
        f.db().execute(
            QStringLiteral(
                "UPDATE ADISYON SET INDORAN=?,SERVISORAN=?,SERVISTUTAR=? WHERE FISCOUNTER=?"),
            {discountRate, serviceRate, storedService.toDouble(), fis});
        QVERIFY(f.bill->ReloadCheck());

        f.bill->RecalcTotals();

        // ALTINDIRIM is taken from the module's check row through checkDiscount(2), while the
        // other four are read back from the database; all are formatted to two decimals.
        const QStringList stored = {money(f.checkValue(fis, QStringLiteral("STOPLAM"))),
                                    money(f.checkValue(fis, QStringLiteral("INDTOPLAM"))),
                                    f.bill->check().checkDiscount(2).toString(2),
                                    money(f.checkValue(fis, QStringLiteral("SERVISTUTAR"))),
                                    money(f.checkValue(fis, QStringLiteral("TOPLAM")))};
        QCOMPARE(stored, expected);
        // The parts add up to the stored total, to the kuruş.
        const Decimal sum = *Decimal::parse(stored[0]) - *Decimal::parse(stored[2]) -
                            *Decimal::parse(stored[1]) + *Decimal::parse(stored[3]);
        QCOMPARE(sum.toString(2), stored[4]);
        // The row held by the module says the same as the database.
        QCOMPARE(money(f.bill->check().value(QStringLiteral("TOPLAM"))), expected[4]);
        QCOMPARE(money(f.bill->checkMap().value(QStringLiteral("ALTINDIRIM"))), expected[2]);
        // Comment lines are counted, never shown.
        for (const CheckLine& l : f.bill->lines())
            QVERIFY(!l.isComment());
    }

    // One line of 2 × 36.25 makes 72.50; USDTOPLAM divides it by the dollar rate, 72.50 / 36.25 =
    // 2.00, while the zero euro rate leaves EUROTOPLAM at 72.50.
    void displayCurrenciesDivideTheTotal()
    {
        BillFixture f;
        f.product(1, QStringLiteral("ÇORBA"), 10);
        QVERIFY(f.bill->CreateCheck(QStringLiteral("3")));
        f.rawLine(f.bill->fisCounter(), 1, 2, 36.25);
        f.state.usdRate = 36.25;
        f.state.euroRate = 0; // no usable rate: shown as it is
        f.bill->RecalcTotals();
        const QVariantMap m = f.bill->checkMap();
        QCOMPARE(money(m.value(QStringLiteral("USDTOPLAM"))), QStringLiteral("2.00"));
        QCOMPARE(money(m.value(QStringLiteral("EUROTOPLAM"))), QStringLiteral("72.50"));
    }

    // Three soups at 10.00 make 30.00; setting SERVISORAN through UpdateCheck alone, with no
    // RecalcTotals call, already stores 3.00 of service and a 33.00 total.
    void serviceRateChangeRecalculatesAtOnce()
    {
        BillFixture f;
        f.product(1, QStringLiteral("ÇORBA"), 10);
        QVERIFY(f.bill->CreateCheck(QStringLiteral("4")));
        const qint64 fis = f.bill->fisCounter();
        QVERIFY(f.bill->AddProductLine(1, dec("3")));
        f.bill->UpdateCheck({{QStringLiteral("SERVISORAN"), 10}});
        QCOMPARE(money(f.checkValue(fis, QStringLiteral("SERVISTUTAR"))), QStringLiteral("3.00"));
        QCOMPARE(money(f.checkValue(fis, QStringLiteral("TOPLAM"))), QStringLiteral("33.00"));
        // Names are checked against the table; a made-up one changes nothing.
        QVERIFY_THROWS_EXCEPTION(DbError, f.bill->UpdateCheck({{QStringLiteral("TOPLAM=0,X"), 1}}));
        // After the refused update the total is still 33.00, so the bad key changed nothing in the
        // row.
        QCOMPARE(money(f.checkValue(fis, QStringLiteral("TOPLAM"))), QStringLiteral("33.00"));
    }
};

QTEST_GUILESS_MAIN(TestCheckTotals)
#include "tst_checktotals.moc"
