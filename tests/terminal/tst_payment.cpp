// kavro-test: db
// Taking payment through the controller: the payer found by room or card,
// the split among cash, card and the payer's account, and the postings each
// kind of check writes — exactly once, completely or not at all.
#include "bill/paymentposting.h"
#include "bill/staffposting.h"
#include "paymentfixture.h"

using namespace kavro;
using namespace kavro::test;

namespace {

// Refusals show this red prefix and \r before their reason, so tests compare the last notice with
// it plus the expected reason.
const QString kStopped = QStringLiteral("red: İşlem Durduruldu.\r");

} // namespace

class TestPayment : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Paying a walk-in on T9999: the whole check goes to the cash stay's folio, one row per
    // revenue group as group:department:amount.
    void walkInOnTheCashRoom()
    {
        PaymentFixture f;
        f.order(QStringLiteral("1"), {QStringLiteral("301"), QStringLiteral("203")});
        // 301 (YIY 50) and 203 (ICK 20) make the open amount of 70.
        QVERIFY(f.toRoom(QStringLiteral("T9999")));
        QCOMPARE(f.desk().payer().kind, PaymentPayer::Kind::CashRoom);
        QCOMPARE(f.desk().open().toString(2), QStringLiteral("70.00"));
        QVERIFY(f.terminal->PostPayment());
        QVERIFY(!f.bill().hasCheck());
        QCOMPARE(f.folio(PaymentFixture::kCashStay),
                 QStringList({QStringLiteral("ICK:01:20.00"), QStringLiteral("YIY:01:50.00")}));
        const SqlResult check = f.db().query(
            QStringLiteral("SELECT MASANO,FISNO,TUR,OACIK,ONAKIT,MODANO,MKNO FROM ADISYON"));
        // Closing rewrites the table as Z1, numbers the receipt 1 and records the cash stay as
        // MKNO.
        QCOMPARE(check.value(0, 0).toString(), QStringLiteral("Z1"));
        QCOMPARE(check.value(0, 1).toInt(), 1);
        QCOMPARE(check.value(0, 2).toString(), QStringLiteral("SATIS"));
        QCOMPARE(money(check.value(0, 3)), QStringLiteral("70.00"));
        QCOMPARE(check.value(0, 5).toString(), QStringLiteral("T9999"));
        QCOMPARE(check.value(0, 6).toLongLong(), PaymentFixture::kCashStay);
        // The final check prints every line.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ADSSATIR WHERE YAZ=0")).toInt(),
                 0);
    }

    // A room charge with 10 % service on the check and a 10 % rule on the YIY group.
    void roomChargeWithServiceAndLineDiscounts()
    {
        PaymentFixture f;
        f.order(QStringLiteral("1"),
                {QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("203")});
        // At 10 % off, 101 and 102 (10 and 30) become 9 and 27. The service then adds 2 to ICK 20
        // and 3.60 to YIY 36: folio rows of 22.00 and 39.60.
        f.bill().UpdateCheck({{QStringLiteral("SERVISORAN"), 10}});
        // Line discounts come from the rules at the lookup: 10 % on food.
        f.exec(QStringLiteral("INSERT INTO INDTANIM (INDID,INDADI,INDORAN,ONCELIGI,URUNGRUBU) "
                              "VALUES (1,'YEMEK',10,1,'YIY')"));
        // YIY 9 + 27 = 36, ICK 20; service 10 % on 56: TOPLAM 61.60.
        QVERIFY(f.toRoom(QStringLiteral("101"), QStringLiteral("2")));
        QCOMPARE(f.desk().payer().name, QStringLiteral("Ece Kaya"));
        QCOMPARE(f.desk().total().toString(2), QStringLiteral("61.60"));
        QVERIFY(f.terminal->PostPayment());
        QCOMPARE(f.folio(PaymentFixture::kRoomStay),
                 QStringList({QStringLiteral("ICK:01:22.00"), QStringLiteral("YIY:01:39.60")}));
        const SqlResult yiy = f.db().query(QStringLiteral(
            "SELECT INDTUTAR,KISINO,ENO,ADISYON,DOVIZTUTAR FROM FOLYOISL WHERE GELIRGRUBU='YIY'"));
        // INDTUTAR holds the YIY discount of 1 + 3 = 4.00. KISINO carries the "2" given to toRoom.
        QCOMPARE(money(yiy.value(0, 0)), QStringLiteral("4.00"));
        QCOMPARE(yiy.value(0, 1).toString(), QStringLiteral("2"));
        QCOMPARE(yiy.value(0, 2).toString(), QStringLiteral("1"));
        QCOMPARE(money(yiy.value(0, 4)), QStringLiteral("39.60"));
        QCOMPARE(f.sum(QStringLiteral("SELECT MUSTERIBAKIYE FROM ADISYON")),
                 QStringLiteral("61.60"));
    }

    // Split tender on the cash room: ICK is 40 (two 203s) and YIY 80 (301 and 102).
    void splitTenderNetsTheCashFolio()
    {
        PaymentFixture f;
        f.order(QStringLiteral("1"), {QStringLiteral("301"), QStringLiteral("203"),
                                      QStringLiteral("203"), QStringLiteral("102")});
        // 50 + 40 + 30 = 120: 72 cash, 48 by a card chosen at the post.
        QVERIFY(f.toRoom(QStringLiteral("T9999")));
        // 72 cash is 60 % of 120 and 48 card is 40 %. Each tender is posted as its group shares
        // (ICK 24/16, YIY 48/32) followed by a credit under department 090 or the card's 92.
        QVERIFY(f.desk().SetTender(Decimal::fromInt(72), Decimal::fromInt(48)));
        // Two queued answers: the card type chosen at the post and the confirmation of that
        // choice.
        f.ui().queueAnswer(QStringLiteral("Amex"));
        f.ui().queueAnswer(QStringLiteral("ok"));
        QVERIFY(f.terminal->PostPayment());
        QVERIFY(f.notices().contains(QStringLiteral("black: Amex Seçtiniz ; Lütfen Onaylayınız")));
        QCOMPARE(f.folio(PaymentFixture::kCashStay),
                 QStringList({QStringLiteral("ICK:01:24.00"), QStringLiteral("YIY:01:48.00"),
                              QStringLiteral(":090:-72.00"), QStringLiteral("ICK:01:16.00"),
                              QStringLiteral("YIY:01:32.00"), QStringLiteral(":92:-48.00")}));
        // Debits and credits cancel, so the cash folio nets to 0. The chosen card type is written
        // to KKTURU.
        QCOMPARE(f.sum(QStringLiteral("SELECT SUM(BORC) FROM FOLYOISL")), QStringLiteral("0.00"));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT KKTURU FROM ADISYON")).toString(),
                 QStringLiteral("92"));
    }

    void aSplitMustAddUp_data()
    {
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("card");
        QTest::addColumn<bool>("taken");
        // The check is 50 (one 301): 50 + 0 is taken, 40 + 20 = 60 is too much and negative cash
        // is refused. Each refusal leaves the notice below.
        QTest::newRow("all cash") << "50"
                                  << "0" << true;
        QTest::newRow("more than the total") << "40"
                                             << "20" << false;
        QTest::newRow("negative cash") << "-10"
                                       << "0" << false;
    }
    void aSplitMustAddUp()
    {
        QFETCH(QString, cash);
        QFETCH(QString, card);
        QFETCH(bool, taken);
        PaymentFixture f;
        f.order(QStringLiteral("1"), {QStringLiteral("301")});
        QVERIFY(f.toRoom(QStringLiteral("T9999")));
        QCOMPARE(
            f.desk().SetTender(*Decimal::parse(cash), *Decimal::parse(card), QStringLiteral("91")),
            taken);
        QCOMPARE(f.notices().contains(QStringLiteral(
                     "red: Ödeme Tutarı Adisyon Net Tutara Eşit Olmalıdır. Kontrol Ediniz.")),
                 !taken);
    }

    void theCheckDiscountReachesThePostingsExactly_data()
    {
        QTest::addColumn<int>("discount");
        QTest::addColumn<int>("service");
        QTest::newRow("7 %") << 7 << 0;
        QTest::newRow("7 % and service 10 %") << 7 << 10;
        QTest::newRow("33 % and service 15 %") << 33 << 15;
    }
    // The check is YIY 50 (101, 101, 102) and ICK 23 (203, 204). Percentage discount and service
    // are taken before the tender.
    void theCheckDiscountReachesThePostingsExactly()
    {
        QFETCH(int, discount);
        QFETCH(int, service);
        PaymentFixture f;
        // Three items of a group and two of the other: the shares do not
        // divide evenly into cents.
        f.order(QStringLiteral("1"),
                {QStringLiteral("101"), QStringLiteral("101"), QStringLiteral("102"),
                 QStringLiteral("203"), QStringLiteral("204")});
        f.bill().UpdateCheck(
            {{QStringLiteral("INDORAN"), discount}, {QStringLiteral("SERVISORAN"), service}});
        QVERIFY(f.toRoom(QStringLiteral("101")));
        const Decimal total = f.desk().total();
        // 11.11 cash plus 7.77 card leaves total − 18.88 for room 101. The cash folio must still
        // net to 0 while every posted amount stays in whole cents.
        QVERIFY(f.desk().SetTender(Decimal::fromDouble(11.11), Decimal::fromDouble(7.77),
                                   QStringLiteral("91")));
        QVERIFY(f.terminal->PostPayment());
        QCOMPARE(f.sum(QStringLiteral("SELECT SUM(BORC) FROM FOLYOISL WHERE FOLYONO=?"),
                       {PaymentFixture::kRoomStay}),
                 (total - Decimal::fromDouble(18.88)).toString(2));
        QCOMPARE(f.sum(QStringLiteral("SELECT SUM(BORC) FROM FOLYOISL WHERE FOLYONO=?"),
                       {PaymentFixture::kCashStay}),
                 QStringLiteral("0.00"));
        // Every amount is in whole cents.
        f.db().forEachRow(QStringLiteral("SELECT BORC FROM FOLYOISL"), {},
                          [](const QVariantList& r) {
                              const Decimal d = Decimal::fromDouble(r[0].toDouble());
                              QCOMPARE(d.rounded(2), d);
                          });
    }

    void theGuestLimitWarnsThenRefuses()
    {
        PaymentFixture f;
        // With the guest limit on, HLIMITI 100 gives an upper limit of 120.
        f.setConfig(QStringLiteral("Adisyon"), QStringLiteral("Misafir Limit Kontrolu Devrede"),
                    QStringLiteral("1"));
        f.exec(QStringLiteral("UPDATE RES SET HLIMITI=100 WHERE KNO=?"),
               {PaymentFixture::kRoomStay});
        // 110 of 100, under the maximum of 120: a warning, and posted.
        f.order(QStringLiteral("1"),
                {QStringLiteral("301"), QStringLiteral("301"), QStringLiteral("101")});
        QVERIFY(f.toRoom(QStringLiteral("101")));
        QCOMPARE(f.desk().payer().upperLimit.toString(2), QStringLiteral("120.00"));
        QVERIFY(f.terminal->PostPayment());
        QVERIFY(f.notices().contains(QStringLiteral("red: 10,00 Hesap Limiti Aşıldı ")));
        // Another 20 takes the folio to 130: refused, nothing written.
        f.order(QStringLiteral("2"), {QStringLiteral("101"), QStringLiteral("101")});
        QVERIFY(f.toRoom(QStringLiteral("101")));
        QVERIFY(!f.terminal->PostPayment());
        QCOMPARE(f.notices().last(),
                 kStopped + QStringLiteral("Harcama Limitiniz Max Sınırını Aştı; İşlem Iptal "
                                           "Edildi..."));
        QCOMPARE(f.bill().check().tableNo(), QStringLiteral("2"));
        QCOMPARE(f.rows("FOLYOISL"), 1);
    }

    void aMissingCashRoomRollsEverythingBack()
    {
        PaymentFixture f;
        // DURUM 'O' on the cash stay leaves the 30 cash of this 70 check nowhere to go.
        f.exec(QStringLiteral("UPDATE RES SET DURUM='O' WHERE KNO=?"), {PaymentFixture::kCashStay});
        f.order(QStringLiteral("1"), {QStringLiteral("301"), QStringLiteral("203")});
        QVERIFY(f.toRoom(QStringLiteral("101")));
        // A default Decimal card amount with no card type: all of the rest is charged to the room.
        QVERIFY(f.desk().SetTender(Decimal::fromInt(30), Decimal(), {}));
        QVERIFY(!f.terminal->PostPayment());
        QCOMPARE(f.notices().last(),
                 kStopped + QStringLiteral("Cash Hesabı Bulunmadı; İşlem İptal Edildi"));
        // The room rows, the close and its receipt number went with it, and
        // the terminal holds the check as the database has it.
        QCOMPARE(f.rows("FOLYOISL"), 0);
        const SqlResult check =
            f.db().query(QStringLiteral("SELECT MASANO,FISNO,ONAKIT FROM ADISYON"));
        QCOMPARE(check.value(0, 0).toString(), QStringLiteral("1"));
        // After the refusal MASANO is still 1 and FISNO is null in the database. The terminal's
        // copy agrees (not closed, FISNO 0), and the post button stays enabled for a retry.
        QVERIFY(check.value(0, 1).isNull());
        QVERIFY(!f.bill().isClosed());
        QCOMPARE(f.bill().check().value(QStringLiteral("FISNO")).toInt(), 0);
        QVERIFY(f.desk().postEnabled());

        // Back to 'I', the same post goes through. The room's 40 splits as 40 × 20/70 = 11.43 and
        // 40 × 50/70 = 28.57, which add to 40.00.
        f.exec(QStringLiteral("UPDATE RES SET DURUM='I' WHERE KNO=?"), {PaymentFixture::kCashStay});
        QVERIFY(f.terminal->PostPayment());
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT FISNO FROM ADISYON")).toInt(), 1);
        QCOMPARE(f.folio(PaymentFixture::kRoomStay),
                 QStringList({QStringLiteral("ICK:01:11.43"), QStringLiteral("YIY:01:28.57")}));
        QCOMPARE(f.sum(QStringLiteral("SELECT SUM(BORC) FROM FOLYOISL WHERE FOLYONO=?"),
                       {PaymentFixture::kCashStay}),
                 QStringLiteral("0.00"));
    }

    void aCheckClosedElsewhereIsNotPaidAgain()
    {
        PaymentFixture f;
        f.order(QStringLiteral("1"), {QStringLiteral("301")});
        QVERIFY(f.toRoom(QStringLiteral("101")));
        // The row is closed in the database (Z1, FISNO 7) after the desk loaded it, so the post
        // must see the database state and refuse.
        f.exec(QStringLiteral("UPDATE ADISYON SET MASANO='Z1',FISNO=7"));
        QVERIFY(!f.terminal->PostPayment());
        QCOMPARE(f.notices().last(), kStopped + PaymentPosting::closedText());
        QCOMPARE(f.rows("FOLYOISL"), 0);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT FISNO FROM ADISYON")).toInt(), 7);
    }

    void aZeroTotalPostsNothing()
    {
        PaymentFixture f;
        f.order(QStringLiteral("1"), {QStringLiteral("301")});
        // A 100 % rule on YIY brings the check to 0.00. Posting then succeeds, writes no folio row
        // and still closes the table to Z1.
        f.exec(QStringLiteral("INSERT INTO INDTANIM (INDID,INDADI,INDORAN,ONCELIGI,URUNGRUBU) "
                              "VALUES (1,'TAMAMI',100,1,'YIY')"));
        QVERIFY(f.toRoom(QStringLiteral("101")));
        QCOMPARE(f.desk().total().toString(2), QStringLiteral("0.00"));
        QVERIFY(f.terminal->PostPayment());
        QCOMPARE(f.rows("FOLYOISL"), 0);
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT MASANO FROM ADISYON")).toString(),
                 QStringLiteral("Z1"));
    }

    void staffLimitRules_data()
    {
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("folio");
        QTest::addColumn<bool>("accountOnly");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("text");
        // A check of 40 payable and 6 free; limit 100, upper limit 150.
        QTest::newRow("within") << "0"
                                << "0" << false << int(StaffPosting::Outcome::Post) << "";
        QTest::newRow("account passed: asked")
            << "80"
            << "0" << false << int(StaffPosting::Outcome::Ask)
            << "Ödenmez Limiti 20 Kadar Eksik ; Hepsi Folyoya İşlensin mi ?";
        QTest::newRow("balance above limit: all missing")
            << "120"
            << "0" << false << int(StaffPosting::Outcome::Ask)
            << "Ödenmez Limiti 40 Kadar Eksik ; Hepsi Folyoya İşlensin mi ?";
        // The free 6 goes to the folio: 145 + 6 = 151 > 150 is refused outright.
        QTest::newRow("folio above upper limit")
            << "0"
            << "145" << false << int(StaffPosting::Outcome::Refuse)
            << "Folyo Üst Sınırı Geçildi : 151>150";
        // Everything to the folio would make 110 + 40 + 6 = 156, beyond the upper limit, so
        // instead of asking it refuses.
        QTest::newRow("all to folio above upper limit")
            << "80"
            << "110" << false << int(StaffPosting::Outcome::Refuse)
            << "Folyo Üst Sınırı Geçildi : 156>150";
        // Account only: 61 + 40 = 101 passes the limit and is refused, while 60 + 40 = 100 is
        // within, and the folio of 500 is then not looked at.
        QTest::newRow("account only, passed")
            << "61"
            << "0" << true << int(StaffPosting::Outcome::Refuse) << "Limit  Geçildi ";
        QTest::newRow("account only, within")
            << "60"
            << "500" << true << int(StaffPosting::Outcome::Post) << "";
    }
    void staffLimitRules()
    {
        QFETCH(QString, balance);
        QFETCH(QString, folio);
        QFETCH(bool, accountOnly);
        QFETCH(int, outcome);
        QFETCH(QString, text);
        StaffPosting::Figures f;
        f.payable = Decimal::fromInt(40);
        f.free = Decimal::fromInt(6);
        f.balance = *Decimal::parse(balance);
        f.folio = *Decimal::parse(folio);
        f.limit = Decimal::fromInt(100);
        f.upperLimit = Decimal::fromInt(150);
        f.accountOnly = accountOnly;
        const StaffPosting::Decision d = StaffPosting::decide(f);
        QCOMPARE(int(d.outcome), outcome);
        QCOMPARE(d.text, text);
    }

    void staffCheckWithinItsLimit()
    {
        PaymentFixture f;
        // 301 (YIY 50) is payable by the card holder and the two 204s (ICK 3 each) are free.
        f.order(QStringLiteral("1"),
                {QStringLiteral("301"), QStringLiteral("204"), QStringLiteral("204")});
        QVERIFY(f.toCard(QStringLiteral("5555")));
        QCOMPARE(f.desk().payer().tur, QStringLiteral("PERSONEL"));
        QCOMPARE(f.desk().payer().upperLimit.toString(2), QStringLiteral("150.00"));
        QVERIFY(f.terminal->PostPayment());
        // What he pays to his account, what staff do not pay to the staff folio.
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT GGRUBU FROM CARIISL")).toString(),
                 QStringLiteral("YIY"));
        QCOMPARE(f.sum(QStringLiteral("SELECT SUM(BORC) FROM CARIISL WHERE CARIID=77 AND "
                                      "CARIID2=-3")),
                 QStringLiteral("50.00"));
        QCOMPARE(f.folio(f.state.staffFolioStay.toLongLong()),
                 QStringList({QStringLiteral("ICK:01:6.00")}));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT CARIID FROM FOLYOISL")).toLongLong(),
                 PaymentFixture::kStaffAccount);
        // The check records 6 as MUSTERIBAKIYE and OTICKET3, and 50 as PBAKIYE.
        const SqlResult check = f.db().query(
            QStringLiteral("SELECT MASANO,MUSTERIBAKIYE,PBAKIYE,OTICKET3 FROM ADISYON"));
        QCOMPARE(check.value(0, 0).toString(), QStringLiteral("Z1"));
        QCOMPARE(money(check.value(0, 1)), QStringLiteral("6.00"));
        QCOMPARE(money(check.value(0, 2)), QStringLiteral("50.00"));
        QCOMPARE(money(check.value(0, 3)), QStringLiteral("6.00"));
    }

    void staffCheckAboveItsLimitAsksFirst_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("all to the folio") << "ok";
        QTest::newRow("declined") << "cancel";
    }
    void staffCheckAboveItsLimitAsksFirst()
    {
        QFETCH(QString, answer);
        PaymentFixture f;
        // 150 payable against a limit of 100: 50 missing.
        f.order(QStringLiteral("1"),
                {QStringLiteral("301"), QStringLiteral("301"), QStringLiteral("301")});
        // ASIMORAN 100 on account 77 sets the limit here; 3 × 301 = 150 leaves 50 missing.
        f.exec(QStringLiteral("UPDATE CARI SET ASIMORAN=100 WHERE CARIID=77"));
        QVERIFY(f.toCard(QStringLiteral("5555")));
        f.ui().queueAnswer(answer);
        QCOMPARE(f.terminal->PostPayment(), answer == QLatin1String("ok"));
        QVERIFY(f.notices().contains(
            QStringLiteral("black: Ödenmez Limiti 50 Kadar Eksik ; Hepsi Folyoya İşlensin mi ?")));
        // Either answer writes nothing to the account. "ok" sends the whole 150 to the staff folio
        // as YIY; "cancel" stops the post, writes no folio row and leaves the check open.
        QCOMPARE(f.rows("CARIISL"), 0);
        if (answer == QLatin1String("ok")) {
            QCOMPARE(f.folio(f.state.staffFolioStay.toLongLong()),
                     QStringList({QStringLiteral("YIY:01:150.00")}));
        } else {
            QCOMPARE(f.notices().last(), kStopped + StaffPosting::declinedText());
            QCOMPARE(f.rows("FOLYOISL"), 0);
            QVERIFY(!f.bill().isClosed());
        }
    }

    void staffCheckToTheAccountOnly()
    {
        PaymentFixture f;
        // With account-only posting the free 204 (3) goes nowhere: only the payable 50 is written,
        // to CARIISL.
        f.setConfig(QStringLiteral("Personel"), QStringLiteral("Personeli Sadece Cariye Isle"),
                    QStringLiteral("1"));
        f.order(QStringLiteral("1"), {QStringLiteral("301"), QStringLiteral("204")});
        QVERIFY(f.toCard(QStringLiteral("5555")));
        QVERIFY(f.terminal->PostPayment());
        QCOMPARE(f.sum(QStringLiteral("SELECT SUM(BORC) FROM CARIISL")), QStringLiteral("50.00"));
        QCOMPARE(f.rows("FOLYOISL"), 0);
        // The next check takes the account past its limit.
        f.order(QStringLiteral("2"), {QStringLiteral("301"), QStringLiteral("301")});
        QVERIFY(f.toCard(QStringLiteral("5555")));
        QVERIFY(!f.terminal->PostPayment());
        QCOMPARE(f.notices().last(), kStopped + StaffPosting::limitPassedText());
        QCOMPARE(f.rows("CARIISL"), 1);
    }

    void wastageDebitsNobody_data()
    {
        QTest::addColumn<QString>("cardKind");
        QTest::newRow("ZAYII") << "ZAYII";
        QTest::newRow("ZAYI") << "ZAYI";
    }
    void wastageDebitsNobody()
    {
        QFETCH(QString, cardKind);
        PaymentFixture f;
        // Both card kinds are treated as ZAYII. With KLIMITI 0 nothing goes to the account; the
        // whole 50 + 3 = 53 lands on the staff folio.
        f.exec(QStringLiteral("UPDATE CARI SET KARTTURU=?,KLIMITI=0 WHERE CARIID=77"), {cardKind});
        f.order(QStringLiteral("1"), {QStringLiteral("301"), QStringLiteral("204")});
        QVERIFY(f.toCard(QStringLiteral("5555")));
        QCOMPARE(f.desk().payer().tur, QStringLiteral("ZAYII"));
        QVERIFY(f.terminal->PostPayment());
        QCOMPARE(f.rows("CARIISL"), 0);
        QCOMPARE(f.sum(QStringLiteral("SELECT SUM(BORC) FROM FOLYOISL WHERE FOLYONO=?"),
                       {f.state.staffFolioStay.toLongLong()}),
                 QStringLiteral("53.00"));
    }

    void aReversalTakesBackOnce()
    {
        PaymentFixture f;
        // 70 paid as 10 cash, 20 card (91) and 40 to room 101, then reversed.
        f.order(QStringLiteral("1"), {QStringLiteral("301"), QStringLiteral("203")});
        QVERIFY(f.toRoom(QStringLiteral("101")));
        QVERIFY(
            f.desk().SetTender(Decimal::fromInt(10), Decimal::fromInt(20), QStringLiteral("91")));
        QVERIFY(f.terminal->PostPayment());
        const qint64 original =
            f.db().scalar(QStringLiteral("SELECT FISCOUNTER FROM ADISYON")).toLongLong();
        QVERIFY(f.bill().OpenCheck(QString(), original));
        QVERIFY(f.terminal->ReverseCheck());
        // Original rows: 2 on the room folio and 3 for each tender on the cash folio, 8 in all.
        // The reversal mirrors each of them, giving 16.
        QVERIFY(f.notices().contains(QStringLiteral("green: Çeki Yazıcıya Takınız.....")));
        // Every folio back to nothing, to the same folios and departments.
        QCOMPARE(f.sum(QStringLiteral("SELECT SUM(BORC) FROM FOLYOISL WHERE FOLYONO=?"),
                       {PaymentFixture::kRoomStay}),
                 QStringLiteral("0.00"));
        QCOMPARE(f.sum(QStringLiteral("SELECT SUM(BORC) FROM FOLYOISL WHERE FOLYONO=? AND "
                                      "DEPT='91'"),
                       {PaymentFixture::kCashStay}),
                 QStringLiteral("0.00"));
        QCOMPARE(f.rows("FOLYOISL"), 16);
        // The reversal writes a copy of the check with every amount negated: TOPLAM −70, ONAKIT
        // −10, OACIK −40, with the same card type 91.
        const SqlResult copy = f.db().query(
            QStringLiteral("SELECT MASANO,FISNO,TOPLAM,ONAKIT,OKK,OACIK,KKTURU FROM ADISYON WHERE "
                           "FISCOUNTER<>? "),
            {original});
        QCOMPARE(copy.value(0, 0).toString(), QStringLiteral("Z1"));
        QCOMPARE(copy.value(0, 1).toInt(), 1);
        QCOMPARE(money(copy.value(0, 2)), QStringLiteral("-70.00"));
        QCOMPARE(money(copy.value(0, 3)), QStringLiteral("-10.00"));
        QCOMPARE(money(copy.value(0, 5)), QStringLiteral("-40.00"));
        QCOMPARE(copy.value(0, 6).toString(), QStringLiteral("91"));
        // Once only, and the copy is not reversed either.
        QVERIFY(f.bill().OpenCheck(QString(), original));
        QVERIFY(!f.terminal->ReverseCheck());
        QCOMPARE(f.notices().last(), kStopped + QStringLiteral("Bu Çek Daha Önce İptal Edildi."));
        const qint64 copyNo =
            f.db().scalar(QStringLiteral("SELECT YENIFISCOUNTER FROM ADSIPTAL")).toLongLong();
        QVERIFY(f.bill().OpenCheck(QString(), copyNo));
        QVERIFY(!f.terminal->ReverseCheck());
        QCOMPARE(f.rows("FOLYOISL"), 16);
        QCOMPARE(f.rows("ADISYON"), 2);
    }

    void aStaffReversalGoesBackToTheAccount()
    {
        PaymentFixture f;
        f.order(QStringLiteral("1"), {QStringLiteral("301"), QStringLiteral("204")});
        QVERIFY(f.toCard(QStringLiteral("5555")));
        QVERIFY(f.terminal->PostPayment());
        const qint64 original =
            f.db().scalar(QStringLiteral("SELECT FISCOUNTER FROM ADISYON")).toLongLong();
        // Far above every limit by now: a reversal measures nothing.
        f.exec(QStringLiteral("UPDATE CARI SET KLIMITI=0,ASIMORAN=0 WHERE CARIID=77"));
        QVERIFY(f.bill().OpenCheck(QString(), original));
        QVERIFY(f.terminal->ReverseCheck());
        QCOMPARE(f.sum(QStringLiteral("SELECT SUM(BORC) FROM CARIISL")), QStringLiteral("0.00"));
        QCOMPARE(f.rows("CARIISL"), 2);
        QCOMPARE(f.sum(QStringLiteral("SELECT SUM(BORC) FROM FOLYOISL")), QStringLiteral("0.00"));
    }
};

QTEST_GUILESS_MAIN(TestPayment)
#include "tst_payment.moc"
