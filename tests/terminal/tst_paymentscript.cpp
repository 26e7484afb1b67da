// kavro-test: db
// The payment verbs of session scripts on the demo outlet: the `payment`
// events, the split, the post and the lines that cannot be performed.
#include "sessionfixture.h"

using namespace kavro;
using namespace kavro::test;

namespace {

QString field(const QJsonObject& o, const char* name)
{
    return o.value(QString::fromLatin1(name)).toString();
}

const QString kOrder = QStringLiteral("table 101\nproduct 1001 2\nproduct 2001\n");

} // namespace

class TestPaymentScript : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roomChargeWithSplitTender()
    {
        SessionFixture f;
        const SessionRun r =
            f.run(f.login(QStringLiteral("03")) + kOrder +
                  QStringLiteral("payment\npayer room 101 2\n"
                                 "tender cash=10 card=20,50 card-kind=91\npost\ntables\n"));
        QCOMPARE(r.status, 0);
        const QList<QJsonObject> events = r.all(QStringLiteral("payment"));
        QCOMPARE(events.size(), 2); // after the lookup, before the post
        const QJsonObject payer = events.first().value(QStringLiteral("payer")).toObject();
        QCOMPARE(field(payer, "kind"), QStringLiteral("guest"));
        QCOMPARE(field(payer, "room"), QStringLiteral("101"));
        QCOMPARE(field(payer, "name"), QStringLiteral("Fatma Aydın"));
        QCOMPARE(field(payer, "limit"), QStringLiteral("10000.00"));
        QCOMPARE(field(payer, "upperLimit"), QStringLiteral("12000.00"));
        QCOMPARE(field(events.first(), "message"), QStringLiteral("Oda Bulundu"));
        const QJsonObject before = events.last();
        const Decimal total = *Decimal::parse(field(before, "TOPLAM"));
        QCOMPARE(field(before, "cash"), QStringLiteral("10.00"));
        QCOMPARE(field(before, "card"), QStringLiteral("20.50"));
        QCOMPARE(field(before, "cardKind"), QStringLiteral("91"));
        QCOMPARE(field(before, "open"), (total - Decimal::fromDouble(30.5)).toString(2));
        // The kitchen and the bar are told of the new lines; nothing is refused.
        const QStringList red = r.notices().filter(QRegularExpression(QStringLiteral("^red:")));
        QVERIFY2(red.isEmpty(), qPrintable(red.join(QLatin1Char('\n'))));
        // The table is free again and the check is closed with its postings.
        QCOMPARE(f.db()
                     .scalar(QStringLiteral("SELECT MASANO FROM ADISYON WHERE MASANO LIKE '%101'"))
                     .toString(),
                 QStringLiteral("Z101"));
        QCOMPARE(Decimal::fromDouble(
                     f.db()
                         .scalar(QStringLiteral("SELECT SUM(BORC) FROM FOLYOISL F JOIN CIN C "
                                                "ON C.KNO=F.FOLYONO WHERE C.ODANO='101'"))
                         .toDouble())
                     .toString(2),
                 field(before, "open"));
    }

    void walkInThenTheLogin()
    {
        SessionFixture f;
        const SessionRun r = f.run(f.login(QStringLiteral("03")) + kOrder +
                                   QStringLiteral("payment\npayer room 999\npayer room T9999\n"
                                                  "post-and-exit\ntable 101\n"));
        // The table is refused: the waiter is back at the login.
        QCOMPARE(r.status, 2);
        const QList<QJsonObject> events = r.all(QStringLiteral("payment"));
        QCOMPARE(field(events.first().value(QStringLiteral("payer")).toObject(), "kind"),
                 QStringLiteral("none"));
        QCOMPARE(field(events.first(), "message"), QStringLiteral("999 Nolu Oda Yok !"));
        QCOMPARE(field(events.at(1).value(QStringLiteral("payer")).toObject(), "kind"),
                 QStringLiteral("cash-room"));
        QVERIFY(field(r.last(QStringLiteral("error")), "text").contains(QStringLiteral("login")));
    }

    void linesThatCannotBePerformed_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("status");
        QTest::newRow("payer without the dialog") << "payer room 101\n" << 2;
        QTest::newRow("payer without a room") << "payment\npayer room\n" << 2;
        QTest::newRow("an amount that is none") << "payment\ntender cash=on\n" << 2;
        QTest::newRow("post before a payer") << "payment\npost\n" << 2;
        QTest::newRow("the card kind unanswered")
            << "payment\npayer room 101\ntender card=5\npost\n"
            << 3;
    }
    void linesThatCannotBePerformed()
    {
        QFETCH(QString, script);
        QFETCH(int, status);
        SessionFixture f;
        const SessionRun r = f.run(f.login(QStringLiteral("03")) + kOrder + script);
        QCOMPARE(r.status, status);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPaymentScript)
#include "tst_paymentscript.moc"
