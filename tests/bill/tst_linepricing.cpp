// kavro-test: db
// What a product costs on a new line: card price, happy hour, department
// price, currency rate, and the unit-price ceiling.
#include "bill/currencyrates.h"
#include "bill/happyhour.h"
#include "billfixture.h"

#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

// Adds one HHOUR rule for department 01. The tests use it two ways: a price with percent 0 sets
// the price (12 gives 12.00), and price 0 with percent 50 halves the card price (20 gives 10.00).
// With both at 0 the price stays as it is and only the label shows. The days string holds weekday
// digits, Sunday being 1 and Saturday 7.
void happyHourRule(BillFixture& f, qint64 stokId, double price, double percent, QTime from,
                   QTime to, const QString& days)
{
    // Times are kept as date-times on the client's day zero.
    const QDate dayZero(1899, 12, 30);
    f.db().execute(
        QStringLiteral("INSERT INTO HHOUR (STOKID,DEPART,HFIYAT,HORAN,HBASSAAT,HBITSAAT,"
                       "GUNLER) VALUES (?,'01',?,?,?,?,?)"),
        {stokId, price, percent, QDateTime(dayZero, from), QDateTime(dayZero, to), days});
}

// Happy-hour rules count for department 01 only while this setting is "1". Writing "0" makes every
// rule ignored, even one in its window.
void happyHourOn(BillFixture& f)
{
    f.setConfig(QStringLiteral("Urun"), QStringLiteral("01 Nolu Departmanda Happy Hour Uygula"),
                QStringLiteral("1"));
}

// Adds one DOVIZISL row dated the programme date shifted by daysFromToday. Line prices are taken
// from KUR4. KUR3 is read only by the display rates, and only when the KUR3 setting is on.
void rate(BillFixture& f, const QString& code, const QVariant& kur4, const QVariant& kur3 = 0,
          int daysFromToday = 0)
{
    f.db().execute(QStringLiteral("INSERT INTO DOVIZISL (TARIH,KODU,KUR3,KUR4) VALUES (?,?,?,?)"),
                   {f.sys().programDate().addDays(daysFromToday), code, kur3, kur4});
}

} // namespace

// Each test builds its own BillFixture, so products, rates, settings and notices never carry from
// one test to the next.
class TestLinePricing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void currencyRate_data()
    {
        QTest::addColumn<QVariant>("kur4");     // invalid: no rate row
        QTest::addColumn<QString>("unitPrice"); // empty: the line is refused
        // 10 × 36.25 = 362.50, with the price rounded to two places.
        QTest::newRow("rate 36.25") << QVariant(36.25) << "362.50";
        // 10 × 0.8 = 8.00: a rate below 1 is not refused.
        QTest::newRow("rate below 1 is used") << QVariant(0.8) << "8.00";
        // Without a rate a dollar is never sold for a lira.
        QTest::newRow("rate 0") << QVariant(0.0) << QString();
        QTest::newRow("negative rate") << QVariant(-3.0) << QString();
        // A valid but null double, so a rate row is written with an empty KUR4.
        QTest::newRow("empty rate") << QVariant(QMetaType(QMetaType::Double)) << QString();
        // An invalid variant, so no DOVIZISL row is written at all.
        QTest::newRow("no rate row") << QVariant() << QString();
    }
    void currencyRate()
    {
        QFETCH(QVariant, kur4);
        QFETCH(QString, unitPrice);
        BillFixture f;
        f.product(1, QStringLiteral("VİSKİ"), 10, QStringLiteral("USD"));
        f.product(2, QStringLiteral("ÇAY"), 10, QStringLiteral("TL")); // the local currency
        // A null variant is passed on as QVariant(), so the empty-rate row gets NULL in KUR4.
        if (kur4.isValid())
            rate(f, QStringLiteral("USD"), kur4.isNull() ? QVariant() : kur4);
        QVERIFY(f.bill->CreateCheck(QStringLiteral("1")));
        const auto i = f.bill->AddProductLine(1);
        // A refused line leaves no ADSSATIR row for the check and ends the notices with the red
        // one. The TL product must still sell, so one currency without a rate does not block the
        // whole check.
        if (unitPrice.isEmpty()) {
            QVERIFY(!i);
            QCOMPARE(f.lineRows(f.bill->fisCounter()), 0);
            QCOMPARE(f.notices().last(),
                     QStringLiteral("red: USD Döviz Kuru Tanımlı Değil. Ürün Satılamaz."));
            QVERIFY(f.bill->AddProductLine(2)); // local money needs no rate
            return;
        }
        QVERIFY(i);
        // The unit price is already converted to lira, while priceCurrency still names USD.
        QCOMPARE(f.bill->lines()[*i].unitPrice.toString(2), unitPrice);
        QCOMPARE(f.bill->lines()[*i].priceCurrency, QStringLiteral("USD"));
        // The local product keeps its card price of 10.
        const auto local = f.bill->AddProductLine(2);
        QCOMPARE(f.bill->lines()[*local].unitPrice.toString(2), QStringLiteral("10.00"));
        // Stored as shown.
        QCOMPARE(
            money(f.db().scalar(QStringLiteral("SELECT BIRIMFIYAT FROM ADSSATIR WHERE COUNTER=?"),
                                {f.bill->lines()[*i].counter})),
            unitPrice);
    }

    // Currency codes on products and rate rows are matched regardless of case. For each code the
    // newest non-zero rate dated on or before the programme date is used.
    void currencyCodesAnyCaseAndEarlierRates()
    {
        BillFixture f;
        f.product(1, QStringLiteral("VİSKİ"), 10, QStringLiteral("usd"));
        f.product(2, QStringLiteral("ŞARAP"), 10, QStringLiteral("EURO"));
        f.product(3, QStringLiteral("KONYAK"), 10, QStringLiteral("Gbp"));
        f.product(4, QStringLiteral("ÇAY"), 10, QStringLiteral("tl"));
        // Dollars have a rate of three days ago and one of tomorrow: the
        // latest on or before the programme date counts.
        rate(f, QStringLiteral("USD"), 30.0, 0, -5);
        // At −3 days, 32 is the newest rate not after today, so 10 × 32 = 320.00.
        rate(f, QStringLiteral("USD"), 32.0, 0, -3);
        // Tomorrow's 99 is later than the programme date and is never used.
        rate(f, QStringLiteral("USD"), 99.0, 0, 1);
        rate(f, QStringLiteral("Euro"), 35.0);
        // A zero rate today is no rate: yesterday's holds.
        rate(f, QStringLiteral("GBP"), 40.0, 0, -1);
        // Today's GBP row is 0, so yesterday's 40 applies: 10 × 40 = 400.00.
        rate(f, QStringLiteral("gbp"), 0.0);
        QVERIFY(f.bill->CreateCheck(QStringLiteral("1")));
        const auto priceOf = [&f](qint64 id) {
            const auto i = f.bill->AddProductLine(id);
            return i ? f.bill->lines()[*i].unitPrice.toString(2) : QStringLiteral("refused");
        };
        QCOMPARE(priceOf(1), QStringLiteral("320.00"));
        QCOMPARE(priceOf(2), QStringLiteral("350.00"));
        QCOMPARE(priceOf(3), QStringLiteral("400.00"));
        // A product in "tl" is not converted and sells at 10.00 with no rate row.
        QCOMPARE(priceOf(4), QStringLiteral("10.00"));
        // The display rates read the same way.
        f.setConfig(QStringLiteral("Adisyon"), QStringLiteral("Adisyon USD Doviz Kodu"),
                    QStringLiteral("Usd"));
        // The USD display code is set as "Usd" and still finds the −3 day rate of 32 rather than
        // tomorrow's 99.
        CurrencyRates::LoadDisplayRates(f.sys(), f.state);
        QCOMPARE(f.state.usdRate, 32.0);
        QCOMPARE(f.state.euroRate, 35.0);
    }

    void departmentPriceAndHappyHour()
    {
        BillFixture f;
        f.product(1, QStringLiteral("BİRA"), 20);
        f.product(2, QStringLiteral("ŞARAP"), 20);
        f.product(3, QStringLiteral("RAKI"), 20, QStringLiteral("USD"));
        rate(f, QStringLiteral("USD"), 2.0);
        // Without this setting the UFIYAT rows below would not be read.
        f.setConfig(QStringLiteral("Fiyat"), QStringLiteral("Departmanlarda Farklı Fiyat Uygula"),
                    QStringLiteral("1"));
        auto departmentPrice = [&f](qint64 id, double price, const QString& currency) {
            f.db().execute(
                QStringLiteral(
                    "INSERT INTO UFIYAT (DEPART,STOKID,FIYAT,DOVIZK) VALUES ('01',?,?,?)"),
                {id, price, currency});
        };
        // A department price of 15 replaces the card price of 20.
        departmentPrice(1, 15, QString());
        departmentPrice(2, 0, QString());              // 0: no own price, the card price holds
        departmentPrice(3, 15, QStringLiteral("EUR")); // the product's currency decides
        QVERIFY(f.bill->CreateCheck(QStringLiteral("1")));
        auto priceOf = [&f](qint64 id) {
            const auto i = f.bill->AddProductLine(id);
            return i ? f.bill->lines()[*i].unitPrice.toString(2) +
                           (f.bill->lines()[*i].happyHour ? QStringLiteral(" HH") : QString())
                     : QStringLiteral("refused");
        };
        QCOMPARE(priceOf(1), QStringLiteral("15.00"));
        QCOMPARE(priceOf(2), QStringLiteral("20.00"));
        // The department price 15 is read in the product's USD, not in EUR: 15 × 2 = 30.00.
        QCOMPARE(priceOf(3), QStringLiteral("30.00"));

        // A happy-hour price is never replaced by the department's price.
        happyHourOn(f);
        // The rule's 12 wins over the department's 15. The " HH" suffix shows that the line was
        // marked as happy hour at the fixture's clock.
        happyHourRule(f, 1, 12, 0, QTime(17, 0), QTime(19, 0), QStringLiteral("1234567"));
        QCOMPARE(priceOf(1), QStringLiteral("12.00 HH"));
        // Switched off for the department: no rule counts.
        f.setConfig(QStringLiteral("Urun"), QStringLiteral("01 Nolu Departmanda Happy Hour Uygula"),
                    QStringLiteral("0"));
        // With the department switch off, the price falls back to the department's 15, not to the
        // card price.
        QCOMPARE(priceOf(1), QStringLiteral("15.00"));
    }

    void happyHourWindow_data()
    {
        QTest::addColumn<QTime>("from");
        QTest::addColumn<QTime>("to");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("applies");
        // 15 May 2024 is a Wednesday; the 18th and 19th are the Saturday and Sunday of that week.
        const QDate wednesday(2024, 5, 15);
        const QTime five(17, 0), seven(19, 0);
        QTest::newRow("inside") << five << seven << "1234567" << QDateTime(wednesday, QTime(18, 0))
                                << true;
        // Both ends of the window are inclusive: 17:00:00 and 19:00:00 hold, while 16:59:59 and
        // 19:00:01 do not.
        QTest::newRow("exactly at the start")
            << five << seven << "1234567" << QDateTime(wednesday, five) << true;
        QTest::newRow("exactly at the end")
            << five << seven << "1234567" << QDateTime(wednesday, seven) << true;
        QTest::newRow("a second after the end")
            << five << seven << "1234567" << QDateTime(wednesday, QTime(19, 0, 1)) << false;
        QTest::newRow("a second before the start")
            << five << seven << "1234567" << QDateTime(wednesday, QTime(16, 59, 59)) << false;
        // A window whose start is later than its end matches at no time, whether before or after
        // midnight.
        QTest::newRow("across midnight, late") << QTime(22, 0) << QTime(2, 0) << "1234567"
                                               << QDateTime(wednesday, QTime(23, 0)) << false;
        QTest::newRow("across midnight, early") << QTime(22, 0) << QTime(2, 0) << "1234567"
                                                << QDateTime(wednesday, QTime(1, 0)) << false;
        QTest::newRow("Wednesday is 4")
            << five << seven << "4" << QDateTime(wednesday, QTime(18, 0)) << true;
        QTest::newRow("Monday only")
            << five << seven << "2" << QDateTime(wednesday, QTime(18, 0)) << false;
        QTest::newRow("Sunday is 1")
            << five << seven << "1" << QDateTime(QDate(2024, 5, 19), QTime(18, 0)) << true;
        QTest::newRow("Saturday is 7")
            << five << seven << "7" << QDateTime(QDate(2024, 5, 18), QTime(18, 0)) << true;
        // An empty days string matches no day.
        QTest::newRow("no days") << five << seven << "" << QDateTime(wednesday, QTime(18, 0))
                                 << false;
    }
    // Price 0 and percent 50 make the expected happy-hour price exactly half of 20.
    void happyHourWindow()
    {
        QFETCH(QTime, from);
        QFETCH(QTime, to);
        QFETCH(QString, days);
        QFETCH(QDateTime, now);
        QFETCH(bool, applies);
        BillFixture f;
        f.product(1, QStringLiteral("BİRA"), 20);
        happyHourOn(f);
        happyHourRule(f, 1, 0, 50, from, to, days);
        // The clock is set before the check is created and the line added, so the rule is judged
        // at this time.
        f.clock = now;
        QVERIFY(f.bill->CreateCheck(QStringLiteral("1")));
        const auto i = f.bill->AddProductLine(1);
        QVERIFY(i);
        QCOMPARE(f.bill->lines()[*i].unitPrice.toString(2),
                 applies ? QStringLiteral("10.00") : QStringLiteral("20.00"));
        // The line's flag and the label visibility must both follow the same window decision.
        QCOMPARE(f.bill->lines()[*i].happyHour, applies);
        QCOMPARE(f.state.happyHourLabelVisible, applies);
    }

    void happyHourRulesWithoutPriceShowTheLabelOnly()
    {
        BillFixture f;
        f.product(1, QStringLiteral("BİRA"), 20);
        f.product(2, QStringLiteral("KOLA"), 8);
        happyHourOn(f);
        happyHourRule(f, 1, 0, 0, QTime(17, 0), QTime(19, 0), QStringLiteral("1234567"));
        // Rows copied from the product list have no times: they never hold by time.
        f.db().execute(QStringLiteral("INSERT INTO HHOUR (STOKID,DEPART) VALUES (2,'01')"));
        QVERIFY(f.bill->CreateCheck(QStringLiteral("1")));
        // The time-less KOLA row neither changes the 8.00 nor turns the label on.
        auto i = f.bill->AddProductLine(2);
        QCOMPARE(f.bill->lines()[*i].unitPrice.toString(2), QStringLiteral("8.00"));
        QVERIFY(!f.state.happyHourLabelVisible);
        i = f.bill->AddProductLine(1);
        // A rule with neither price nor percent keeps 20.00 and leaves the line unmarked, yet
        // inside its window it still shows the label.
        QCOMPARE(f.bill->lines()[*i].unitPrice.toString(2), QStringLiteral("20.00"));
        QVERIFY(!f.bill->lines()[*i].happyHour);
        QVERIFY(f.state.happyHourLabelVisible);
        QCOMPARE(HappyHour::labelText(), QStringLiteral("Happy Hour Devrede"));
    }

    void manualHappyHour()
    {
        BillFixture f;
        f.bill->StartManualHappyHour(); // without a check there is nothing to start
        QVERIFY(!f.state.manualHappyHour);
        f.product(1, QStringLiteral("BİRA"), 20);
        happyHourOn(f);
        // Outside its hours and days, the rule holds once started by hand.
        happyHourRule(f, 1, 9.5, 0, QTime(8, 0), QTime(9, 0), QStringLiteral("2"));
        QVERIFY(f.bill->CreateCheck(QStringLiteral("1")));
        // Started on an empty check, manual happy hour switches on.
        f.bill->StartManualHappyHour();
        QVERIFY(f.state.manualHappyHour);
        const auto i = f.bill->AddProductLine(1);
        // The rule's price is used although its day and hours do not hold.
        QCOMPARE(f.bill->lines()[*i].unitPrice.toString(2), QStringLiteral("9.50"));
        QVERIFY(f.bill->lines()[*i].happyHour);
        // Starting again while it is on only adds the blue notice.
        f.bill->StartManualHappyHour(); // on, with lines
        // Ending it clears both the manual flag and the label.
        f.bill->EndManualHappyHour();
        QVERIFY(!f.state.manualHappyHour && !f.state.happyHourLabelVisible);
        // Once lines exist, a start is refused with the black notice and the flag stays off.
        f.bill->StartManualHappyHour(); // off, with lines
        QVERIFY(!f.state.manualHappyHour);
        // The notices come in call order: one for the start, one for the repeated start, and one
        // for the refused start.
        QCOMPARE(
            f.notices(),
            (QStringList{
                QStringLiteral("maroon: Bu Adisyon için Happy Hour Uygulaması Başlatıldı....."),
                QStringLiteral("blue: Happy Hour Uygulamasi Bu Adisyon İçin Devrede..."),
                QStringLiteral("black: Happy Hour Uygulamasını Adisyon Boş İken "
                               "Başlatabilirsiniz...")}));
        // After the end, the same product is back at its card price.
        const auto back = f.bill->AddProductLine(1);
        QCOMPARE(f.bill->lines()[*back].unitPrice.toString(2), QStringLiteral("20.00"));
    }

    void priceCeiling_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("accepted");
        // With no setting the ceiling is 1000 and is checked on the size of the price, so −1000
        // passes and −1000.01 is refused.
        QTest::newRow("-1000 passes") << ""
                                      << "-1000" << true;
        QTest::newRow("-1000.01 refused") << ""
                                          << "-1000.01" << false;
        QTest::newRow("1000.01 refused") << ""
                                         << "1000.01" << false;
        // A non-numeric setting is treated as 1000 for the check, while the notice still quotes
        // the setting text as written.
        QTest::newRow("a setting that is no number counts as 1000") << "çok"
                                                                    << "1000.01" << false;
        QTest::newRow("a higher setting") << "5000"
                                          << "4999.99" << true;
    }
    void priceCeiling()
    {
        QFETCH(QString, setting);
        QFETCH(QString, price);
        QFETCH(bool, accepted);
        BillFixture f;
        f.product(1, QStringLiteral("BİRA"), 20);
        if (!setting.isEmpty())
            f.setConfig(QStringLiteral("Adisyon"), QStringLiteral("Max Birim Fiyat"), setting);
        QVERIFY(f.bill->CreateCheck(QStringLiteral("1")));
        // AddLine is called directly with a chosen price, so the ceiling is tested without any
        // product pricing in between.
        TFDM::NewLine l;
        l.stokId = 1;
        l.quantity = dec("-1");
        l.unitPrice = *Decimal::parse(price);
        QCOMPARE(bool(f.bill->AddLine(l)), accepted);
        // A refused line is neither stored in ADSSATIR nor kept in the bill's lines.
        QCOMPARE(f.lineRows(f.bill->fisCounter()), accepted ? 1 : 0);
        QCOMPARE(f.bill->lineCount(), accepted ? 1 : 0);
        if (!accepted)
            QCOMPARE(f.notices(),
                     QStringList{QStringLiteral("red: Birim Fiyat Maximum Tutarı Aştı : ") +
                                 (setting.isEmpty() ? QStringLiteral("1000") : setting)});
    }

    void ceilingAppliesToTheConvertedPrice()
    {
        BillFixture f;
        f.product(1, QStringLiteral("ŞAMPANYA"), 40, QStringLiteral("EURO")); // 40 × 38.5 = 1540
        // A local price of 1500 is over 1000 and is refused as well.
        f.product(2, QStringLiteral("SU"), 1500);
        rate(f, QStringLiteral("EURO"), 38.5);
        QVERIFY(f.bill->CreateCheck(QStringLiteral("1")));
        QVERIFY(!f.bill->AddProductLine(1));
        QVERIFY(!f.bill->AddProductLine(2));
        QCOMPARE(f.lineRows(f.bill->fisCounter()), 0);
        QCOMPARE(f.bill->lineCount(), 0);
        // A price the ceiling refuses on editing leaves the line as it was.
        f.product(3, QStringLiteral("ÇAY"), 5);
        const auto i = f.bill->AddProductLine(3);
        TFDM::LineEdit edit;
        edit.unitPrice = dec("1000.01");
        // Editing to 1000.01 is refused, and the stored BIRIMFIYAT stays 5.00.
        QVERIFY(!f.bill->EditLine(*i, edit));
        QCOMPARE(money(f.db().scalar(QStringLiteral("SELECT BIRIMFIYAT FROM ADSSATIR"))),
                 QStringLiteral("5.00"));
    }

    void unknownProductIsRefused()
    {
        BillFixture f;
        QVERIFY(f.bill->CreateCheck(QStringLiteral("1")));
        // Both an unused id and a negative id are refused, and neither writes a line.
        QVERIFY(!f.bill->AddProductLine(4711));
        QVERIFY(!f.bill->AddProductLine(-1));
        QCOMPARE(f.lineRows(f.bill->fisCounter()), 0);
        QCOMPARE(f.notices().first(),
                 QStringLiteral("red: Bu Ürün Kodu Bulunmamaktadır. Esc ile Vazgeçiniz."));
    }

    void displayRates()
    {
        BillFixture f;
        // The display rate reads KUR4 by default, giving 32.5 and not the KUR3 of 32.0.
        rate(f, QStringLiteral("USD"), 32.5, 32.0);
        // A KUR4 of 0 makes the display euro rate fall back to 1.0.
        rate(f, QStringLiteral("EURO"), 0.0, 35.0);
        CurrencyRates::LoadDisplayRates(f.sys(), f.state);
        QCOMPARE(f.state.usdRate, 32.5);
        QCOMPARE(f.state.euroRate, 1.0); // KUR4 is 0
        f.setConfig(QStringLiteral("Adisyon"),
                    QStringLiteral("Adisyon Doviz Kuru KUR4 yerine KUR3 Olsun"),
                    QStringLiteral("1"));
        // The code is matched as a value: no rate row has this text, and the ADISYON table must
        // still exist afterwards.
        f.setConfig(QStringLiteral("Adisyon"), QStringLiteral("Adisyon EURO Doviz Kodu"),
                    QStringLiteral("EUR'; DROP TABLE ADISYON; --"));
        CurrencyRates::LoadDisplayRates(f.sys(), f.state);
        // With the KUR3 setting on, USD now shows its KUR3 of 32.0.
        QCOMPARE(f.state.usdRate, 32.0);
        QCOMPARE(f.state.euroRate, 1.0); // no such currency
        QVERIFY(f.db().tableExists(QStringLiteral("ADISYON")));
    }
};

QTEST_GUILESS_MAIN(TestLinePricing)
#include "tst_linepricing.moc"
