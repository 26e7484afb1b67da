// kavro-test: db
// Finding who pays: the search by guest name, room or account title, and
// the enquiry of a room or card with its limits.
#include "data/terminalstate.h"
#include "support/testsystem.h"
#include "tables/tfodanosorgu.h"
#include "tables/tfodasor2.h"

#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

// Three stays (one of them left), their guests with door cards, a staff
// card and an account that carries no card.
struct LookupFixture
{
    // Supplies the database through sys().DB() and the scripted UI whose recorded events notices()
    // reads.
    TestSystem system;
    // Receives the account an enquiry selects: the tests read the account code, name and both
    // limits from it after each Find.
    TerminalState state;

    LookupFixture()
    {
        // Room 101 holds two guests, so a room search returns two rows for it; its limit of 1000
        // becomes selectedAccountLimit1 when the room is enquired.
        stay(1, QStringLiteral("101"), 'I', 1000,
             {{"Mehmet", "Aydın", "1010101"}, {"Fatma", "Aydın", "1010102"}});
        stay(2, QStringLiteral("208"), 'I', 500, {{"Dmitri", "Ivanov", "2080101"}});
        // Room 1010 begins with 101, which is why a room search for 101 also returns this stay.
        stay(3, QStringLiteral("1010"), 'I', 0, {{"Şule", "Çetin", "3000001"}});
        // DURUM 'O' marks this stay as left, so a room search for 105 finds nothing.
        stay(4, QStringLiteral("105"), 'O', 0, {{"Ayşe", "Gitti", "4000001"}});
        // Account 7 carries card 12345 with a limit of 3000, ASIMORAN 10 and INDORAN 15, giving a
        // second limit of 3000 * 1.10 = 3300 and a shown discount of 15. Account 8 has an empty
        // card number and is never among the carded accounts found.
        db().execute(QStringLiteral("INSERT INTO CARI (CARIID,KODU,TIP,UNVANI,ADISOYADI,KARTNO,"
                                    "KARTTURU,KLIMITI,ASIMORAN,INDORAN) VALUES "
                                    "(7,'PER7','CARI','Emre Yıldız','Emre Yıldız','12345',"
                                    "'PERSONEL',3000,10,15),"
                                    "(8,'100','KASA','Merkez Kasa','Merkez Kasa','',NULL,0,0,0)"));
        // Two movements of account 7 give a balance of 250 - 100 = 150, shown as 150,00.
        db().execute(QStringLiteral("INSERT INTO CARIISL (CARIID,BORC,ALACAK) VALUES "
                                    "(7,250,0),(7,0,100)"));
    }

    TNorvaneDB& db() { return system.sys().DB(); }

    // Inserts one RES row, then one MISAFIR and one REZKISI row per person; SIRA counts persons
    // from 1 in list order and is what searches report as the person number.
    void stay(qint64 kno, const QString& room, char state, double limit,
              QList<std::tuple<const char*, const char*, const char*>> persons)
    {
        db().execute(QStringLiteral("INSERT INTO RES (KNO,DURUM,ODANO,MADI1,KONAKLAMA,CITARIHI,"
                                    "COUTTARIHI,CCTYPE,ACENTA,RGUEST,HLIMITI,MUYRUK1) VALUES "
                                    "(?,?,?,'REZ SAHİBİ','SOLD','2024-05-10','2024-05-20','VIP',"
                                    "'EGE',2,?,'TÜRK')"),
                     {kno, QString(QLatin1Char(state)), room, limit});
        int order = 0;
        for (const auto& [first, last, card] : persons) {
            // Guest ids stay unique across stays while a stay has fewer than ten guests: stay 1,
            // second guest gives 1 * 10 + 2 = 12.
            const qint64 mid = kno * 10 + ++order;
            db().execute(QStringLiteral("INSERT INTO MISAFIR (MID,AD,SOYAD,ADI) VALUES (?,?,?,?)"),
                         {mid, QString::fromUtf8(first), QString::fromUtf8(last),
                          QString::fromUtf8(first) + QLatin1Char(' ') + QString::fromUtf8(last)});
            db().execute(
                QStringLiteral("INSERT INTO REZKISI (KNO,SIRA,MID,MKARTNO) VALUES (?,?,?,?)"),
                {kno, order, mid, QString::fromLatin1(card)});
        }
    }

    // Keeps only notice events, as colour plus text, in the order they were shown, so a test
    // checks both which warnings appeared and their sequence.
    QStringList notices()
    {
        QStringList out;
        for (const ScriptedInteraction::Event& e : system.ui().events()) {
            if (e.kind == QLatin1String("notice"))
                out << e.colour + QStringLiteral(": ") + e.text;
        }
        return out;
    }
};

// Flattens result rows to name/room/person so a whole result is compared as one ordered list;
// accounts have no room, giving for example Emre Yıldız//1.
QStringList names(const QList<TFodaSor2::Row>& rows)
{
    QStringList out;
    for (const TFodaSor2::Row& r : rows)
        out << r.name + QLatin1Char('/') + r.room + QLatin1Char('/') + QString::number(r.person);
    return out;
}

} // namespace

class TestGuestLookup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Expected lists are compared in order: name searches come back sorted by name, room searches
    // by room and then person number.
    void search_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("every guest in house, by name")
            << "Misafir"
            << ""
            << QStringList{"Dmitri Ivanov/208/1", "Fatma Aydın/101/2", "Mehmet Aydın/101/1",
                           "Şule Çetin/1010/1"};
        QTest::newRow("typed in capitals") << "Misafir"
                                           << "MEHMET" << QStringList{"Mehmet Aydın/101/1"};
        QTest::newRow("Turkish capitals") << "Misafir"
                                          << "ŞULE Ç" << QStringList{"Şule Çetin/1010/1"};
        // The dotted capital İ must still match the plain i of a foreign name, so Turkish and
        // Latin capitals are folded alike.
        QTest::newRow("dotted capital for a foreign name")
            << "Misafir"
            << "DMİTRİ" << QStringList{"Dmitri Ivanov/208/1"};
        // Text is matched against the start of the full name, so a surname alone finds no one.
        QTest::newRow("the start of the name only") << "Misafir"
                                                    << "AYDIN" << QStringList{};
        // Percent and underscore are taken literally, not as wildcards, so neither matches any
        // guest.
        QTest::newRow("a percent sign is a character") << "Misafir"
                                                       << "%" << QStringList{};
        QTest::newRow("an underscore is a character") << "Misafir"
                                                      << "_" << QStringList{};
        QTest::newRow("room numbers by their start")
            << "Oda No"
            << "101" << QStringList{"Mehmet Aydın/101/1", "Fatma Aydın/101/2", "Şule Çetin/1010/1"};
        QTest::newRow("a departed stay is not in house") << "Oda No"
                                                         << "105" << QStringList{};
        // Only accounts with a card number are listed; account 8 with its empty card is left out.
        QTest::newRow("carded accounts") << "Personel/Üye"
                                         << "" << QStringList{"Emre Yıldız//1"};
        QTest::newRow("account by title") << "Personel/Üye"
                                          << "EMRE" << QStringList{"Emre Yıldız//1"};
    }
    void search()
    {
        QFETCH(QString, page);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        LookupFixture f;
        TFodaSor2 search(f.db());
        const auto p = TFodaSor2::pageNamed(page);
        // pageNamed maps the page caption to a Page; an unknown caption gives nothing and the row
        // fails here.
        QVERIFY(p);
        QCOMPARE(names(search.Search(*p, text)), found);
    }

    void pickGivesTheDeskRoomOrCard()
    {
        LookupFixture f;
        TFodaSor2 search(f.db());
        search.Search(TFodaSor2::Page::Guest, QStringLiteral("FATMA"));
        // pick returns the row at an index of the last search; a guest row carries room and person
        // but an empty card number, even though Fatma has a door card.
        const auto guest = search.pick(0);
        QVERIFY(guest);
        QCOMPARE(guest->room, QStringLiteral("101"));
        QCOMPARE(guest->person, QStringLiteral("2"));
        QVERIFY(guest->cardNo.isEmpty());
        // The FATMA search gave a single row, so index 1 yields nothing.
        QVERIFY(!search.pick(1));
        // A new search replaces the rows that pick works on.
        search.Search(TFodaSor2::Page::Account, QString());
        const auto account = search.pick(0);
        QVERIFY(account);
        QCOMPARE(account->cardNo, QStringLiteral("12345"));
        QVERIFY(account->room.isEmpty());
    }

    void enquiry()
    {
        LookupFixture f;
        f.system.sys().config().WriteConfig(QStringLiteral("POS"),
                                            QStringLiteral("KartGoster de Bakiye Goster "),
                                            QStringLiteral("1"));
        // Folio 1 holds 120.5 for person 1 and 99 under KISINO 'A'; the room's balance shows
        // 120,50, so the 'A' row is not counted.
        f.db().execute(QStringLiteral("INSERT INTO FOLYOISL (FOLYONO,BORC,KISINO) VALUES "
                                      "(1,120.5,'1'),(1,99,'A')"));
        TFOdaNoSorgu enquiry(f.system.sys(), f.state);

        // With neither a room nor a card, Find fails and shows the first red notice.
        QVERIFY(!enquiry.Find());
        enquiry.roomNo = QStringLiteral("101");
        enquiry.cardNo = QStringLiteral("12345"); // a room wins over a card
        // When both are set the room is used and cardNo is cleared.
        QVERIFY(enquiry.Find());
        QVERIFY(enquiry.cardNo.isEmpty());
        QCOMPARE(enquiry.details().room, QStringLiteral("101"));
        QCOMPARE(enquiry.details().stayDates, QStringLiteral("10.05.2024 / 20.05.2024"));
        QCOMPARE(enquiry.details().balance, QStringLiteral("120,50"));
        QCOMPARE(f.state.selectedAccountLimit1, 1000.0);
        QCOMPARE(f.state.selectedAccountLimit2, 1200.0); // the default excess of 20 %

        enquiry.roomNo = QStringLiteral("999");
        // An unknown room fails, empties roomNo and resets the first limit to 0, so no account
        // limit from the earlier find is left behind.
        QVERIFY(!enquiry.Find());
        QVERIFY(enquiry.roomNo.isEmpty());
        QCOMPARE(f.state.selectedAccountLimit1, 0.0);

        // Fatma's door card finds her as a guest: kind MISAFIR, with her person number 2.
        enquiry.cardNo = QStringLiteral("1010102");
        QVERIFY(enquiry.Find());
        QCOMPARE(enquiry.details().kind, QStringLiteral("MISAFIR"));
        QCOMPARE(enquiry.details().cardHolder, QStringLiteral("Fatma Aydın"));
        QCOMPARE(enquiry.details().person, QStringLiteral("2"));

        // The staff card reports the account code PER7 in the room field and fills the selected
        // account in the terminal state.
        enquiry.cardNo = QStringLiteral("12345");
        QVERIFY(enquiry.Find());
        QCOMPARE(enquiry.details().kind, QStringLiteral("PERSONEL"));
        QCOMPARE(enquiry.details().room, QStringLiteral("PER7"));
        QCOMPARE(enquiry.details().checkoutTime, QStringLiteral("15")); // the discount rate
        QCOMPARE(enquiry.details().balance, QStringLiteral("150,00"));
        QCOMPARE(f.state.selectedAccountCode, QStringLiteral("PER7"));
        QCOMPARE(f.state.selectedAccountName, QStringLiteral("Emre Yıldız"));
        QCOMPARE(f.state.selectedAccountLimit2, 3300.0);

        // A card number that only begins like a card finds nothing.
        enquiry.cardNo = QStringLiteral("1234");
        QVERIFY(!enquiry.Find());

        // Only failures leave notices: the empty enquiry, room 999 and card 1234, in that order.
        QCOMPARE(f.notices(),
                 (QStringList{QStringLiteral("red: Hesabı Seçiniz..."),
                              QStringLiteral("red: ") + TFOdaNoSorgu::wrongRoomText(),
                              QStringLiteral("red: ") + TFOdaNoSorgu::wrongCardText()}));
        // Clear empties both the shown details and the typed card number.
        enquiry.Clear();
        QVERIFY(enquiry.details().isEmpty() && enquiry.cardNo.isEmpty());
    }

    void readerCardLookedUpOnce()
    {
        LookupFixture f;
        TFOdaNoSorgu enquiry(f.system.sys(), f.state);
        enquiry.roomNo = QStringLiteral("208");
        // A card from the reader replaces a typed room: roomNo is emptied and Mehmet's card leads
        // to room 101.
        QVERIFY(enquiry.ReaderCard(QStringLiteral("1010101")));
        QVERIFY(enquiry.roomNo.isEmpty());
        QCOMPARE(enquiry.details().room, QStringLiteral("101"));
        // The card left on the reader: no second enquiry.
        QVERIFY(!enquiry.ReaderCard(QStringLiteral("1010101")));
        // A new unknown card is looked up and fails; the single notice shows that the repeated
        // card raised none.
        QVERIFY(!enquiry.ReaderCard(QStringLiteral("555")));
        QCOMPARE(f.notices(), QStringList{QStringLiteral("red: ") + TFOdaNoSorgu::wrongCardText()});
    }
};

QTEST_GUILESS_MAIN(TestGuestLookup)
#include "tst_guestlookup.moc"
