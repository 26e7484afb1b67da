// kavro-test: db
// The operations menu's verbs of a session script on the demo outlet,
// through kavro-cli: the menu's buttons, the check list and recall, the
// cancel with its reason, the rates and the reprint by card.
#include "data/sqldialect.h"
#include "data/systemdatamodule.h"
#include "data/turkishnumber.h"
#include "sessionfixture.h"

#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

const QString kOrder = QStringLiteral("table 101\nproduct 1001 2\nproduct 2001\n");

// Collects the captions of the "buttons" entries whose "enabled" is false or missing, since
// toBool() on an absent value gives false. The captions keep the array's order, so a comparison
// with a QStringList depends on that order.
QStringList disabledButtons(const QJsonObject& options)
{
    QStringList out;
    for (const QJsonValue& v : options.value(QStringLiteral("buttons")).toArray()) {
        if (!v.toObject().value(QStringLiteral("enabled")).toBool())
            out << v.toObject().value(QStringLiteral("caption")).toString();
    }
    return out;
}

// Renders each tile of a "checks" event as its table and total joined by a single space, in tile
// order. The test later splits on that space to recover the total, which only works while table
// names hold no space.
QStringList tileTables(const QJsonObject& checks)
{
    QStringList out;
    for (const QJsonValue& v : checks.value(QStringLiteral("tiles")).toArray())
        out << v.toObject().value(QStringLiteral("table")).toString() + QLatin1Char(' ') +
                   v.toObject().value(QStringLiteral("total")).toString();
    return out;
}

} // namespace

class TestMenuScript : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Posts one check to room 101 as waiter 03. Then, as 01, it opens the closed list, cancels the
    // check, tries to cancel it again, reads the rates and reprints by the guest's card, checking
    // each step's event and the rows it left.
    void aClosedCheckFromTheListToItsCancelAndReprint()
    {
        SessionFixture f;
        QCOMPARE(f.run(f.login(QStringLiteral("03")) + kOrder +
                       QStringLiteral("payment\npayer room 101\npost\n"))
                     .status,
                 0);
        // The check's counter keys both the recall lines and the cancel rows counted below.
        const QString check =
            f.db()
                .scalar(QStringLiteral("SELECT FISCOUNTER FROM ADISYON WHERE MASANO='Z101'"))
                .toString();
        // Takes the card of the first person (SIRA=1) on the stay in room 101; the final reprint
        // line looks the check up by this card.
        const QString card =
            f.db()
                .scalar(QStringLiteral("SELECT R.MKARTNO FROM REZKISI R JOIN CIN C ON "
                                       "C.KNO=R.KNO WHERE C.ODANO='101' AND R.SIRA=1"))
                .toString();
        QVERIFY(!card.isEmpty());

        // Options appears before and after the recall, so button states can be compared with and
        // without a check loaded. The first cancel is confirmed with "answer ok", while the
        // second, on the same check, gets no answer line because it must be refused.
        const SessionRun r =
            f.run(f.login(QStringLiteral("01")) +
                  QStringLiteral("department 01\noptions\nchecks closed\nrecall %1\noptions\n"
                                 "answer ok\ncancel \"Misafir Itirazı\"\n"
                                 "checks closed\nrecall %1\ncancel \"Misafir Itirazı\"\n"
                                 "rates\nanswer ok\nreprint %2\n")
                      .arg(check, card));
        QCOMPARE(r.status, 0);
        const QList<QJsonObject> options = r.all(QStringLiteral("options"));
        // One options event per options line. The first, with nothing recalled, shows all 20
        // buttons and has the closed-check cancel disabled; after the recall only these four stay
        // disabled, in this order.
        QCOMPARE(options.size(), 2);
        QCOMPARE(options.first().value(QStringLiteral("buttons")).toArray().size(), 20);
        QVERIFY(disabledButtons(options.first()).contains(QStringLiteral("Kapalı Çek İptal")));
        QCOMPARE(disabledButtons(options.last()),
                 (QStringList{QStringLiteral("Çek Böl"), QStringLiteral("Kişi Sayı Değiştir"),
                              QStringLiteral("Garson Değiştir"),
                              QStringLiteral("Kişi / Garson / Masa Değiştir")}));

        const QList<QJsonObject> lists = r.all(QStringLiteral("checks"));
        QCOMPARE(lists.size(), 2);
        QCOMPARE(lists.first().value(QStringLiteral("title")).toString(),
                 QStringLiteral("Kapalı Adisyon Listesi"));
        // The total is whatever follows the space in the first tile. If it were "12,50", the
        // second list would have to read "Z101 -12,50" followed by "Z101 12,50".
        const QString total = tileTables(lists.first()).value(0).section(QLatin1Char(' '), 1);
        QCOMPARE(tileTables(lists.first()), QStringList{QStringLiteral("Z101 ") + total});
        // The reversal is the newest check now, its total the negative one.
        QCOMPARE(tileTables(lists.last()),
                 (QStringList{QStringLiteral("Z101 -") + total, QStringLiteral("Z101 ") + total}));

        // The repeated cancel is refused with this notice. The counts of exactly one ADSIPTAL row
        // and one LOG entry show that the refusal wrote nothing; the LOG name goes through the
        // dialect's id() rather than being written literally.
        QVERIFY(r.notices().contains(QStringLiteral("red: Çek Önceden İptal Edilmiş....")));
        QCOMPARE(
            f.db()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM ADSIPTAL WHERE FISCOUNTER=?"), {check})
                .toInt(),
            1);
        QCOMPARE(f.db()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KAYITNO=? AND "
                                            "DEGISIKLIK LIKE 'Misafir Itiraz%'")
                                 .arg(f.db().dialect().id(QStringLiteral("LOG"))),
                             {check})
                     .toInt(),
                 1);

        const QJsonObject rates = r.last(QStringLiteral("rates"));
        // Reads KUR3 for a currency code on the program date and formats it with two decimals. A
        // missing row counts as 1.0, so the expectation still has a value when no rate is stored.
        const auto kur3 = [&f](const char* code) {
            const QVariant v =
                f.db().scalar(QStringLiteral("SELECT KUR3 FROM DOVIZISL WHERE KODU=? AND TARIH=?"),
                              {QString::fromLatin1(code), f.sys().programDate()});
            return TurkishNumber::format(Decimal::fromDouble(v.isNull() ? 1.0 : v.toDouble()), 2);
        };
        QCOMPARE(rates.value(QStringLiteral("USD")).toString(), kur3("USD"));
        QCOMPARE(rates.value(QStringLiteral("Euro")).toString(), kur3("Euro"));
        QCOMPARE(rates.value(QStringLiteral("GBP")).toString(), kur3("GBP"));

        // The guest's card finds his last check: the reversal, printed again.
        QCOMPARE(r.events.last().value(QStringLiteral("event")).toString(),
                 QStringLiteral("print"));
        QVERIFY(
            r.events.last().value(QStringLiteral("text")).toString().contains(QStringLiteral("-")));
    }

    // Every script follows login 01 and department 01. Status 2 marks a line that cannot be
    // performed; the last row, an open list filtered by table number, must succeed with 0.
    void linesThatCannotBePerformed_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("status");
        QTest::newRow("recall without a list") << "recall 5\n" << 2;
        QTest::newRow("recall without a number") << "checks open\nrecall\n" << 2;
        QTest::newRow("a list of no kind") << "checks tomorrow\n" << 2;
        QTest::newRow("cancel without a closed check") << "cancel \"Misafir Itirazı\"\n" << 2;
        QTest::newRow("options with an argument") << "options all\n" << 2;
        QTest::newRow("reprint of no closed check") << "reprint-closed\n" << 2;
        QTest::newRow("an open check by number") << "checks open 101\n" << 0;
    }
    void linesThatCannotBePerformed()
    {
        QFETCH(QString, script);
        QFETCH(int, status);
        // A fresh fixture per row keeps one row's leftovers from affecting the next.
        SessionFixture f;
        QCOMPARE(f.run(f.login(QStringLiteral("01")) + QStringLiteral("department 01\n") + script)
                     .status,
                 status);
    }

    void anUnknownReasonIsRefusedBeforeAnyQuestion()
    {
        SessionFixture f;
        QCOMPARE(f.run(f.login(QStringLiteral("03")) + kOrder +
                       QStringLiteral("payment\npayer room 101\npost\n"))
                     .status,
                 0);
        const QString check =
            f.db()
                .scalar(QStringLiteral("SELECT FISCOUNTER FROM ADISYON WHERE MASANO='Z101'"))
                .toString();
        // The reason is unquoted and not a known one, so the run must stop with status 2 before
        // any question is asked and before any ADSIPTAL row is written.
        const SessionRun r = f.run(f.login(QStringLiteral("01")) +
                                   QStringLiteral("department 01\nchecks closed\nrecall %1\n"
                                                  "cancel Canı İstedi\n")
                                       .arg(check));
        QCOMPARE(r.status, 2);
        QCOMPARE(r.all(QStringLiteral("question")).size(), 0);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ADSIPTAL")).toInt(), 0);
    }
};

// Runs the slots without a GUI application; the moc include is needed because the Q_OBJECT class
// is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestMenuScript)
#include "tst_menuscript.moc"
