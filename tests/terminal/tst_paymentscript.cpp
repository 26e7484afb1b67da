// kavro-test: db
// The payment verbs of session scripts on the demo outlet: the `payment`
// events, the split, the post, the search and its pick, the hand-picked
// discount, the door-card reader, the cancel of a closed check and the lines
// that cannot be performed.
#include "data/configstore.h"
#include "data/systemdatamodule.h"
#include "sessionfixture.h"
#include "tables/doorcardreader.h"
#include "tables/readerframe.h"

using namespace kavro;
using namespace kavro::test;

namespace {

// Runs session scripts through SessionFixture and checks the payment dialog from three sides: the
// JSON events and notices in the session's output, its exit status, and the rows it leaves in
// ADISYON, FOLYOISL, ADSIPTAL and ADSSATIR. Each test builds a fresh fixture, logs in as 03 or 01,
// usually places kOrder on table 101, then drives payment, payer, tender, lookup, discount,
// card-reader, post and reverse lines. cardFrame builds door-card reader frames in the script's
// escaped form, with a correct or deliberately wrong check character. field and payerField read
// string members of an event and of its nested payer object.
QString field(const QJsonObject& o, const char* name)
{
    return o.value(QString::fromLatin1(name)).toString();
}

// Opens table 101 and orders two of product 1001 and one of 2001; most tests put it right after
// the login.
const QString kOrder = QStringLiteral("table 101\nproduct 1001 2\nproduct 2001\n");

// A card frame as a script writes it: the kind, the ten-digit key, card data
// the terminal does not read, the check character and the carriage return.
// `spoil` changes the check character.
QString cardFrame(const QByteArray& key, bool spoil = false)
{
    // The body is the kind letter K, the ten-digit key and twelve filler digits, 23 characters in
    // all, and the check character is computed over exactly these.
    const QByteArray body = "K" + key + "123456789012";
    // XOR with 1 flips the lowest bit, so a spoiled check character always differs from the
    // correct one.
    const char check = char(ReaderFrame::checkCharacter(body) ^ (spoil ? 1 : 0));
    // The check character and the carriage return are written as the script escapes \xHH and \r,
    // so a full frame is 23 + 4 + 2 = 29 characters of script text.
    return QString::fromLatin1(body) +
           QStringLiteral("\\x%1\\r").arg(uint(uchar(check)), 2, 16, QLatin1Char('0'));
}

// Reads a member of the payer object nested in a payment event; an event without a payer gives an
// empty string.
QString payerField(const QJsonObject& payment, const char* name)
{
    return field(payment.value(QStringLiteral("payer")).toObject(), name);
}

} // namespace

class TestPaymentScript : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Charges room 101 for person 2, with part paid in cash and part by a card of kind 91;
    // card=20,50 uses a decimal comma and must come back as 20.50.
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
        // The open amount must be the total less both tenders: a total of 100.00 would leave 100 -
        // 10 - 20.50 = 69.50.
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
        // Everything posted to the folios of room 101 must equal that open amount, so neither
        // tender is charged to the room.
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
        // The first payer line names a room that does not exist and leaves no payer; T9999 then
        // gives a cash-room payer, and after post-and-exit the next table line is refused.
        const SessionRun r = f.run(f.login(QStringLiteral("03")) + kOrder +
                                   QStringLiteral("payment\npayer room 999\npayer room T9999\n"
                                                  "post-and-exit\ntable 101\n"));
        // The table is refused: the waiter is back at the login.
        QCOMPARE(r.status, 2);
        const QList<QJsonObject> events = r.all(QStringLiteral("payment"));
        QCOMPARE(field(events.first().value(QStringLiteral("payer")).toObject(), "kind"),
                 QStringLiteral("none"));
        // The failed lookup still emits a payment event, with payer kind none and the missing-room
        // message.
        QCOMPARE(field(events.first(), "message"), QStringLiteral("999 Nolu Oda Yok !"));
        QCOMPARE(field(events.at(1).value(QStringLiteral("payer")).toObject(), "kind"),
                 QStringLiteral("cash-room"));
        // The error text names the login the session went back to.
        QVERIFY(field(r.last(QStringLiteral("error")), "text").contains(QStringLiteral("login")));
    }

    void aGuestFoundBySearchIsCharged()
    {
        SessionFixture f;
        // An empty guest search lists the guests in house; the mixed-case text fAT must find
        // exactly one guest, whom pick 1 makes the payer, and with no tender the whole total goes
        // to her room.
        const SessionRun r =
            f.run(f.login(QStringLiteral("03")) + kOrder +
                  QStringLiteral("payment\nlookup guest\nlookup guest fAT\nlookup pick 1\npost\n"));
        QCOMPARE(r.status, 0);
        const QList<QJsonObject> found = r.all(QStringLiteral("lookup"));
        QCOMPARE(found.size(), 2);
        // The empty text lists every guest in house; a card number is no
        // column of the grid.
        QVERIFY(found.first().value(QStringLiteral("rows")).toArray().size() > 5);
        QVERIFY(!r.out.contains(QStringLiteral("1010102")));
        const QJsonArray rows = found.last().value(QStringLiteral("rows")).toArray();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(field(rows.first().toObject(), "name"), QStringLiteral("Fatma Aydın"));
        // The picked row carries person 2, which the post stores as FKISINO on the closed check.
        QCOMPARE(rows.first().toObject().value(QStringLiteral("person")).toInt(), 2);
        const QJsonObject picked = r.all(QStringLiteral("payment")).first();
        QCOMPARE(payerField(picked, "kind"), QStringLiteral("guest"));
        QCOMPARE(payerField(picked, "name"), QStringLiteral("Fatma Aydın"));
        const SqlResult check = f.db().query(
            QStringLiteral("SELECT MASANO,MODANO,FKISINO,TOPLAM FROM ADISYON WHERE TOPLAM<>0"));
        QCOMPARE(check.value(0, 0).toString(), QStringLiteral("Z101"));
        QCOMPARE(check.value(0, 2).toString().trimmed(), QStringLiteral("2"));
        QCOMPARE(Decimal::fromDouble(
                     f.db()
                         .scalar(QStringLiteral("SELECT SUM(BORC) FROM FOLYOISL F JOIN CIN C "
                                                "ON C.KNO=F.FOLYONO WHERE C.ODANO='101'"))
                         .toDouble())
                     .toString(2),
                 field(picked, "TOPLAM"));
    }

    void aStaffCardFoundBySearch()
    {
        SessionFixture f;
        // A search on the account page by part of a name, picked without a post; the payer kind
        // becomes account.
        const SessionRun r = f.run(f.login(QStringLiteral("03")) + kOrder +
                                   QStringLiteral("payment\nlookup account emre\nlookup pick 1\n"));
        QCOMPARE(r.status, 0);
        const QJsonObject picked = r.last(QStringLiteral("payment"));
        QCOMPARE(payerField(picked, "kind"), QStringLiteral("account"));
        QCOMPARE(payerField(picked, "name"), QStringLiteral("Emre Yıldız"));
    }

    void aDiscountWithItsReason()
    {
        SessionFixture f;
        // A rule a waiter may pick, on the revenue group of the first product;
        // it fits no check of this outlet by itself.
        const QString group =
            f.db().scalar(QStringLiteral("SELECT GGRUP FROM STOK WHERE KODU='1001'")).toString();
        // Rule 5 with INDORAN 10 on the first product's group and DEPART '99'.
        f.exec(QStringLiteral("INSERT INTO INDTANIM (INDID,INDADI,INDORAN,ONCELIGI,URUNGRUBU,"
                              "POSIND,DEPART) VALUES (5,'Müdür İkramı',10,0,?,1,'99')"),
               {group});
        const SessionRun r =
            f.run(f.login(QStringLiteral("01")) + QStringLiteral("department 01\n") + kOrder +
                  QStringLiteral("payment\npayer room 101\n"
                                 "discount \"Müdür İkramı\" 12345\n"
                                 "discount \"Müdür İkramı\" Sadık misafir\n"
                                 "discount none\n"
                                 "discount \"Müdür İkramı\" Sadık misafir\npost\n"));
        QVERIFY2(r.status == 0, qPrintable(r.out));
        QVERIFY2(r.notices().contains(QStringLiteral(
                     "maroon: İndirim Sebebini Yazınız \rLütfen En Az 6 Harf Giriniz")),
                 qPrintable(r.notices().join(QLatin1Char('\n'))));
        QVERIFY(r.notices().contains(QStringLiteral("maroon: Müdür İkramı Seçilmiştir ")));
        // The lookup, the choice, its removal, the choice again and the post.
        const QList<QJsonObject> events = r.all(QStringLiteral("payment"));
        QCOMPARE(events.size(), 5);
        // Event 0 is the room lookup before any discount and event 1 the first accepted choice;
        // the refused reason adds no event, removing the rule restores the full total, and
        // choosing it again gives the same discounted total with the room payer kept.
        const Decimal full = *Decimal::parse(field(events.at(0), "TOPLAM"));
        const Decimal discounted = *Decimal::parse(field(events.at(1), "TOPLAM"));
        QVERIFY(discounted < full);
        QCOMPARE(field(events.at(2), "TOPLAM"), full.toString(2));
        QCOMPARE(field(events.at(3), "TOPLAM"), discounted.toString(2));
        QCOMPARE(payerField(events.at(3), "room"), QStringLiteral("101"));
        const SqlResult check = f.db().query(
            QStringLiteral("SELECT SECINDID,INDSEBEP,FISCOUNTER FROM ADISYON WHERE TOPLAM<>0"));
        // The closed check records the chosen rule and the reason typed for it.
        QCOMPARE(check.value(0, 0).toInt(), 5);
        QCOMPARE(check.value(0, 1).toString(), QStringLiteral("Sadık misafir"));
        // The lines marked '5#' with a rate above 0.0999 must be exactly as many as the check's
        // lines in the rule's group.
        QCOMPARE(f.db()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? "
                                            "AND INDID='5#' AND INDORAN>0.0999"),
                             {check.value(0, 2)})
                     .toInt(),
                 f.db()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? "
                                            "AND GGRUP=?"),
                             {check.value(0, 2), group})
                     .toInt());
    }

    // Four frames that must each be rejected, each paired with key text that must never appear in
    // the output.
    void badReaderFrames_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("key");
        QTest::newRow("wrong check character") << cardFrame("0001010102", true) << "1010102";
        QTest::newRow("a letter in the key") << cardFrame("00010101A2") << "10101A2";
        QTest::newRow("a key of zeros") << cardFrame("0000000000") << "0000000000";
        QTest::newRow("too short, in pieces") << QStringLiteral("K0001010102\\r") << "1010102";
    }
    void badReaderFrames()
    {
        QFETCH(QString, frame);
        QFETCH(QString, key);
        SessionFixture f;
        // Turns the door-card reader on in the configuration before the session runs.
        f.sys().config().WriteConfig(QStringLiteral("Haefele Okuyucu"), QStringLiteral("Aktif"),
                                     QStringLiteral("1"));
        // A short frame waits for the rest; the next piece makes it too long.
        const QString more = frame.size() < 25 ? QStringLiteral("card-reader ") + frame +
                                                     QStringLiteral("ABCDEFGHIJKLMNOP\n")
                                               : QString();
        const SessionRun r =
            f.run(f.login(QStringLiteral("03")) + kOrder + QStringLiteral("payment\ncard-reader ") +
                  frame + QLatin1Char('\n') + more);
        QCOMPARE(r.status, 0);
        // A rejected frame gives no payment event and exactly one bad-frame notice, even when it
        // arrived in two pieces.
        QVERIFY(r.all(QStringLiteral("payment")).isEmpty());
        const QStringList notices = r.notices();
        QCOMPARE(notices.filter(DoorCardReader::badFrameText()).size(), 1);
        // The frame carries the key of a room: it is never shown in clear.
        QVERIFY2(!r.out.contains(key) && !r.err.contains(key), qPrintable(r.out));
    }

    void aGoodReaderFrameFindsTheGuest()
    {
        SessionFixture f;
        f.sys().config().WriteConfig(QStringLiteral("Haefele Okuyucu"), QStringLiteral("Aktif"),
                                     QStringLiteral("1"));
        // A valid frame, fed as two card-reader lines split after its tenth character.
        const QString frame = cardFrame("0001010102");
        // In two pieces, as the port hands them over: judged once, after the
        // second.
        const SessionRun r =
            f.run(f.login(QStringLiteral("03")) + kOrder + QStringLiteral("payment\ncard-reader ") +
                  frame.left(10) + QStringLiteral("\ncard-reader ") + frame.mid(10) +
                  QStringLiteral("\npost\n"));
        QCOMPARE(r.status, 0);
        const QList<QJsonObject> events = r.all(QStringLiteral("payment"));
        QCOMPARE(events.size(), 2); // the frame's lookup, then the post
        QCOMPARE(payerField(events.first(), "name"), QStringLiteral("Fatma Aydın"));
        QCOMPARE(payerField(events.first(), "room"), QStringLiteral("101"));
        // The guest read from the card is charged as person 2 on the closed check, the same as
        // with the search pick.
        QCOMPARE(f.db()
                     .scalar(QStringLiteral("SELECT FKISINO FROM ADISYON WHERE MASANO='Z101'"))
                     .toString()
                     .trimmed(),
                 QStringLiteral("2"));
    }

    void aClosedCheckIsReversedOnce()
    {
        SessionFixture f;
        // Pays on room 101 with 10 in cash, then tries the reversal three ways: without the right,
        // twice with it, and from another department.
        QCOMPARE(f.run(f.login(QStringLiteral("03")) + kOrder +
                       QStringLiteral("payment\npayer room 101\ntender cash=10\npost\n"))
                     .status,
                 0);
        const QString check =
            f.db()
                .scalar(QStringLiteral("SELECT FISCOUNTER FROM ADISYON WHERE MASANO='Z101'"))
                .toString();
        const auto roomFolio = [&f] {
            return Decimal::fromDouble(
                       f.db()
                           .scalar(QStringLiteral("SELECT SUM(BORC) FROM FOLYOISL F JOIN CIN C "
                                                  "ON C.KNO=F.FOLYONO WHERE C.ODANO='101'"))
                           .toDouble())
                .toString(2);
        };
        // The payment must have charged the room, or the later 0.00 would prove nothing.
        QVERIFY(roomFolio() != QStringLiteral("0.00"));

        // A waiter without the right is asked for a supervisor's code.
        const SessionRun refused =
            f.run(f.login(QStringLiteral("03")) + QStringLiteral("reverse ") + check);
        // Status 3 with no ADSIPTAL row: the reversal stops at the request for a supervisor's code
        // and writes nothing.
        QCOMPARE(refused.status, 3);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ADSIPTAL")).toInt(), 0);

        const SessionRun r =
            f.run(f.login(QStringLiteral("01")) +
                  QStringLiteral("department 01\nanswer ok\nanswer 1\nreverse %1\nreverse %1\n")
                      .arg(check));
        QCOMPARE(r.status, 0);
        const QList<QJsonObject> questions = r.all(QStringLiteral("question"));
        QCOMPARE(questions.size(), 2); // once: the second is refused before asking
        QCOMPARE(field(questions.first(), "text"),
                 QStringLiteral("Z101 Masa Nolu Kapanmış Çek İptal Edilecektir.Emin misiniz?"));
        QCOMPARE(field(questions.last(), "text"), QStringLiteral("İptal Sebebi"));
        QVERIFY(r.notices().contains(QStringLiteral("red: Çek Önceden İptal Edilmiş....")));
        // After the reversal the room folio nets to zero, Z101 holds the original and its copy,
        // and the copy's negative cash cancels the 10 paid.
        QCOMPARE(roomFolio(), QStringLiteral("0.00"));
        QCOMPARE(f.db()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE MASANO='Z101'"))
                     .toInt(),
                 2);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT SUM(ONAKIT) FROM ADISYON")).toDouble(), 0.0);

        // A check another department closed, or none, is not on the list.
        const SessionRun missing = f.run(f.login(QStringLiteral("01")) +
                                         QStringLiteral("department 02\nreverse ") + check);
        QCOMPARE(missing.status, 2);
    }

    void aGuestWhoLeftIsNotGivenItBack()
    {
        SessionFixture f;
        QCOMPARE(f.run(f.login(QStringLiteral("03")) + kOrder +
                       QStringLiteral("payment\npayer room 101\npost\n"))
                     .status,
                 0);
        // Sets DURUM 'O' on the reservation of room 101 after the payment; the reversal then ends
        // with the notice about the guest, a normal exit and no ADSIPTAL row.
        f.exec(QStringLiteral("UPDATE RES SET DURUM='O' WHERE ODANO='101'"));
        const QString check =
            f.db()
                .scalar(QStringLiteral("SELECT FISCOUNTER FROM ADISYON WHERE MASANO='Z101'"))
                .toString();
        const SessionRun r = f.run(f.login(QStringLiteral("01")) +
                                   QStringLiteral("department 01\nreverse ") + check);
        QCOMPARE(r.status, 0);
        QCOMPARE(r.notices().last(),
                 QStringLiteral("maroon: Misafir Cout Olmuş. İptal İşlemi Yapılamaz..."));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ADSIPTAL")).toInt(), 0);
    }

    void linesThatCannotBePerformed_data()
    {
        // Every script runs after login 03 and kOrder; status 2 marks lines the session cannot
        // perform, and 3 marks the missing discount right and the card kind that is never
        // answered.
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("status");
        QTest::newRow("payer without the dialog") << "payer room 101\n" << 2;
        QTest::newRow("payer without a room") << "payment\npayer room\n" << 2;
        QTest::newRow("an amount that is none") << "payment\ntender cash=on\n" << 2;
        QTest::newRow("post before a payer") << "payment\npost\n" << 2;
        QTest::newRow("a search without the dialog") << "lookup guest A\n" << 2;
        QTest::newRow("a search of no page") << "payment\nlookup staff A\n" << 2;
        // A pick past the rows the room search returned must fail.
        QTest::newRow("a pick past the rows") << "payment\nlookup room 101\nlookup pick 3\n" << 2;
        QTest::newRow("a pick of no number") << "payment\nlookup room 101\nlookup pick x\n" << 2;
        QTest::newRow("a discount of no rule") << "payment\ndiscount Yok Sadık misafir\n" << 2;
        QTest::newRow("a discount without its right") << "payment\ndiscount none\n" << 3;
        // The C++ literal gives the script text \q, an escape the frame reader rejects.
        QTest::newRow("a frame with a bad escape") << "payment\ncard-reader K00\\q\n" << 2;
        QTest::newRow("reverse without a number") << "reverse\n" << 2;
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
        // Whichever line fails, nothing has been posted to any folio.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestPaymentScript)
#include "tst_paymentscript.moc"
