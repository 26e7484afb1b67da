// kavro-test: db
// Closed checks from the operations menu: the cancel (taken back once, also
// where the reversal was made without its record; a guest who has left is
// not given the money back; the reason kept in the audit log) and the
// reprints by card and of the current closed check.
#include "data/sqldialect.h"
#include "paymentfixture.h"
#include "terminal/checkreprint.h"
#include "terminal/closedcheckcancel.h"

#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

// Adds to the payment fixture the rights these tests use, a way to write closed checks straight
// into the tables, and the two lookups the tests compare against.
struct ClosedFixture : PaymentFixture
{
    ClosedFixture()
    {
        // Each right name goes into the fixture's allowed set; the last test checks through asked
        // that printing a closed check consulted the third of these.
        for (const char* right : {"OPSIYONLARA GIRIS", "KAPALI CEK CAGIR", "KAPALI CEK IPTAL",
                                  "KAPALI CEK YAZDIR", "BASTAN YAZDIR"})
            allowed.insert(QString::fromLatin1(right));
    }

    // A closed check written straight into the tables, with one line.
    void closed(qint64 fis, const QString& table, qint64 receipt, const QString& quantity,
                const QString& department = QStringLiteral("01"), qint64 stay = 0,
                qint64 account = 0)
    {
        // TUR is SATIS when a stay is given and PERSONEL otherwise, MKNO holds the stay, and
        // TOPLAM is quantity times the unit price 50, so "0.5" gives 25. OTICKET2 starts at -1,
        // which reprinted() treats as not printed again.
        exec(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,FISNO,TUR,MKNO,"
                            "MUSTERIID,TOPLAM,OTICKET2) VALUES (?,?,?,?,?,?,?,?,-1)"),
             {fis, department, table, receipt,
              stay != 0 ? QStringLiteral("SATIS") : QStringLiteral("PERSONEL"), double(stay),
              account, Decimal::parse(quantity)->toDouble() * 50});
        // The single line has stock 5 at price 50; a negative quantity such as "-0.5" is what
        // makes the check a reversal.
        exec(QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,YAZ,SIP) "
                            "VALUES (?,5,?,50,1,1)"),
             {fis, Decimal::parse(quantity)->toDouble()});
    }

    // The check a room payment closed, current again through the list.
    qint64 paidToRoom()
    {
        // Any failed step returns 0, so the caller's check for a nonzero counter catches a broken
        // payment as well as a failed recall.
        order(QStringLiteral("1"), {QStringLiteral("301")});
        if (!toRoom(QStringLiteral("101")) || !terminal->PostPayment())
            return 0;
        // Assumes the payment just closed holds the highest counter in ADISYON.
        const qint64 fis =
            db().scalar(QStringLiteral("SELECT MAX(FISCOUNTER) FROM ADISYON")).toLongLong();
        // Recalling makes the closed check the terminal's current one, which the cancel works on.
        return terminal->RecallClosedCheck(fis) ? fis : 0;
    }

    // The checks whose limit figures were written again (printed again).
    QList<qint64> reprinted()
    {
        QList<qint64> out;
        // Only tables starting with Z count, so the still open check on table "4" in the reversal
        // test can never show up as printed. Ordering by counter lets the result be compared with
        // expected lists.
        db().forEachRow(
            QStringLiteral(
                "SELECT FISCOUNTER FROM ADISYON WHERE "
                "COALESCE(OTICKET2,0)<>-1 AND SUBSTR(MASANO,1,1)='Z' ORDER BY FISCOUNTER"),
            {}, [&out](const QVariantList& r) { out << r.value(0).toLongLong(); });
        return out;
    }
};

} // namespace

class TestClosedChecks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Covers the refusal for a guest who has left, one successful cancel with its logged reason,
    // and refusals of any second cancel.
    void aCheckIsCancelledOnceWithItsReason()
    {
        ClosedFixture f;
        // Two reasons are configured so the answer queued below picks the second one rather than a
        // lone default.
        f.setConfig(QStringLiteral("ADISYONIPTAL"), QStringLiteral("Adisyon İptal Sebebi"),
                    QStringLiteral("Misafir Itirazı"));
        f.setConfig(QStringLiteral("ADISYONIPTAL"), QStringLiteral("Sebep 2"),
                    QStringLiteral("Yanlış Masa"));
        const qint64 original = f.paidToRoom();
        QVERIFY(original != 0);

        // The guest has left: the folio cannot take the money back.
        f.exec(QStringLiteral("UPDATE RES SET DURUM='O' WHERE KNO=?"), {PaymentFixture::kRoomStay});
        // Refused with a maroon notice, before any question is asked.
        QVERIFY(!f.terminal->CancelClosedCheck());
        QCOMPARE(f.notices().last(),
                 QStringLiteral("maroon: ") + ClosedCheckCancel::guestLeftText());
        f.exec(QStringLiteral("UPDATE RES SET DURUM='I' WHERE KNO=?"), {PaymentFixture::kRoomStay});

        // Answers are used in queue order: first the confirmation, then the reason.
        f.ui().queueAnswer(QStringLiteral("ok"));
        f.ui().queueAnswer(QStringLiteral("Yanlış Masa"));
        QVERIFY(f.terminal->StartOption(QStringLiteral("Kapalı Çek İptal")));
        // Expected order of questions: the check's table name with the question suffix, then the
        // reason caption.
        QCOMPARE(f.questions(),
                 (QStringList{QStringLiteral("Z1") + ClosedCheckCancel::questionSuffix(),
                              ClosedCheckCancel::reasonCaption()}));
        // YENIFISCOUNTER holds the counter of the reversal written by the cancel; the log text
        // below refers to it.
        const qint64 copy =
            f.db().scalar(QStringLiteral("SELECT YENIFISCOUNTER FROM ADSIPTAL")).toLongLong();
        // The LOG table and its TABLE column go through the dialect's id() rather than being
        // written bare.
        const SqlResult log = f.db().query(
            QStringLiteral("SELECT ISLEM,KAYITNO,DEGISIKLIK FROM %1 WHERE %2='ADISYON'")
                .arg(f.db().dialect().id(QStringLiteral("LOG")),
                     f.db().dialect().id(QStringLiteral("TABLE"))));
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.value(0, 0).toString(), ClosedCheckCancel::logOperation());
        QCOMPARE(log.value(0, 1).toString(), QString::number(original));
        // The change text is the chosen reason followed by the reversal's counter in brackets, for
        // example "Yanlış Masa (12)" when the reversal is check 12.
        QCOMPARE(log.value(0, 2).toString(), QStringLiteral("Yanlış Masa (%1)").arg(copy));

        // Again, on the check or on its reversal: refused before any question.
        for (const qint64 fis : {original, copy}) {
            // Clearing events makes notices() and questions() hold only what this attempt
            // produced.
            f.ui().clearEvents();
            QVERIFY(f.terminal->RecallClosedCheck(fis));
            QVERIFY(!f.terminal->CancelClosedCheck());
            QCOMPARE(f.notices(),
                     QStringList{QStringLiteral("red: ") + ClosedCheckCancel::reversedText()});
            QCOMPARE(f.questions(), QStringList());
            // After a refusal the terminal holds no current check.
            QVERIFY(!f.bill().hasCheck());
        }
        // Neither retry wrote a second cancel record.
        QCOMPARE(f.rows("ADSIPTAL"), 1);
    }

    // Reversals made before their record was kept are known by the receipt
    // number they share with the check, in its department, by their exact
    // (possibly fractional) negative quantities.
    void aReversalOfTheReceiptRefusesTheCancel_data()
    {
        // Each row says where the second check sits, what quantity it has, and whether the cancel
        // must be refused.
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("refused");
        QTest::newRow("half a unit back") << "01"
                                          << "-0.5" << true;
        QTest::newRow("another department's receipt") << "02"
                                                      << "-0.5" << false;
        QTest::newRow("a check, not a reversal") << "01"
                                                 << "0.5" << false;
    }
    void aReversalOfTheReceiptRefusesTheCancel()
    {
        QFETCH(QString, department);
        QFETCH(QString, quantity);
        QFETCH(bool, refused);
        ClosedFixture f;
        // Check 900, table Z5, receipt 77, a positive half unit in department 01; 901 shares its
        // table and receipt.
        f.closed(900, QStringLiteral("Z5"), 77, QStringLiteral("0.5"), QStringLiteral("01"), 0, 77);
        f.closed(901, QStringLiteral("Z5"), 77, quantity, department, 0, 77);
        QList<qint64> checks{900};
        // 901 is only tried when it sits in department 01. In the first row both are refused: 900
        // has a reversal and 901 is one.
        if (department == u"01")
            checks << 901;
        for (const qint64 fis : checks) {
            f.ui().clearEvents();
            // When the cancel is not refused it reaches its confirmation, and answering cancel
            // there still makes it return false, but after exactly one question.
            if (!refused)
                f.ui().queueAnswer(QStringLiteral("cancel"));
            QVERIFY(f.terminal->RecallClosedCheck(fis));
            QVERIFY(!f.terminal->CancelClosedCheck());
            QCOMPARE(
                f.notices().contains(QStringLiteral("red: ") + ClosedCheckCancel::reversedText()),
                refused);
            QCOMPARE(f.questions().size(), refused ? 0 : 1);
        }
        // Neither refused nor declined attempts leave a cancel record.
        QCOMPARE(f.rows("ADSIPTAL"), 0);
    }

    void reprintByCardFindsTheHoldersLastCheck_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QList<qint64>>("printed");
        using O = CheckReprint::Outcome;
        // 701 wins over 702 on receipt 9 against 3, even though 702 has the higher counter; 704
        // has receipt 12 but is in department 02.
        QTest::newRow("room card") << "1010101" << int(O::Printed) << QList<qint64>{701};
        QTest::newRow("another guest of the room")
            << "1010102" << int(O::Printed) << QList<qint64>{701};
        QTest::newRow("account card") << "5555" << int(O::Printed) << QList<qint64>{703};
        QTest::newRow("wrong card") << "0000" << int(O::WrongCard) << QList<qint64>{};
        // An empty card is treated like an unknown one.
        QTest::newRow("no card") << "" << int(O::WrongCard) << QList<qint64>{};
    }
    void reprintByCardFindsTheHoldersLastCheck()
    {
        QFETCH(QString, card);
        QFETCH(int, outcome);
        QFETCH(QList<qint64>, printed);
        ClosedFixture f;
        // The last receipt wins over the last check number; another
        // department's checks are not this terminal's to print.
        f.closed(701, QStringLiteral("Z1"), 9, QStringLiteral("1"), QStringLiteral("01"),
                 PaymentFixture::kRoomStay);
        f.closed(702, QStringLiteral("Z2"), 3, QStringLiteral("1"), QStringLiteral("01"),
                 PaymentFixture::kRoomStay);
        f.closed(703, QStringLiteral("Z3"), 5, QStringLiteral("1"), QStringLiteral("01"), 0,
                 PaymentFixture::kStaffAccount);
        f.closed(704, QStringLiteral("Z1"), 12, QStringLiteral("1"), QStringLiteral("02"),
                 PaymentFixture::kRoomStay);
        // Opens a check on the terminal first, so the reprint must give it up after printing.
        f.order(QStringLiteral("2"), {QStringLiteral("301")});
        QVERIFY(f.terminal->OpenOptions());
        f.ui().queueAnswer(QStringLiteral("ok"));
        QVERIFY(f.terminal->StartOption(QStringLiteral("Baştan Yazdır")));
        // The option asks only for the card; the card itself is handed over through ReprintByCard.
        QCOMPARE(f.questions(), QStringList{CheckReprint::cardQuestion()});
        QCOMPARE(int(f.terminal->ReprintByCard(card)), outcome);
        QCOMPARE(f.reprinted(), printed);
        if (outcome == int(CheckReprint::Outcome::WrongCard))
            QCOMPARE(f.notices().last(), QStringLiteral("red: ") + CheckReprint::wrongCardText());
        else
            QVERIFY(!f.bill().hasCheck()); // printed and let go
    }

    // When two checks share receipt 9 the later one, here the reversal 702, is taken as the
    // holder's last.
    void aReversalIsTheLastOfItsReceiptAndAnOpenCheckIsRefused()
    {
        ClosedFixture f;
        f.closed(701, QStringLiteral("Z1"), 9, QStringLiteral("1"), QStringLiteral("01"),
                 PaymentFixture::kRoomStay);
        f.closed(702, QStringLiteral("Z1"), 9, QStringLiteral("-1"), QStringLiteral("01"),
                 PaymentFixture::kRoomStay);
        QCOMPARE(f.terminal->ReprintByCard(QStringLiteral("1010101")),
                 CheckReprint::Outcome::Printed);
        QCOMPARE(f.reprinted(), QList<qint64>{702});

        // Resets every printed mark so the second half starts with nothing counted as reprinted.
        f.exec(QStringLiteral("UPDATE ADISYON SET OTICKET2=-1"));
        // Table "4" has no Z, and receipt 10 makes this the holder's newest check, which is
        // reported as still open.
        f.closed(703, QStringLiteral("4"), 10, QStringLiteral("1"), QStringLiteral("01"),
                 PaymentFixture::kRoomStay);
        QCOMPARE(f.terminal->ReprintByCard(QStringLiteral("1010101")),
                 CheckReprint::Outcome::StillOpen);
        QCOMPARE(f.notices().last(), QStringLiteral("red: ") + CheckReprint::stillOpenText());
        // Nothing is printed in place of the open check, not even the older closed ones.
        QCOMPARE(f.reprinted(), QList<qint64>{});
    }

    void aClosedCheckIsPrintedAgainAfterItsQuestion()
    {
        ClosedFixture f;
        f.closed(701, QStringLiteral("Z1"), 9, QStringLiteral("1"), QStringLiteral("01"),
                 PaymentFixture::kRoomStay);
        QVERIFY(f.terminal->RecallClosedCheck(701));
        QVERIFY(f.terminal->OpenOptions());
        f.ui().queueAnswer(QStringLiteral("cancel"));
        // Declining the question returns false and leaves the check current and closed.
        QVERIFY(!f.terminal->StartOption(QStringLiteral("Kap. Çek Yaz")));
        QVERIFY(f.bill().isClosed());
        f.ui().queueAnswer(QStringLiteral("ok"));
        QVERIFY(f.terminal->StartOption(QStringLiteral("Kap. Çek Yaz")));
        // The copy question was asked once per attempt, since events were not cleared between
        // them.
        QCOMPARE(f.questions(),
                 (QStringList{CheckReprint::copyQuestion(), CheckReprint::copyQuestion()}));
        QVERIFY(!f.bill().hasCheck());
        QVERIFY(f.asked.contains(QStringLiteral("KAPALI CEK YAZDIR")));
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestClosedChecks)
#include "tst_closedchecks.moc"
