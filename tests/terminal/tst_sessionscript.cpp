// kavro-test: db
// Session scripts against the demo outlet: the waiter login and department
// choice, the table page, totals, returns, rights with a supervisor's code,
// pricing at a fixed time, extras, discard, the exit statuses, and several
// terminals tapping the same free table at once.
#include "sessionfixture.h"
#include "terminal/scriptline.h"
#include "terminal/sessionscript.h"

#include <QElapsedTimer>

using namespace kavro;
using namespace kavro::test;

namespace {

// Reads a string field from an event object; a missing key gives an empty string, and the
// exit-status rows compare it with QString() when they expect no error.
QString text(const QJsonObject& o, const char* key)
{
    return o.value(QString::fromLatin1(key)).toString();
}

} // namespace

// m_shared is created once for the rows of exitStatuses and released in cleanupTestCase; every
// other slot builds its own SessionFixture.
class TestSessionScript : public QObject
{
    Q_OBJECT
    std::unique_ptr<SessionFixture> m_shared;

private Q_SLOTS:
    void scriptLines()
    {
        // Lines that are blank or that start with '#' after the blanks parse to no line at all.
        QVERIFY(!ScriptLine::parse(QStringLiteral("   ")));
        QVERIFY(!ScriptLine::parse(QStringLiteral("  # yorum")));
        // The verb is lower-cased, and blanks around the line are dropped.
        const auto line = ScriptLine::parse(QStringLiteral("  EXTRAS add  Az \"pişmiş\"  "));
        QVERIFY(line);
        QCOMPARE(line->verb, QStringLiteral("extras"));
        // textAfter(1) skips the verb and one word and returns the rest trimmed, with its quotes
        // kept.
        QCOMPARE(line->textAfter(1), QStringLiteral("Az \"pişmiş\""));
        QCOMPARE(ScriptLine::parse(QStringLiteral("answer \"a \\\"b\\\" \\\\ c\""))->textAfter(0),
                 QStringLiteral("a \"b\" \\ c"));
        // An empty "" gives an empty argument, single quotes are plain characters, and double
        // quotes keep "1 2" as one argument.
        QCOMPARE(ScriptLine::split(QStringLiteral("table \"\" 'x' \"1 2\"")),
                 (QStringList{QStringLiteral("table"), QString(), QStringLiteral("'x'"),
                              QStringLiteral("1 2")}));
        // A double quote that is never closed makes split throw instead of returning a partial
        // list.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 ScriptLine::split(QStringLiteral("table \"12")));
        // The keys are written in alphabetical order (event before text), and ç is kept as raw
        // UTF-8 rather than escaped.
        QCOMPARE(SessionScript::jsonLine(
                     QJsonObject{{QStringLiteral("text"), QStringLiteral("ç")},
                                 {QStringLiteral("event"), QStringLiteral("notice")}}),
                 QByteArray("{\"event\":\"notice\",\"text\":\"ç\"}"));
    }

    void loginAndDepartmentChoice()
    {
        SessionFixture f;
        // An unknown code: the login stays, and nothing else can be touched.
        SessionRun r = f.run(QStringLiteral("login 00000\ntable 101\n"));
        QCOMPARE(r.status, 2);
        QCOMPARE(r.notices(), QStringList{QStringLiteral(": Kart Onaylanmadı...")});
        QCOMPARE(text(r.last(QStringLiteral("error")), "text"),
                 QStringLiteral("Satır 2: önce garson girişi yapılmalı (login KOD)"));

        // A waiter of one department is in it at once, on his own check.
        r = f.run(f.login(QStringLiteral("03")) + QStringLiteral("show\n"));
        QCOMPARE(r.status, 0);
        QCOMPARE(text(r.check(), "DEPKODU"), QStringLiteral("01"));
        QCOMPARE(text(r.check(), "MASANO"), QStringLiteral("03"));
        QCOMPARE(text(r.check(), "GADI"), QStringLiteral("Mehmet Kaya"));

        // A waiter of every department chooses one.
        r = f.run(f.login(QStringLiteral("01")) +
                  QStringLiteral("show\ndepartment 02\nshow\ntables\n"));
        QCOMPARE(r.status, 0);
        QCOMPARE(r.notices(),
                 QStringList{QStringLiteral(": Kartınız Onaylandı. Departman Seçiniz....")});
        QCOMPARE(r.all(QStringLiteral("check")).first().value(QStringLiteral("lines")).toArray(),
                 QJsonArray());
        QVERIFY(!r.all(QStringLiteral("check")).first().contains(QStringLiteral("FISCOUNTER")));
        QCOMPARE(text(r.check(), "DEPKODU"), QStringLiteral("02"));
        QCOMPARE(text(r.check(), "MASANO"), QStringLiteral("01"));
        // Department 02's table page lists 16 tables.
        QCOMPARE(r.last(QStringLiteral("tables")).value(QStringLiteral("tables")).toArray().size(),
                 16);

        // A department the waiter may not work in is refused.
        // The refusal empties the code: the waiter types it again.
        r = f.run(f.login(QStringLiteral("05")) + QStringLiteral("department 01\n") +
                  f.login(QStringLiteral("05")) +
                  QStringLiteral("department 02\nshow\nlogout\nshow\n"));
        QCOMPARE(r.status, 0);
        const QString choose = QStringLiteral(": Kartınız Onaylandı. Departman Seçiniz....");
        QCOMPARE(
            r.notices(),
            (QStringList{choose, QStringLiteral(": Bu terminalde geçersiz departman..."), choose}));
        // After the refusal and the second login, the first check shown belongs to department 02.
        QCOMPARE(text(r.all(QStringLiteral("check")).at(0), "DEPKODU"), QStringLiteral("02"));
        QVERIFY(!r.check().contains(QStringLiteral("FISCOUNTER"))); // logged out
    }

    void tablePageAndTotals()
    {
        SessionFixture f;
        const QString rates = QStringLiteral("İndirim Oranları");
        f.sys().config().WriteConfig(rates,
                                     QStringLiteral("01 Kodlu Departman Standart İndirim Oranı"),
                                     QStringLiteral("5"));
        f.sys().config().WriteConfig(rates,
                                     QStringLiteral("01 Kodlu Departman Standart Servis Oranı"),
                                     QStringLiteral("10"));
        f.exec(QStringLiteral("INSERT INTO STOK (STOKID,KODU,ADI,SFIYAT1,GRUP,SDEPART,GGRUP,TURU) "
                              "VALUES (9001,'T10','On',10,'10','01','YIY','Mamul'),"
                              "(9002,'T30','Otuz',30,'10','01','YIY','Mamul')"));
        // T10 twice and T30 once give a subtotal of 2×10 + 30 = 50.
        SessionRun r = f.run(f.login(QStringLiteral("03")) +
                             QStringLiteral("table 110\nproduct T10 2\nproduct T30\ntables\n"));
        QCOMPARE(r.status, 0);
        const QJsonArray tables =
            r.last(QStringLiteral("tables")).value(QStringLiteral("tables")).toArray();
        // Table 110, tenth in the list, holds the open check with waiter label " 03"; table 109,
        // which has none, gets #FFFFCC.
        QCOMPARE(tables.at(9).toObject(),
                 (QJsonObject{{QStringLiteral("table"), QStringLiteral("110")},
                              {QStringLiteral("label"), QStringLiteral(" 03")},
                              {QStringLiteral("colour"), QStringLiteral("#BEBEF7")},
                              {QStringLiteral("state"), 0}}));
        QCOMPARE(text(tables.at(8).toObject(), "colour"), QStringLiteral("#FFFFCC"));

        // The discount module gives the second line 10 %; the next change
        // brings the totals up to date.
        f.exec(QStringLiteral("UPDATE ADSSATIR SET INDORAN=0.10 WHERE STOKID=9002"));
        const QString again = f.login(QStringLiteral("03")) + QStringLiteral("table 110\n");
        r = f.run(again + QStringLiteral("product 1001\nline 3\ndelete\nshow\n"));
        QCOMPARE(r.status, 0);
        // The figures follow 50 − 3 = 47, a 5% discount of 2.35 and 10% service on 47 = 4.70, so
        // the total is 50 − 3 − 2.35 + 4.70 = 49.35.
        QCOMPARE(r.money("STOPLAM"), QStringLiteral("50.00"));
        QCOMPARE(r.money("INDTOPLAM"), QStringLiteral("3.00"));
        QCOMPARE(r.money("ALTINDIRIM"), QStringLiteral("2.35"));
        QCOMPARE(r.money("SERVISTUTAR"), QStringLiteral("4.70"));
        QCOMPARE(r.money("TOPLAM"), QStringLiteral("49.35"));
        QCOMPARE(r.lines().size(), 2);
        QCOMPARE(r.lines().at(1).value(QStringLiteral("INDTUTAR")).toDouble(), 3.0);

        // A comment line counts unseen; with every line at 100 % nothing is due.
        const qint64 fis = r.check().value(QStringLiteral("FISCOUNTER")).toInteger();
        // A line with STOKID -1 and price 7 raises the subtotal from 50 to 57, but lines still
        // counts 2.
        f.exec(QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,ACIKLAMA) "
                              "VALUES (?,-1,1,7,'Not')"),
               {fis});
        f.exec(QStringLiteral("UPDATE ADSSATIR SET INDORAN=1 WHERE FISCOUNTER=?"), {fis});
        r = f.run(again + QStringLiteral("product 1001\nline 3\ndelete\nshow\n"));
        QCOMPARE(r.lines().size(), 2);
        QCOMPARE(r.money("STOPLAM"), QStringLiteral("57.00"));
        QCOMPARE(r.money("TOPLAM"), QStringLiteral("0.00"));
    }

    void returnsAndTheRightsOverride()
    {
        SessionFixture f;
        SessionRun r = f.run(f.login(QStringLiteral("03")) +
                             QStringLiteral("table 111\nproduct 1001\nproduct 2201\n"));
        QCOMPARE(r.status, 0);
        // Printed on an interim check meanwhile.
        f.exec(QStringLiteral("UPDATE ADSSATIR SET YAZ=1,SIP=1"));
        f.exec(QStringLiteral("UPDATE ADSSATIR SET ADET=2.6 WHERE STOKID=1"));
        const QString open = f.login(QStringLiteral("03")) + QStringLiteral("table 111\nline 1\n");

        // Decreasing what was printed is refused, as a notice.
        r = f.run(open + QStringLiteral("decrease\n"));
        QCOMPARE(r.status, 0);
        QCOMPARE(r.notices(),
                 QStringList{QStringLiteral("red: Siparişi Verilmiş Silinemez, -  Giriniz ")});

        // The waiter's group may not return; without an answer the script stops.
        r = f.run(open + QStringLiteral("return\nshow\n"));
        QCOMPARE(r.status, 3);
        QVERIFY(text(r.last(QStringLiteral("error")), "text")
                    .startsWith(QStringLiteral("Satır 4: yanıtlanmamış soru: Yetkiniz Yok")));
        QVERIFY(r.all(QStringLiteral("check")).isEmpty());

        // A wrong code keeps the dialog; a manager's code lets the return
        // through and is logged by name, never by code.
        r = f.run(open + QStringLiteral("answer 99999\nanswer ") +
                  f.codes.value(QStringLiteral("01")) +
                  QStringLiteral("\nanswer &İptal\nreturn\nshow\n"));
        QCOMPARE(r.status, 0);
        const QList<QJsonObject> questions = r.all(QStringLiteral("question"));
        QCOMPARE(questions.size(), 3);
        // Codes typed as answers are masked as "***"; the choice of kind is logged as typed.
        QCOMPARE(text(questions.at(0), "answer"), QStringLiteral("***"));
        QCOMPARE(text(questions.at(1), "answer"), QStringLiteral("***"));
        QCOMPARE(text(questions.at(2), "answer"), QStringLiteral("&İptal"));
        // The manager's code must not appear anywhere in the output as a run of digits of its own.
        QVERIFY(!r.out.contains(QRegularExpression(
            QStringLiteral("(?<![0-9])%1(?![0-9])").arg(f.codes.value(QStringLiteral("01"))))));
        QCOMPARE(r.lines().size(), 3);
        // 2.6 portions were charged, so 2.6 go back (not three whole pieces).
        QCOMPARE(r.lines().at(2).value(QStringLiteral("ADET")).toDouble(), -2.6);
        QCOMPARE(r.lines().at(2).value(QStringLiteral("BIRIMFIYAT")).toDouble(), 180.0);
        QCOMPARE(r.money("TOPLAM"), QStringLiteral("220.00")); // 468 + 220 − 468
        // Exactly one KASIYERSIFRE row, keyed by the check's FISCOUNTER.
        const SqlResult log = f.db().query(
            QStringLiteral("SELECT KAYITNO,DEGISIKLIK FROM LOG WHERE ISLEM='KASIYERSIFRE'"));
        QCOMPARE(log.size(), 1);
        QCOMPARE(log.text(0, QStringLiteral("KAYITNO")),
                 r.check().value(QStringLiteral("FISCOUNTER")).toVariant().toString());
        QCOMPARE(
            log.text(0, QStringLiteral("DEGISIKLIK")),
            QStringLiteral("SATIR IADE IPTAL Mehmet Kaya İçin Ahmet Yılmaz Şifresini Kullandı"));

        // Wastage, by a manager, on the drink.
        r = f.run(
            f.login(QStringLiteral("01")) +
            QStringLiteral("department 01\ntable 111\nline 2\nanswer &Zayii\nreturn\nshow\n"));
        QCOMPARE(r.status, 0);
        QCOMPARE(r.lines().size(), 5);
        // Everything is back: the check owes nothing, and never less.
        QCOMPARE(r.money("TOPLAM"), QStringLiteral("0.00"));
        // The manager returns under his own login, so no second KASIYERSIFRE row is written.
        QCOMPARE(f.db()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM LOG WHERE ISLEM='KASIYERSIFRE'"))
                     .toInt(),
                 1);
    }

    void pricingAtAFixedTime_data()
    {
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("product");
        // "USD": the card price times the day's rate; "UFIYAT": the department's price
        QTest::addColumn<QString>("price");
        // Happy hour at the pool bar runs from 17:00:00 to 19:00:00 inclusive, where 2201 costs
        // 110.00 instead of 245.00; one second on either side gives the normal price.
        QTest::newRow("card price") << "01"
                                    << "18:00:00"
                                    << "2201"
                                    << "220.00";
        QTest::newRow("priced in dollars") << "01"
                                           << "18:00:00"
                                           << "2204"
                                           << "USD";
        QTest::newRow("department price") << "03"
                                          << "12:00:00"
                                          << "1403"
                                          << "UFIYAT";
        QTest::newRow("before the happy hour") << "03"
                                               << "16:59:59"
                                               << "2201"
                                               << "245.00";
        QTest::newRow("happy hour starts") << "03"
                                           << "17:00:00"
                                           << "2201"
                                           << "110.00";
        QTest::newRow("happy hour at its end") << "03"
                                               << "19:00:00"
                                               << "2201"
                                               << "110.00";
        QTest::newRow("after the happy hour") << "03"
                                              << "19:00:01"
                                              << "2201"
                                              << "245.00";
    }
    void pricingAtAFixedTime()
    {
        QFETCH(QString, department);
        QFETCH(QString, time);
        QFETCH(QString, product);
        QFETCH(QString, price);
        SessionFixture f;
        if (price == u"USD") {
            const double rate =
                f.db()
                    .scalar(
                        QStringLiteral("SELECT KUR4 FROM DOVIZISL WHERE KODU='USD' AND TARIH=?"),
                        {f.sys().programDate()})
                    .toDouble();
            // The price is 7 times the KUR4 rate of the program date, rounded to cents: a rate of
            // 32.5 gives 227.50.
            price = (Decimal::fromInt(7) * Decimal::fromDouble(rate)).rounded(2).toString(2);
        }
        // The expected price is the department's own UFIYAT row for the product code, with two
        // decimals.
        if (price == u"UFIYAT")
            price =
                Decimal::fromDouble(
                    f.db()
                        .scalar(QStringLiteral("SELECT U.FIYAT FROM UFIYAT U JOIN STOK S ON "
                                               "S.STOKID=U.STOKID WHERE U.DEPART=? AND S.KODU=?"),
                                {department, product})
                        .toDouble())
                    .toString(2);
        // A missing rate or price row would turn the expected price into 0.00, so such a row stops
        // the test here.
        QVERIFY(price != u"0.00");
        // Zeynep works at the pool bar only, Mehmet at the restaurant.
        const QString login =
            department == u"03" ? f.login(QStringLiteral("06")) + QStringLiteral("department 03\n")
                                : f.login(QStringLiteral("03"));
        // The second argument fixes the session clock, and ASAATI on the check shows that same
        // time.
        const SessionRun r =
            f.run(login + QStringLiteral("product ") + product + QStringLiteral("\nshow\n"),
                  QStringLiteral("2024-05-15 ") + time);
        QCOMPARE(r.status, 0);
        QCOMPARE(r.lines().size(), 1);
        QCOMPARE(
            Decimal::fromDouble(r.lines().first().value(QStringLiteral("BIRIMFIYAT")).toDouble())
                .toString(2),
            price);
        QCOMPARE(text(r.check(), "ASAATI"), QStringLiteral("2024-05-15 ") + time);
        // Only the 110.00 rows are in happy hour, so only they carry HHOUR 1.
        const bool happy = price == u"110.00";
        QCOMPARE(r.lines().first().value(QStringLiteral("HHOUR")).toInt(), happy ? 1 : 0);
    }

    void pricesTypedByHand()
    {
        SessionFixture f;
        f.sys().config().WriteConfig(QStringLiteral("Adisyon"),
                                     QStringLiteral("01 Nolu Departmanda Urun Fiyati Elle "
                                                    "Girilebilsin"),
                                     QStringLiteral("1"));
        // With a dot for thousands, 1.500 reads as 1500 and 1.200,50 as 1200.5; 12.5 can be read
        // two ways and is refused with a notice.
        SessionRun r = f.run(f.login(QStringLiteral("03")) +
                             QStringLiteral("table 105\nproduct 1001\nprice 1.500\nshow\n"
                                            "price 12.5\nproduct 1002\nprice 1.200,50\nshow\n"));
        QCOMPARE(r.status, 0);
        QCOMPARE(r.lines().size(), 2);
        QCOMPARE(r.lines().at(0).value(QStringLiteral("BIRIMFIYAT")).toDouble(), 1500.0);
        QCOMPARE(r.lines().at(1).value(QStringLiteral("BIRIMFIYAT")).toDouble(), 1200.5);
        QVERIFY(r.notices().contains(
            QStringLiteral("red: Fiyat İki Türlü Okunabilir : 12.5\rBinlikleri nokta, kuruşu "
                           "virgülle yazınız (1.500 ya da 1.200,50).")));
    }

    void quantityAndSearch()
    {
        SessionFixture f;
        const SessionRun r = f.run(f.login(QStringLiteral("03")) +
                                   QStringLiteral("table 105\nsearch ezo\nquantity 3\n"
                                                  "product 1002\nsearch çorba\nshow\n"));
        QVERIFY2(r.status == 0, qPrintable(text(r.last(QStringLiteral("error")), "text")));
        // search lists products without adding any; quantity 3 applies to the next product tapped,
        // so one line with ADET 3 results.
        const QList<QJsonObject> searches = r.all(QStringLiteral("products"));
        QCOMPARE(searches.size(), 2);
        const QJsonArray first = searches.at(0).value(QStringLiteral("products")).toArray();
        QCOMPARE(first.size(), 1);
        QCOMPARE(text(first.at(0).toObject(), "code"), QStringLiteral("1002"));
        QCOMPARE(text(first.at(0).toObject(), "name"), QStringLiteral("Ezogelin Çorbası"));
        QCOMPARE(first.at(0).toObject().value(QStringLiteral("price")).toDouble(), 180.0);
        // "çorba" matches four products.
        QCOMPARE(searches.at(1).value(QStringLiteral("products")).toArray().size(), 4);
        QCOMPARE(r.lines().size(), 1);
        QCOMPARE(r.lines().first().value(QStringLiteral("ADET")).toDouble(), 3.0);
    }

    void everyDemoProductSells()
    {
        // The demo's ceiling of unit prices, rates and department prices let
        // every product be sold wherever it is offered.
        SessionFixture f;
        const SqlResult outlets = f.db().query(
            QStringLiteral("SELECT KODU, (SELECT MIN(MASANO) FROM MASALAR M WHERE M.DEPART=D.KODU) "
                           "FROM DEPART D WHERE TUR='B' AND ISLEMTURU>0 ORDER BY KODU"));
        QVERIFY(outlets.size() >= 3);
        // For each sales department, manager 01 takes the department and its lowest-numbered table
        // and taps every product once; there must be no red notice and one line for each product.
        for (int i = 0; i < outlets.size(); ++i) {
            const QString department = outlets.value(i, 0).toString();
            QString script = f.login(QStringLiteral("01")) +
                             QStringLiteral("department %1\ntable %2\n")
                                 .arg(department, outlets.value(i, 1).toString());
            const SqlResult products = f.db().query(
                QStringLiteral("SELECT KODU FROM STOK WHERE TURU='Mamul' AND SDEPART LIKE ?"),
                {QStringLiteral("%") + department + QStringLiteral("%")});
            // More than ten products per department keeps the loop from passing on a nearly empty
            // menu.
            QVERIFY(products.size() > 10);
            for (int p = 0; p < products.size(); ++p)
                script += QStringLiteral("product ") + products.value(p, 0).toString() +
                          QLatin1Char('\n');
            const SessionRun r = f.run(script + QStringLiteral("show\n"));
            QVERIFY2(r.status == 0, qPrintable(text(r.last(QStringLiteral("error")), "text")));
            QCOMPARE(r.notices().filter(QStringLiteral("red: ")), QStringList());
            QCOMPARE(r.lines().size(), products.size());
        }
    }

    void extrasDiscardAndTheTablePage()
    {
        SessionFixture f;
        SessionRun r =
            f.run(f.login(QStringLiteral("03")) +
                  QStringLiteral("table 115\nproduct 1301\nextras add Ekstra Lavaş\n"
                                 "extras add \"az pişmiş\"\nextras remove Acılı\nshow\n"));
        QCOMPARE(r.status, 0);
        // Added extras get " +" and removed ones " -", in the order given; the unit price stays
        // 650.
        QCOMPARE(text(r.lines().first(), "ACIKLAMA"),
                 QStringLiteral(" +Ekstra Lavaş +az pişmiş -Acılı"));
        QCOMPARE(r.lines().first().value(QStringLiteral("BIRIMFIYAT")).toDouble(), 650.0);

        // Discard by a manager: the check had only new lines, so it goes.
        r = f.run(f.login(QStringLiteral("01")) +
                  QStringLiteral("department 01\ntable 115\nanswer ok\ndiscard\nshow\ntables\n"));
        QCOMPARE(r.status, 0);
        QCOMPARE(r.notices().last(), QStringLiteral("red: Boş Adisyon Silindi"));
        QVERIFY(!r.check().contains(QStringLiteral("FISCOUNTER")));
        const QJsonArray tables =
            r.last(QStringLiteral("tables")).value(QStringLiteral("tables")).toArray();
        // Table 115, fifteenth in the list, has the colour of a table with no check again.
        QCOMPARE(text(tables.at(14).toObject(), "table"), QStringLiteral("115"));
        QCOMPARE(text(tables.at(14).toObject(), "colour"), QStringLiteral("#FFFFCC"));
    }

    void exitStatuses_data()
    {
        // After the login on line 1.
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        QTest::newRow("unknown verb") << "\n# bir yorum\nfrobnicate\n"
                                      << 2 << "Satır 4: bilinmeyen işlem: frobnicate";
        QTest::newRow("line out of range") << "line 5\n" << 2 << "Satır 2: adisyonda 5. satır yok";
        QTest::newRow("no line number") << "line x\n"
                                        << 2 << "Satır 2: line bir satır numarası ister";
        QTest::newRow("zero taps")
            << "product 1001 0\n"
            << 2 << "Satır 2: adet 1 ile 999 arasında bir tam sayı olmalı: 0";
        QTest::newRow("unknown product") << "product 99999\n"
                                         << 2 << "Satır 2: menüde böyle bir ürün yok: 99999";
        QTest::newRow("unknown table") << "table 999\n"
                                       << 2 << "Satır 2: masa sayfasında böyle bir masa yok: 999";
        QTest::newRow("unknown group") << "group 99\n"
                                       << 2 << "Satır 2: menüde böyle bir grup yok: 99";
        QTest::newRow("extras without a name") << "extras add\n"
                                               << 2 << "Satır 2: extras add bir özellik adı ister";
        QTest::newRow("arguments to show") << "show all\n" << 2 << "Satır 2: 'show' argüman almaz";
        QTest::newRow("unknown page")
            << "page kasa\n"
            << 2 << "Satır 2: page masa, menu, urun, adisyon ya da cik ister";
        QTest::newRow("check page") << "table 105\nproduct 1001\npage adisyon\n" << 0 << QString();
        QTest::newRow("open quote") << "table \"105\n" << 2 << "Satır 2: kapanmamış tırnak";
        // hh-complimentary asks a question: with no answer waiting the run ends with status 3, and
        // an answer given beforehand lets it go through.
        QTest::newRow("unanswered") << "table 105\nproduct 1001\nhh-complimentary\n"
                                    << 3
                                    << "Satır 4: yanıtlanmamış soru: Bu ürünün fiyatı "
                                       "sıfırlanacaktır, Emin misiniz ? ";
        QTest::newRow("answered") << "table 105\nproduct 1001\nanswer no\nhh-complimentary\n"
                                  << 0 << QString();
        QTest::newRow("quantity without a number")
            << "quantity\n"
            << 2 << "Satır 2: quantity bir adet ister (örneğin quantity 3)";
        QTest::newRow("price without a price")
            << "table 105\nproduct 1001\nprice\n"
            << 2 << "Satır 4: price bir fiyat ister (örneğin price 1.200,50)";
        QTest::newRow("price without a line") << "table 106\nprice 12,50\n"
                                              << 2 << "Satır 3: fiyat yazılacak satır yok";
        // The restaurant's prices are not typed by hand: a notice, not an error.
        QTest::newRow("price where prices are not typed")
            << "table 105\nproduct 1001\nprice 12,50\n"
            << 0 << QString();
    }
    // All rows share one outlet, so checks left by earlier rows stay in its database; each row
    // logs in again before its script.
    void exitStatuses()
    {
        QFETCH(QString, script);
        QFETCH(int, status);
        QFETCH(QString, error);
        if (!m_shared)
            m_shared = std::make_unique<SessionFixture>(); // one outlet for every row
        const SessionRun r = m_shared->run(m_shared->login(QStringLiteral("03")) + script);
        QCOMPARE(r.status, status);
        QCOMPARE(text(r.last(QStringLiteral("error")), "text"), error);
    }
    void cleanupTestCase() { m_shared.reset(); }

    void finishWithAPrinterQuestionNobodyAnswers()
    {
        SessionFixture f;
        // No check printer for the department: the final check asks which
        // printer, and a script without an answer stops there.
        f.sys().config().WriteConfig(QStringLiteral("Yazici Ayarlari"),
                                     QStringLiteral("01 Nolu Departman Adisyon Yazıcısı"),
                                     QStringLiteral("YOK"));
        const SessionRun r = f.run(f.login(QStringLiteral("03")) +
                                   QStringLiteral("table 105\nproduct 1001\nfinish\nshow\n"));
        QCOMPARE(r.status, 3);
        QVERIFY2(text(r.last(QStringLiteral("error")), "text")
                     .startsWith(QStringLiteral("Satır 4: yanıtlanmamış soru")),
                 qPrintable(r.out));
        QVERIFY(r.all(QStringLiteral("check")).isEmpty());
    }

    // Five processes take the same script at once; each gets a different KASA name in the fourth
    // argument.
    void severalTerminalsTapTheSameFreeTable()
    {
        SessionFixture f;
        const QString script = f.login(QStringLiteral("03")) + QStringLiteral("table 120\nshow\n");
        QList<QProcess*> processes;
        for (int i = 0; i < 5; ++i) {
            auto* p = new QProcess;
            QStringList args = f.arguments(f.now);
            args[3] = QStringLiteral("KASA%1").arg(i + 1);
            p->start(QStringLiteral(KAVRO_CLI_PATH), args);
            processes << p;
        }
        // All processes start before any gets its script, so their taps on table 120 run at the
        // same time.
        for (QProcess* p : processes) {
            QVERIFY(p->waitForStarted(10000));
            p->write(script.toUtf8());
            p->closeWriteChannel();
        }
        QSet<qint64> checks;
        for (QProcess* p : processes) {
            QVERIFY(p->waitForFinished(120000));
            const SessionRun r =
                parseSession(p->exitCode(), QString::fromUtf8(p->readAllStandardOutput()),
                             QString::fromUtf8(p->readAllStandardError()));
            QVERIFY2(r.status == 0, qPrintable(r.out + r.err));
            QCOMPARE(text(r.check(), "MASANO"), QStringLiteral("120"));
            checks << r.check().value(QStringLiteral("FISCOUNTER")).toInteger();
            delete p;
        }
        // Every run reported the same FISCOUNTER, and the database holds one check for table 120
        // in department 01.
        QCOMPARE(checks.size(), 1);
        QCOMPARE(f.db()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE DEPKODU='01' AND "
                                            "MASANO='120'"))
                     .toInt(),
                 1);
    }
};

// Runs the slots without a GUI application.
QTEST_GUILESS_MAIN(TestSessionScript)
#include "tst_sessionscript.moc"
