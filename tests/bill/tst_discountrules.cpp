// kavro-test: db
// Discount rules on a check about to be paid: which rules fit the check and
// its payer, how priority and cumulative rules combine, what happy-hour
// lines get, and the rule a waiter picks by hand.
#include "bill/discountrules.h"
#include "billfixture.h"
#include "data/userrefusal.h"

#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

// A check of the outlet's restaurant at 18:00 with a soup (revenue group
// YI, 10.00), a beer (IC, 20.00) and a soup sold in happy hour, and the
// payers the rules are tried on.
struct DiscountFixture : BillFixture
{
    // Owned by the fixture and created only after the products, stays and account exist, over the
    // same bill the check is opened on.
    std::unique_ptr<DiscountRules> rules;
    // FISCOUNTER of the check opened in the constructor, used by lines() and soupIds() to find its
    // rows.
    qint64 fis = 0;

    DiscountFixture()
    {
        // The two products are in different revenue groups, so a rule for YI alone leaves the beer
        // line untouched.
        product(1, QStringLiteral("ÇORBA"), 10, {}, QStringLiteral("YI"));
        product(2, QStringLiteral("BİRA"), 20, {}, QStringLiteral("IC"));
        // Stay 500 meets every guest restriction tried below (agency EGE TUR, source WEB, group
        // KONGRE, guest group VIP, 3 stays); 501 has none of these and 0 stays; 502 has agency "%"
        // and 6 stays.
        stay(500, QStringLiteral("101"), QStringLiteral("EGE TUR"), QStringLiteral("WEB"),
             QStringLiteral("KONGRE"), QStringLiteral("VIP"), 3);
        stay(501, QStringLiteral("102"), {}, {}, {}, {}, 0);
        stay(502, QStringLiteral("103"), QStringLiteral("%"), {}, {}, {}, 6);
        // Account 7 is the only CARI row; account() always points at it and varies only the payer
        // kind.
        db().execute(QStringLiteral("INSERT INTO CARI (CARIID,KODU,TIP,UNVANI,KARTNO,KARTTURU) "
                                    "VALUES (7,'P7','CARI','EMRE','77','PERSONEL')"));
        rules = std::make_unique<DiscountRules>(sys(), *bill);
        // Before any rule the check holds soup, beer and happy-hour soup, totalling 10 + 20 + 10 =
        // 40.00.
        QVERIFY(bill->CreateCheck(QStringLiteral("5")));
        fis = bill->fisCounter();
        QVERIFY(bill->AddProductLine(1));
        QVERIFY(bill->AddProductLine(2));
        // Added with its own price and the happyHour flag; the results below show rules never give
        // this line a rate.
        TFDM::NewLine happy;
        happy.stokId = 1;
        happy.unitPrice = dec("10");
        happy.happyHour = true;
        QVERIFY(bill->AddLine(happy));
        bill->RecalcTotals();
    }

    void stay(qint64 kno, const QString& room, const QString& agency, const QString& source,
              const QString& group, const QString& guestGroup, int stays)
    {
        // Parameter order fixes the columns: source goes to EK2, group to GRUP, guest group to
        // CCTYPE and the stay count to RGUEST.
        db().execute(QStringLiteral("INSERT INTO RES (KNO,DURUM,ODANO,ACENTA,EK2,GRUP,CCTYPE,"
                                    "RGUEST,HLIMITI) VALUES (?,'I',?,?,?,?,?,?,1000)"),
                     {kno, room, agency, source, group, guestGroup, stays});
    }

    static PaymentPayer guest(qint64 kno)
    {
        // A guest pays as SATIS and is found through the stay number.
        PaymentPayer p;
        p.kind = PaymentPayer::Kind::Guest;
        p.tur = QStringLiteral("SATIS");
        p.stay = kno;
        return p;
    }

    static PaymentPayer account(const QString& kind)
    {
        // The kind goes into tur; the fitting rows show REZGRUBU PERSONEL fitting tur PERSONEL but
        // not IKRAM on this same account.
        PaymentPayer p;
        p.kind = PaymentPayer::Kind::Account;
        p.tur = kind;
        p.accountId = 7;
        return p;
    }

    // A rule for revenue group YI; `columns` names columns of INDTANIM.
    void rule(qint64 id, double percent, int priority, const QVariantMap& columns = {},
              const QString& groups = QStringLiteral("YI"))
    {
        // Names each rule "KURAL <id>", which the manual lookup relies on; extra columns follow in
        // the map's key order, spliced into the SQL text, with one ? per name so every value is
        // bound.
        QStringList names = {QStringLiteral("INDID"), QStringLiteral("INDADI"),
                             QStringLiteral("INDORAN"), QStringLiteral("ONCELIGI"),
                             QStringLiteral("URUNGRUBU")};
        QVariantList values = {id, QStringLiteral("KURAL %1").arg(id), percent, priority, groups};
        for (auto it = columns.constBegin(); it != columns.constEnd(); ++it) {
            names << it.key();
            values << it.value();
        }
        db().execute(
            QStringLiteral("INSERT INTO INDTANIM (%1) VALUES (%2)")
                .arg(names.join(QLatin1Char(',')),
                     QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(','))),
            values);
    }

    // Each line as "group rate ids", in the order entered.
    QStringList lines()
    {
        // Formats each line of the check in entry order, e.g. "YI 0.316 7#9#3#": "(hh)" marks
        // happy hour, the rate uses up to 15 significant digits, and a line with no ids ends in a
        // blank, as in "IC 0 ".
        QStringList out;
        db().forEachRow(QStringLiteral("SELECT GGRUP,INDORAN,INDID,HHOUR FROM ADSSATIR "
                                       "WHERE FISCOUNTER=? ORDER BY COUNTER"),
                        {fis}, [&out](const QVariantList& r) {
                            out << QStringLiteral("%1%2 %3 %4")
                                       .arg(r.value(0).toString(),
                                            r.value(3).toInt() ? QStringLiteral("(hh)") : QString(),
                                            QString::number(r.value(1).toDouble(), 'g', 15),
                                            r.value(2).toString());
                        });
        return out;
    }

    // The ids written on the soup line after applying the rules for `payer`.
    QString soupIds(const PaymentPayer& payer)
    {
        // The result of ApplyAutomatic is dropped; only the ids on the plain soup line (HHOUR 0)
        // are read back, empty when no rule went on it.
        rules->ApplyAutomatic(payer);
        return db()
            .scalar(QStringLiteral("SELECT INDID FROM ADSSATIR WHERE FISCOUNTER=? AND STOKID=1 "
                                   "AND HHOUR=0"),
                    {fis})
            .toString();
    }
};

// The date is fixed, so the rows differ only in hour and minute.
QDateTime at(int hour, int minute)
{
    return QDateTime(QDate(1899, 12, 30), QTime(hour, minute));
}

} // namespace

class TestDiscountRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rates in percent, result as a fraction: each rate leaves 1 − r and the remainders multiply,
    // so 10, 20 and 5 give 1 − 0.9 × 0.8 × 0.95 = 0.316, 50 and 50 give 0.75, and a 100 % priority
    // gives 1 whatever follows.
    void combinedRate_data()
    {
        QTest::addColumn<double>("priority");
        QTest::addColumn<QList<double>>("cumulative");
        QTest::addColumn<double>("rate");
        QTest::newRow("worked example") << 10.0 << QList<double>{20, 5} << 0.316;
        QTest::newRow("priority alone") << 15.0 << QList<double>{} << 0.15;
        QTest::newRow("cumulative alone") << 0.0 << QList<double>{50, 50} << 0.75;
        QTest::newRow("a hundred per cent") << 100.0 << QList<double>{10} << 1.0;
        QTest::newRow("nothing") << 0.0 << QList<double>{} << 0.0;
    }
    void combinedRate()
    {
        QFETCH(double, priority);
        QFETCH(QList<double>, cumulative);
        QFETCH(double, rate);
        // Exactly the double of the 15-digit text, not 0.31599999999999995.
        QCOMPARE(DiscountRules::combine(priority, cumulative), rate);
    }

    // Rule 7 has priority 1 and rules 3 and 9 priority 0, so 7 is the priority rule and 9 (20 %)
    // and 3 (5 %) are cumulative, the combinedRate example again.
    void workedExampleOnTheLines()
    {
        DiscountFixture f;
        f.rule(7, 10, 1);
        f.rule(3, 5, 0);
        f.rule(9, 20, 0);
        const DiscountRules::Applied a = f.rules->ApplyAutomatic(DiscountFixture::guest(500));
        QVERIFY(a.automatic);
        // The rates in the stated order: priority first, then the highest
        // cumulative rate. Happy hour and the other group get nothing.
        QCOMPARE(f.lines(), (QStringList{QStringLiteral("YI 0.316 7#9#3#"), QStringLiteral("IC 0 "),
                                         QStringLiteral("YI(hh) 0 ")}));
        // Only the soup's 10.00 is discounted: 3.16 off 40.00 leaves 36.84, the same in the
        // database and in the module's check row, and the module's soup line carries 0.316.
        QCOMPARE(money(f.checkValue(f.fis, QStringLiteral("INDTOPLAM"))), QStringLiteral("3.16"));
        QCOMPARE(money(f.checkValue(f.fis, QStringLiteral("TOPLAM"))), QStringLiteral("36.84"));
        QCOMPARE(f.bill->check().amount(QStringLiteral("TOPLAM")), dec("36.84"));
        QCOMPARE(f.bill->lines().first().discountRate, dec("0.316"));

        // Every lookup builds the discounts anew: a rule gone is a discount gone.
        f.db().execute(QStringLiteral("DELETE FROM INDTANIM"));
        // With INDTANIM empty, no automatic rule applies and the total returns to 40.00.
        QVERIFY(!f.rules->ApplyAutomatic(DiscountFixture::guest(500)).automatic);
        QCOMPARE(money(f.checkValue(f.fis, QStringLiteral("TOPLAM"))), QStringLiteral("40.00"));
    }

    void priorityRules_data()
    {
        // Priority 0 marks a cumulative rule; among the others the lowest priority number wins,
        // then the higher rate.
        QTest::addColumn<QList<QList<double>>>("rules"); // id, percent, priority
        QTest::addColumn<QString>("ids");
        QTest::newRow("lower priority wins over a higher rate")
            << QList<QList<double>>{{1, 30, 2}, {2, 10, 1}} << QStringLiteral("2#");
        QTest::newRow("equal priority: the higher rate")
            << QList<QList<double>>{{1, 10, 1}, {2, 25, 1}} << QStringLiteral("2#");
        // Rule 1 (priority 3) is the only priority rule; cumulative rules follow by rate, 5 at 8 %
        // before 4 at 5 %, each closed with '#'.
        QTest::newRow("one priority rule and cumulative ones")
            << QList<QList<double>>{{4, 5, 0}, {1, 10, 3}, {5, 8, 0}} << QStringLiteral("1#5#4#");
        // With no priority rule the text still opens with the '#' that would follow its id.
        QTest::newRow("only cumulative: no priority mark but the #")
            << QList<QList<double>>{{4, 5, 0}} << QStringLiteral("#4#");
    }
    void priorityRules()
    {
        QFETCH(QList<QList<double>>, rules);
        QFETCH(QString, ids);
        DiscountFixture f;
        for (const QList<double>& r : rules)
            f.rule(qint64(r[0]), r[1], int(r[2]));
        QCOMPARE(f.soupIds(DiscountFixture::guest(500)), ids);
    }

    // Which rules fit the check (department 01, the programme date, 18:00)
    // and its payer.
    void fitting_data()
    {
        // Each row adds one rule, id 1 at 10 % with priority 1, so a fit writes "1#" on the soup
        // and a miss writes nothing.
        QTest::addColumn<QVariantMap>("columns");
        QTest::addColumn<QString>("groups");
        QTest::addColumn<QString>("payer"); // stay number, or an account's kind
        QTest::addColumn<bool>("fits");
        const QString yi = QStringLiteral("YI");
        auto m = [](std::initializer_list<std::pair<const char*, QVariant>> items) {
            QVariantMap map;
            for (const auto& [k, v] : items)
                map.insert(QString::fromLatin1(k), v);
            return map;
        };
        QTest::newRow("no restriction") << QVariantMap() << yi << "500" << true;
        QTest::newRow("empty revenue groups never apply") << QVariantMap() << ""
                                                          << "500" << false;
        QTest::newRow("group named among others") << QVariantMap() << "SA,YI,IC"
                                                  << "500" << true;
        QTest::newRow("agency in the list")
            << m({{"ACENTA", "ANADOLU,EGE TUR"}}) << yi << "500" << true;
        QTest::newRow("guest without agency misses")
            << m({{"ACENTA", "ANADOLU,EGE TUR"}}) << yi << "501" << false;
        // Stay 502's agency "%" must equal a listed name itself; it is not taken as a pattern
        // matching EGE TUR.
        QTest::newRow("agency's wildcard is a character")
            << m({{"ACENTA", "EGE TUR"}}) << yi << "502" << false;
        QTest::newRow("source") << m({{"KAYNAK", "WEB"}}) << yi << "500" << true;
        QTest::newRow("reservation group") << m({{"REZGRUBU", "DUGUN"}}) << yi << "500" << false;
        QTest::newRow("guest group") << m({{"MISGRUBU", "VIP,CIP"}}) << yi << "500" << true;
        // GELISS alone must match the stay count exactly; with MINGELISS added, either that count
        // or at least the minimum fits, and GELISS 0 accepts any count.
        QTest::newRow("exactly 3 stays") << m({{"GELISS", 3}}) << yi << "500" << true;
        QTest::newRow("exactly 3 stays, guest has 6") << m({{"GELISS", 3}}) << yi << "502" << false;
        QTest::newRow("5 stays or at least 3")
            << m({{"GELISS", 5}, {"MINGELISS", 3}}) << yi << "500" << true;
        QTest::newRow("5 stays or at least 3, guest has 0")
            << m({{"GELISS", 5}, {"MINGELISS", 3}}) << yi << "501" << false;
        QTest::newRow("stays 0: any, whatever the least")
            << m({{"GELISS", 0}, {"MINGELISS", 9}}) << yi << "501" << true;
        // DEPART "02" misses department 01, while "0201" fits it.
        QTest::newRow("other department") << m({{"DEPART", "02"}}) << yi << "500" << false;
        QTest::newRow("this department among others")
            << m({{"DEPART", "0201"}}) << yi << "500" << true;
        // An account is matched on REZGRUBU through its payer kind, and an agency restriction
        // never fits an account.
        QTest::newRow("staff account") << m({{"REZGRUBU", "PERSONEL"}}) << yi << "PERSONEL" << true;
        QTest::newRow("complimentary account is not staff")
            << m({{"REZGRUBU", "PERSONEL"}}) << yi << "IKRAM" << false;
        QTest::newRow("agency rule misses an account")
            << m({{"ACENTA", "EGE TUR"}}) << yi << "PERSONEL" << false;
        // With the check at 18:00, a window ending at 18:00 still fits, while a start of 18:30 or
        // an end of 17:59 misses.
        QTest::newRow("inside the time window")
            << m({{"SAAT1", at(17, 0)}, {"SAAT2", at(18, 0)}}) << yi << "500" << true;
        QTest::newRow("before the window") << m({{"SAAT1", at(18, 30)}}) << yi << "500" << false;
        QTest::newRow("after the window") << m({{"SAAT2", at(17, 59)}}) << yi << "500" << false;
        // Day offsets: a start of +1 or an end of −1 misses, and a range of today alone fits.
        QTest::newRow("valid from tomorrow") << m({{"BASTARIH", 1}}) << yi << "500" << false;
        QTest::newRow("valid until yesterday") << m({{"SONTARIH", -1}}) << yi << "500" << false;
        QTest::newRow("valid today only")
            << m({{"BASTARIH", 0}, {"SONTARIH", 0}}) << yi << "500" << true;
    }
    void fitting()
    {
        QFETCH(QVariantMap, columns);
        QFETCH(QString, groups);
        QFETCH(QString, payer);
        QFETCH(bool, fits);
        DiscountFixture f;
        // Dates are given in days from the check's date.
        for (const char* column : {"BASTARIH", "SONTARIH"}) {
            const QString c = QString::fromLatin1(column);
            if (columns.contains(c))
                columns[c] = f.sys().programDate().addDays(columns[c].toInt());
        }
        f.rule(1, 10, 1, columns, groups);
        bool isStay = false;
        // A payer that parses as a number is a stay; "PERSONEL" and "IKRAM" fail to parse and
        // become the account's kind.
        const qint64 kno = payer.toLongLong(&isStay);
        const PaymentPayer p =
            isStay ? DiscountFixture::guest(kno) : DiscountFixture::account(payer);
        QCOMPARE(f.soupIds(p), fits ? QStringLiteral("1#") : QString());
    }

    void manualChoice()
    {
        DiscountFixture f;
        // The rule for the hand fits no payer by itself (an agency nobody has).
        f.rule(20, 50, 0, {{QStringLiteral("POSIND"), 1}, {QStringLiteral("ACENTA"), "YOK"}},
               QStringLiteral("YI,IC"));
        f.rule(21, 30, 0, {}, QStringLiteral("SA"));
        // Only rule 20 has POSIND 1, so it alone is offered by hand, even though its agency keeps
        // it from fitting anyone automatically.
        const QList<DiscountRules::ManualRule> offered = f.rules->manualRules();
        QCOMPARE(offered.size(), 1);
        QCOMPARE(offered.first().name, QStringLiteral("KURAL 20"));
        // Looking up by name finds KURAL 20 from lower-case text.
        QCOMPARE(f.rules->manualRuleNamed(QStringLiteral("kural 20"))->id, qint64(20));

        // A reason of five characters (blanks aside) is refused.
        QVERIFY(!f.rules->ChooseManual(20, QStringLiteral(" DOST  ")));
        QVERIFY(!f.rules->ChooseManual(20, QStringLiteral("ABCDE")));
        // The refused reasons leave SECINDID at 0.
        QCOMPARE(f.checkValue(f.fis, QStringLiteral("SECINDID")).toInt(), 0);
        // Rule 21 is refused because it is not offered by hand, and unlike the short reasons it
        // raises no notice.
        QVERIFY(!f.rules->ChooseManual(21, QStringLiteral("not offered by hand")));
        QVERIFY(f.rules->ChooseManual(20, QStringLiteral("ÜNLÜ MİSAFİR")));
        QCOMPARE(f.checkValue(f.fis, QStringLiteral("SECINDID")).toInt(), 20);
        QCOMPARE(f.checkValue(f.fis, QStringLiteral("INDSEBEP")).toString(),
                 QStringLiteral("ÜNLÜ MİSAFİR"));
        // One maroon notice for each short reason, then a confirmation naming the chosen rule.
        QCOMPARE(f.notices(),
                 (QStringList{QStringLiteral("maroon: ") + DiscountRules::reasonTooShortText(),
                              QStringLiteral("maroon: ") + DiscountRules::reasonTooShortText(),
                              QStringLiteral("maroon: KURAL 20 Seçilmiştir ")}));

        // No automatic rule fits: the chosen rule goes on the lines of its
        // groups, happy hour aside.
        const DiscountRules::Applied manual = f.rules->ApplyAutomatic(DiscountFixture::guest(501));
        // Stay 501 fits no automatic rule, so the chosen 50 % goes on both the YI and IC lines:
        // 40.00 − 5.00 − 10.00 = 25.00.
        QVERIFY(manual.manualApplied && !manual.automatic);
        QCOMPARE(f.lines(), (QStringList{QStringLiteral("YI 0.5 20#"), QStringLiteral("IC 0.5 20#"),
                                         QStringLiteral("YI(hh) 0 ")}));
        QCOMPARE(money(f.checkValue(f.fis, QStringLiteral("TOPLAM"))), QStringLiteral("25.00"));

        // An automatic rule takes precedence and clears the choice.
        f.rule(30, 10, 1);
        // Events are cleared so the notices compared below come only from this application.
        f.ui().clearEvents();
        const DiscountRules::Applied automatic =
            f.rules->ApplyAutomatic(DiscountFixture::guest(501));
        // Rule 30 has no restrictions and fits 501, so it wins: SECINDID is cleared, the YI line
        // gets 0.1, IC gets nothing and a red notice reports the override.
        QVERIFY(automatic.automatic && automatic.manualDropped);
        QCOMPARE(f.checkValue(f.fis, QStringLiteral("SECINDID")).toInt(), 0);
        QCOMPARE(f.lines(), (QStringList{QStringLiteral("YI 0.1 30#"), QStringLiteral("IC 0 "),
                                         QStringLiteral("YI(hh) 0 ")}));
        QCOMPARE(f.notices(),
                 QStringList{QStringLiteral("red: ") + DiscountRules::manualOverriddenText()});

        // A manual rule can be chosen again while an automatic one fits; RemoveManual then clears
        // SECINDID with a maroon notice.
        QVERIFY(f.rules->ChooseManual(20, QStringLiteral("ÜNLÜ MİSAFİR")));
        f.ui().clearEvents();
        QVERIFY(f.rules->RemoveManual());
        QCOMPARE(f.checkValue(f.fis, QStringLiteral("SECINDID")).toInt(), 0);
        QCOMPARE(f.notices(),
                 QStringList{QStringLiteral("maroon: ") + DiscountRules::removedText()});
    }

    void closedMeanwhileWritesNothing()
    {
        DiscountFixture f;
        f.rule(7, 10, 1);
        // Another terminal closes the check.
        f.db().execute(QStringLiteral("UPDATE ADISYON SET MASANO='Z5' WHERE FISCOUNTER=?"),
                       {f.fis});
        // On a check closed elsewhere, applying throws UserRefusal before any line is written: all
        // rates stay 0, the module then reports the check closed, and a manual choice is refused
        // too.
        QVERIFY_THROWS_EXCEPTION(UserRefusal, f.rules->ApplyAutomatic(DiscountFixture::guest(500)));
        QCOMPARE(f.lines(), (QStringList{QStringLiteral("YI 0 "), QStringLiteral("IC 0 "),
                                         QStringLiteral("YI(hh) 0 ")}));
        QVERIFY(f.bill->isClosed());
        QVERIFY(!f.rules->ChooseManual(7, QStringLiteral("ÜNLÜ MİSAFİR")));
    }
};

QTEST_GUILESS_MAIN(TestDiscountRules)
#include "tst_discountrules.moc"
