// kavro-test: db
// The split verbs of session scripts on the demo outlet: the `split` events
// of a whole split with the payment of the new check, the refusal of an
// unprinted check, and the lines that cannot be performed.
#include "sessionfixture.h"

using namespace kavro;
using namespace kavro::test;

namespace {

// Runs whole session scripts through SessionFixture as waiter 03 and checks the `split` events
// they emit, along with the error and notice texts of refused or malformed split lines. field
// reads any JSON member as text through QVariant, so numbers and strings compare alike, and a
// missing member reads as an empty string. side flattens one half of a split event into "MASANO
// total: product quantity, …", so a whole side is checked with one string compare.
// refusalsAndBadLines is table-driven: each row gives a script, the exit status, the last error
// text and an optional notice.
QString field(const QJsonObject& o, const char* name)
{
    return o.value(QString::fromLatin1(name)).toVariant().toString();
}

// A side of a `split` event as "MASANO total: product quantity, …".
QString side(const QJsonObject& split, const char* which)
{
    // A missing side gives an empty object, so every field below reads empty. An empty new side
    // therefore flattens to " 0.00: ", as the last check of the first test expects.
    const QJsonObject o = split.value(QString::fromLatin1(which)).toObject();
    QStringList lines;
    for (const QJsonValue& v : o.value(QStringLiteral("lines")).toArray())
        lines << field(v.toObject(), "product") + QLatin1Char(' ') +
                     field(v.toObject(), "quantity");
    // For example, MASANO "101/1", total "360.00" and one line of two units give "101/1 360.00:
    // <product> 2".
    return field(o, "MASANO") + QLatin1Char(' ') + field(o, "total") + QStringLiteral(": ") +
           lines.join(QStringLiteral(", "));
}

const QString kOrder =
    QStringLiteral("table 101\nproduct 1001 3\nproduct 1002\ninterim\ntable 101\n");

} // namespace

class TestSplitScript : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The five events match the five split lines in order: two moves, one move back, done, and the
    // split opened again after payment. The indices below rely on that order.
    void splitAndPayTheNewCheck()
    {
        SessionFixture f;
        // The two answers are used in the order the questions come after "split done". The payer
        // and post lines pay the new check before "split" reopens the split for the same table.
        const SessionRun r = f.run(f.login(QStringLiteral("03")) + kOrder +
                                   QStringLiteral("split move 1 2\nsplit move 2 all\nsplit back 2\n"
                                                  "answer ok\nanswer yes\nsplit done\n"
                                                  "payer room 101 2\npost\nsplit\n"));
        QCOMPARE(r.status, 0);
        const QList<QJsonObject> splits = r.all(QStringLiteral("split"));
        QCOMPARE(splits.size(), 5);
        // Reading the first old-side product from the output keeps the expected texts free of
        // product 1001's name.
        const QString soup = field(splits.first()
                                       .value(QStringLiteral("old"))
                                       .toObject()
                                       .value(QStringLiteral("lines"))
                                       .toArray()
                                       .first()
                                       .toObject(),
                                   "product");
        // Two units at 360.00 price the soup at 180.00 each. The old side's 360.00 is one soup
        // plus the 180.00 Ezogelin line, which is consistent with that.
        QCOMPARE(side(splits.at(0), "new"), QStringLiteral("101/1 360.00: %1 2").arg(soup));
        QCOMPARE(side(splits.at(0), "old"),
                 QStringLiteral("101 360.00: %1 1, Ezogelin Çorbası 1").arg(soup));
        // A line moved whole is the line itself: it keeps its place by age.
        QCOMPARE(side(splits.at(2), "new"),
                 QStringLiteral("101/1 360.00: Ezogelin Çorbası 1, %1 1").arg(soup));
        // "&Böl" with payment: the split waits while the new check is paid…
        QVERIFY(splits.at(3).value(QStringLiteral("awaitingPayment")).toBool());
        // The printer prompt appears in the session output when the split waits for payment.
        QVERIFY(r.out.contains(QStringLiteral("Çeki Yazıcıya Takıp ; Onaylayınız ...")));
        // …and goes on with the old check and the next number afterwards.
        const QJsonObject after = splits.at(4);
        QVERIFY(after.value(QStringLiteral("open")).toBool());
        QVERIFY(!after.value(QStringLiteral("awaitingPayment")).toBool());
        QCOMPARE(after.value(QStringLiteral("splitNumber")).toInt(), 2);
        QCOMPARE(side(after, "old"), QStringLiteral("101 360.00: %1 2").arg(soup));
        // The reopened split starts with an empty new side and no MASANO.
        QCOMPARE(side(after, "new"), QStringLiteral(" 0.00: "));
        // The paid new check is stored as closed under the Z prefix, written in front of its split
        // name.
        QCOMPARE(f.db()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE MASANO='Z101/1'"))
                     .toInt(),
                 1);
    }

    void refusalsAndBadLines_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("notice");
        QTest::newRow("unprinted lines")
            << "table 105\nproduct 1001\nsplit move 1\n"
            << 0 << QString() << "red: Ara Hesap Alınmadan Aktif Olmaz";
        QTest::newRow("no check") << "release\nsplit\n"
                                  << 0 << QString() << "red: Bölünecek Açık Çek Yok.";
        QTest::newRow("unknown word") << "split all\n"
                                      << 2
                                      << "Satır 2: split, split move|back SATIR [N|all], split "
                                         "done ya da split cancel ister"
                                      << QString();
        QTest::newRow("no line") << "split move\n"
                                 << 2
                                 << "Satır 2: split move bir satır numarası ve isteğe bağlı N ya "
                                    "da all ister"
                                 << QString();
        QTest::newRow("line out of range") << kOrder + "split move 3\n"
                                           << 2 << "Satır 7: eski çekte 3. satır yok" << QString();
        QTest::newRow("more units than the line")
            << kOrder + "split move 1 4\n"
            << 2 << "Satır 7: satır 1 için geçersiz adet: 4 (en çok 3)" << QString();
        QTest::newRow("nothing on the new check")
            << kOrder + "split back 1\n"
            << 2 << "Satır 7: yeni çekte 1. satır yok" << QString();
        QTest::newRow("arguments to done") << "split done now\n"
                                           << 2 << "Satır 2: split done argüman almaz" << QString();
    }
    // Each row starts from a fresh fixture, so no state carries over between rows.
    void refusalsAndBadLines()
    {
        QFETCH(QString, script);
        QFETCH(int, status);
        QFETCH(QString, error);
        QFETCH(QString, notice);
        SessionFixture f;
        const SessionRun r = f.run(f.login(QStringLiteral("03")) + script);
        QCOMPARE(r.status, status);
        // With no error event, field yields an empty string, which equals the QString() given by
        // the refusal rows.
        QCOMPARE(field(r.last(QStringLiteral("error")), "text"), error);
        // A notice is checked only when the row gives one. On failure, every notice received is
        // printed.
        if (!notice.isEmpty())
            QVERIFY2(r.notices().contains(notice), qPrintable(r.notices().join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(TestSplitScript)
#include "tst_splitscript.moc"
