// kavro-test: db
// The operations by which a waiter builds a check: product taps, increase,
// decrease, delete and return, complimentary lines, extras, discard and the
// manual happy hour, with their rules, rights, messages and totals.
#include "terminalfixture.h"

#include <QTest>

using namespace kavro;
using namespace kavro::test;

namespace {

// Notices come back from the fixture as "colour: text". This one is expected after every operation
// tried on a closed check, whether it was closed here or in the database behind the terminal.
const QString kClosed = QStringLiteral("red: Kapanmış Çekte Değişiklik Yapılamaz.");
// Expected whenever a printed line would be edited, given extras or repriced, as in complimentary,
// pricesTypedByHand, happyHourComplimentary and extras.
const QString kPrinted = QStringLiteral("red: Yazılmış Adisyonda Satır Değiştirilemez.");

// A check on table 1 with the given taps.
void tableWith(TerminalFixture& f, const QStringList& codes)
{
    // QVERIFY returns only from this helper. A failed login or table is recorded as a failure, but
    // the calling test then runs on with whatever check is held.
    QVERIFY(f.login());
    QVERIFY(f.terminal->TapTable(QStringLiteral("1")));
    // Repeated codes usually end up on one line, since a tap grows an unprinted, unsent line of
    // the same product: {"101", "101"} gives one row of quantity 2.
    for (const QString& code : codes)
        QVERIFY(f.tap(code));
}

QString total(TerminalFixture& f)
{
    // TOPLAM is read back from the stored check, not from the bill in memory, so each comparison
    // also shows the total was written. money formats it with two decimals, such as "50.00".
    return money(f.checkValue(f.bill().fisCounter(), QStringLiteral("TOPLAM")));
}

} // namespace

// Each slot builds its own TerminalFixture, so no state passes from one test to the next. Rows
// from lineRows read as stock id, quantity and unit price, then YAZ for a printed line and any
// flag or note. Codes 101, 102 and 301 show as stock ids 1, 2 and 5 at 10.00, 30.00 and 50.00.
class TestLineOperations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void productTapsGrowOnlyUnprintedUnsentLines()
    {
        TerminalFixture f;
        tableWith(f, {QStringLiteral("101"), QStringLiteral("101")});
        // The check's counter is kept because lineRows and the stored total are read by it after
        // the bill has moved on.
        const qint64 fis = f.bill().fisCounter();
        // Two taps of 101 grew one line to 2 × 10.00, and the selection stays on it at index 0.
        QCOMPARE(f.lineRows(fis), QStringList{QStringLiteral("1 2 10.00")});
        QCOMPARE(f.ops().selected(), 0);

        // After the interim check a further tap is a new line.
        f.printLines();
        QVERIFY(f.tap(QStringLiteral("101")));
        // A line only sent to the kitchen is not grown either.
        f.exec(QStringLiteral("UPDATE ADSSATIR SET SIP=1 WHERE FISCOUNTER=? AND YAZ=0"), {fis});
        // The UPDATE above stands for a ticket having taken the new line. The reload lets the bill
        // in memory see SIP; without it, the next tap would still grow that line.
        f.bill().ReloadLines();
        // This tap opens a new line after the sent one, and the next tap grows that new line,
        // because it is neither printed nor sent.
        QVERIFY(f.tap(QStringLiteral("101")));
        QVERIFY(f.tap(QStringLiteral("101")));
        QCOMPARE(f.lineRows(fis),
                 (QStringList{QStringLiteral("1 2 10.00 YAZ"), QStringLiteral("1 1 10.00"),
                              QStringLiteral("1 2 10.00")}));
        // The selection follows the line last tapped, here the third row.
        QCOMPARE(f.ops().selected(), 2);
        // 2 × 10 + 1 × 10 + 2 × 10 = 50.00.
        QCOMPARE(total(f), QStringLiteral("50.00"));
    }

    void productWithoutTableGoesOnTheWaitersOwnCheck()
    {
        TerminalFixture f;
        QVERIFY(f.login());
        // No table was tapped after login, so the tap opens a check under the waiter's own code.
        QVERIFY(f.tap(QStringLiteral("101")));
        QCOMPARE(f.bill().check().tableNo(), QStringLiteral("07"));
        // The waiter is told where it went.
        QCOMPARE(f.notices().last(),
                 QStringLiteral("maroon: ") + LineOperations::ownCheckText(QStringLiteral("07")));
        const qint64 own = f.bill().fisCounter();
        // After the release, the next tap without a table must find the same own check rather than
        // open a second one.
        f.terminal->ReleaseCheck();
        QVERIFY(f.tap(QStringLiteral("102")));
        QCOMPARE(f.bill().fisCounter(), own);
        // Only one check carries the waiter's code as its table number.
        QCOMPARE(
            f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE MASANO='07'")).toInt(),
            1);
        // 10.00 for 101 plus 30.00 for 102, both on the one own check.
        QCOMPARE(total(f), QStringLiteral("40.00"));
    }

    void quantityKeypadAndSearch()
    {
        TerminalFixture f;
        tableWith(f, {});
        const qint64 fis = f.bill().fisCounter();
        // "3 ×" before a tap adds three; the next tap adds one again.
        QVERIFY(f.terminal->TypeQuantity(QStringLiteral("3")));
        QCOMPARE(f.terminal->quantityLabel(), QStringLiteral("3 ×"));
        QVERIFY(f.tap(QStringLiteral("101")));
        QCOMPARE(f.terminal->quantityLabel(), QString());
        // The soup line is unprinted, so this tap grows it from 3 to 4 rather than opening a
        // second line.
        QVERIFY(f.tap(QStringLiteral("101")));
        QVERIFY(f.terminal->TypeQuantity(QStringLiteral("0,5")));
        QVERIFY(f.tap(QStringLiteral("301")));
        // 3 + 1 = 4 soups on one line, and "0,5" was read as half a portion of 301 at 50.00.
        QCOMPARE(f.lineRows(fis),
                 (QStringList{QStringLiteral("1 4 10.00"), QStringLiteral("5 0.5 50.00")}));
        // Zero, a non-number and 1000 are each refused with the typed value in the notice. A
        // refused entry leaves no quantity pending.
        for (const QString& bad :
             {QStringLiteral("0"), QStringLiteral("x"), QStringLiteral("1000")}) {
            QVERIFY(!f.terminal->TypeQuantity(bad));
            QCOMPARE(f.notices().last(), QStringLiteral("red: Geçersiz Adet : ") + bad);
            QCOMPARE(f.terminal->quantityLabel(), QString());
        }

        // The search finds a product by the start of any word of its name,
        // whatever the letter case, and a found product is tapped by code.
        const auto codes = [&f](const QString& text) {
            QStringList out;
            for (const ProductTile& p : f.terminal->SearchProducts(text))
                out << p.code;
            return out;
        };
        QCOMPARE(codes(QStringLiteral("ezo")), QStringList{QStringLiteral("102")});
        QCOMPARE(codes(QStringLiteral("KEB")), QStringList{QStringLiteral("301")});
        QCOMPARE(codes(QStringLiteral("çay")), QStringList{QStringLiteral("201")});
        QCOMPARE(codes(QStringLiteral("ÇA")), QStringList{QStringLiteral("201")});
        QCOMPARE(codes(QStringLiteral("ebap")), QStringList()); // inside a word
        // An empty search finds nothing rather than everything.
        QCOMPARE(codes(QString()), QStringList());
        // 102 is not on the product page now drawn, so tapping it by code fails until a search has
        // found it.
        QVERIFY(f.terminal->productMenu().findProduct(QStringLiteral("102")) == nullptr);
        QVERIFY(f.terminal->TapProduct(QStringLiteral("102")) == false);
        QCOMPARE(codes(QStringLiteral("ezo")), QStringList{QStringLiteral("102")});
        // Once the search lists 102, the same tap by code succeeds and adds a line at 30.00.
        QVERIFY(f.terminal->TapProduct(QStringLiteral("102")));
        QCOMPARE(f.lineRows(fis).last(), QStringLiteral("2 1 30.00"));

        // What was found is drawn as the product tiles; a group chosen ends
        // the search and its products are drawn instead.
        f.terminal->takeChanges();
        // The lambda is called here only for what the search does besides returning tiles: it
        // marks the products as changed and moves to the product page. The takeChanges call before
        // it cleared earlier flags, so only the search's own change is seen.
        codes(QStringLiteral("me"));
        QVERIFY(f.terminal->takeChanges().products);
        QCOMPARE(f.terminal->page(), TerminalController::Page::Products);
        // Choosing a group redraws the products again and empties the search text.
        QVERIFY(f.terminal->TapGroup(QStringLiteral("30")));
        QVERIFY(f.terminal->takeChanges().products);
        QCOMPARE(f.terminal->search().text(), QString());
    }

    void increase()
    {
        TerminalFixture f;
        tableWith(f, {QStringLiteral("102")});
        const qint64 fis = f.bill().fisCounter();
        // With one unprinted line, Increase grows it in place from 1 to 2.
        QVERIFY(f.ops().Increase());
        QCOMPARE(f.lineRows(fis), QStringList{QStringLiteral("2 2 30.00")});

        // A printed line is never changed; on OK the waiter gets a new line
        // at the old price, even when the card price has changed since.
        f.printLines();
        // The card price moves to 35, yet the new line below still shows 30.00, the price of the
        // printed line.
        f.exec(QStringLiteral("UPDATE STOK SET SFIYAT1=35 WHERE STOKID=2"));
        // A cancel to the question leaves the check as it was, and Increase returns false.
        f.ui().queueAnswer(QStringLiteral("cancel"));
        QVERIFY(!f.ops().Increase());
        f.ui().queueAnswer(QStringLiteral("ok"));
        QVERIFY(f.ops().Increase());
        QCOMPARE(f.questions().last(), QStringLiteral("Yazılmış Adisyonda Satır Değiştirilemez,\r"
                                                      "Ezogelin Yeni Eklensin mi ?"));
        QCOMPARE(f.lineRows(fis),
                 (QStringList{QStringLiteral("2 2 30.00 YAZ"), QStringLiteral("2 1 30.00")}));
        // The selection moves to the new line at index 1.
        QCOMPARE(f.ops().selected(), 1);
        // 2 × 30 printed plus 1 × 30 new gives 90.00.
        QCOMPARE(total(f), QStringLiteral("90.00"));
    }

    void decrease()
    {
        TerminalFixture f;
        tableWith(f, {QStringLiteral("101"), QStringLiteral("101"), QStringLiteral("101")});
        const qint64 fis = f.bill().fisCounter();
        // Three taps made one line of 3, and two decreases take it down to 1.
        QVERIFY(f.ops().Decrease());
        QVERIFY(f.ops().Decrease());
        QVERIFY(!f.ops().Decrease()); // one stays one, and the waiter is told why
        QCOMPARE(f.notices().last(), QStringLiteral("red: Adet 1'in Altına İnemez. Satırı Silmek "
                                                    "İçin \"Sil / İade\" Kullanınız."));
        QCOMPARE(f.lineRows(fis), QStringList{QStringLiteral("1 1 10.00")});
        QCOMPARE(total(f), QStringLiteral("10.00"));

        // What was sent or printed is taken back by a return.
        f.tap(QStringLiteral("101"));
        // The tap above grew the unprinted line back to 2. Here it is marked sent straight in the
        // database and then reloaded.
        f.exec(QStringLiteral("UPDATE ADSSATIR SET SIP=1 WHERE FISCOUNTER=?"), {fis});
        f.bill().ReloadLines();
        // A sent line is refused before anything changes, so the quantity stays 2.
        QVERIFY(!f.ops().Decrease());
        QCOMPARE(f.notices().last(),
                 QStringLiteral("red: Siparişi Verilmiş Silinemez, -  Giriniz "));
        QCOMPARE(f.lineRows(fis), QStringList{QStringLiteral("1 2 10.00")});
    }

    void deleteOrReturn_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("total");
        // An unprinted line is simply removed, whatever its quantity and with no question, leaving
        // only 301 at 50.00.
        QTest::newRow("unprinted line goes")
            << 2.0 << false << QString() << QStringList{QStringLiteral("5 1 50.00")} << "50.00";
        // Whole pieces, but never more than the check holds: the total cannot
        // go below what was left.
        QTest::newRow("cancel 2.6 takes back what is held")
            << 2.6 << true << QStringLiteral("&İptal")
            << QStringList{QStringLiteral("5 1 50.00"), QStringLiteral("2 2.6 30.00 YAZ"),
                           QStringLiteral("2 -2.6 30.00")}
            << "50.00";
        // 50 + 3.5 × 30 − 3.5 × 30 = 50.00.
        QTest::newRow("cancel 3.5 takes back 3.5, not 4")
            << 3.5 << true << QStringLiteral("&İptal")
            << QStringList{QStringLiteral("5 1 50.00"), QStringLiteral("2 3.5 30.00 YAZ"),
                           QStringLiteral("2 -3.5 30.00")}
            << "50.00";
        QTest::newRow("a half portion is returned as it is")
            << 0.5 << true << QStringLiteral("&İptal")
            << QStringList{QStringLiteral("5 1 50.00"), QStringLiteral("2 0.5 30.00 YAZ"),
                           QStringLiteral("2 -0.5 30.00")}
            << "50.00";
        // 50 + 2.5 × 30 = 125; less the 2 × 30 returned, that gives 65.00.
        QTest::newRow("cancel 2.5 takes back 2")
            << 2.5 << true << QStringLiteral("&İptal")
            << QStringList{QStringLiteral("5 1 50.00"), QStringLiteral("2 2.5 30.00 YAZ"),
                           QStringLiteral("2 -2 30.00")}
            << "65.00";
        // The return takes back 2 × 30, and a second line of 2 at 0.00 keeps the pieces counted,
        // so the total is back at 50.00.
        QTest::newRow("wastage keeps the pieces for the stock")
            << 2.0 << true << QStringLiteral("&Zayii")
            << QStringList{QStringLiteral("5 1 50.00"), QStringLiteral("2 2 30.00 YAZ"),
                           QStringLiteral("2 -2 30.00"), QStringLiteral("2 2 0.00")}
            << "50.00";
        // The printed line of 2 × 30 stays in place: 50 + 60 = 110.00.
        QTest::newRow("Vazgeç changes nothing")
            << 2.0 << true << QStringLiteral("&Vazgeç")
            << QStringList{QStringLiteral("5 1 50.00"), QStringLiteral("2 2 30.00 YAZ")}
            << "110.00";
    }
    void deleteOrReturn()
    {
        QFETCH(double, quantity);
        QFETCH(bool, printed);
        QFETCH(QString, answer);
        QFETCH(QStringList, rows);
        QFETCH(QString, total);
        TerminalFixture f;
        tableWith(f, {QStringLiteral("301"), QStringLiteral("102")});
        const qint64 fis = f.bill().fisCounter();
        // Quantity and printed flag of the 102 line are set in the database. Lines and totals are
        // then reloaded, so the bill and the stored total agree before the operation.
        f.exec(QStringLiteral("UPDATE ADSSATIR SET ADET=?,YAZ=? WHERE STOKID=2"),
               {quantity, printed ? 1 : 0});
        f.bill().ReloadLines();
        f.bill().RecalcTotals();
        // Selects the 102 line, the second row.
        QVERIFY(f.ops().select(1));

        // Without the right nothing happens.
        QVERIFY(!f.ops().DeleteOrReturn());
        // f.asked records each right the operation asked for. The right was refused here, and the
        // line count shows nothing was taken.
        QCOMPARE(f.asked, QStringList{QStringLiteral("SATIR IADE IPTAL")});
        QCOMPARE(f.lineRows(fis).size(), 2);

        f.allowed << QStringLiteral("SATIR IADE IPTAL");
        // Only rows that expect a question queue an answer; the unprinted row asks none.
        if (!answer.isEmpty())
            f.ui().queueAnswer(answer);
        f.ops().DeleteOrReturn();
        QCOMPARE(f.lineRows(fis), rows);
        // ::total names the helper function, since the fetched QString total hides it in this
        // scope.
        QCOMPARE(::total(f), total);
        // No queued answer is left, so the question was asked exactly when the row expected it.
        QCOMPARE(f.ui().pendingAnswers(), 0);
    }

    void plainDeleteAndPrintedLines()
    {
        TerminalFixture f;
        tableWith(f, {QStringLiteral("101"), QStringLiteral("102")});
        const qint64 fis = f.bill().fisCounter();
        // "Satır Sil" on an unprinted line needs no right; the total follows.
        QVERIFY(f.ops().select(0));
        // An unprinted line goes with no right and no question. The 102 line leaves 30.00.
        QVERIFY(f.ops().DeleteLine());
        QVERIFY(f.asked.isEmpty());
        QCOMPARE(total(f), QStringLiteral("30.00"));
        // With the first row gone, the selection stays at index 0, which is now the 102 line.
        QCOMPARE(f.ops().selected(), 0);

        // On a printed line it is a return, with the return's right.
        f.printLines();
        // After printing, the same command becomes a return and asks for the return's right. That
        // right is refused here, and the line is left untouched.
        QVERIFY(!f.ops().DeleteLine());
        QCOMPARE(f.asked, QStringList{QStringLiteral("SATIR IADE IPTAL")});
        QCOMPARE(f.lineRows(fis), QStringList{QStringLiteral("2 1 30.00 YAZ")});
        f.allowed << QStringLiteral("SATIR IADE IPTAL");
        f.ui().queueAnswer(QStringLiteral("&İptal"));
        QVERIFY(f.ops().DeleteLine());
        // The printed line stays and a negative line at the same price cancels it: 30 − 30 = 0.00.
        QCOMPARE(f.lineRows(fis),
                 (QStringList{QStringLiteral("2 1 30.00 YAZ"), QStringLiteral("2 -1 30.00")}));
        QCOMPARE(total(f), QStringLiteral("0.00"));
    }

    void linesSentAtAnotherTerminalMeanwhile()
    {
        // This terminal still shows the lines new while another terminal has
        // just taken them onto a ticket.
        TerminalFixture f;
        tableWith(f, {QStringLiteral("101"), QStringLiteral("102")});
        const qint64 fis = f.bill().fisCounter();
        const QString sendAll = QStringLiteral("UPDATE ADSSATIR SET SIP=1 WHERE FISCOUNTER=?");
        // Only the database changes and nothing is reloaded, so the terminal still shows both
        // lines as new.
        f.exec(sendAll, {fis});
        // "Satır Sil" does not take it off quietly: the kitchen has it.
        QVERIFY(f.ops().select(1));
        // DeleteLine still refuses, so it sees the sent state in the database although the bill
        // was not reloaded.
        QVERIFY(!f.ops().DeleteLine());
        QCOMPARE(f.notices().last(), QStringLiteral("red: ") + TFDM::orderedLineText());
        QCOMPARE(f.lineRows(fis),
                 (QStringList{QStringLiteral("1 1 10.00"), QStringLiteral("2 1 30.00")}));
        // A tap does not grow it: more of the product is a new line.
        QVERIFY(f.tap(QStringLiteral("101")));
        // The tap above opened a new 101 line after the sent ones. This marks it sent too, so the
        // next tap again opens a new line.
        f.exec(sendAll, {fis});
        QVERIFY(f.tap(QStringLiteral("101")));
        QCOMPARE(f.lineRows(fis),
                 (QStringList{QStringLiteral("1 1 10.00"), QStringLiteral("2 1 30.00"),
                              QStringLiteral("1 1 10.00"), QStringLiteral("1 1 10.00")}));
        // "Vazgeç" takes only what no ticket took.
        f.allowed << QStringLiteral("CEKTE VAZGEC") << QStringLiteral("SATIR IADE IPTAL");
        f.ui().queueAnswer(QStringLiteral("ok"));
        // On ok only the fourth line goes, the one no ticket took; the three sent lines stay.
        QVERIFY(f.ops().Discard());
        QCOMPARE(f.lineRows(fis).size(), 3);
        // A sent line goes back by a return, which the kitchen gets as a
        // line of its own.
        QVERIFY(f.terminal->TapTable(QStringLiteral("1")));
        // Discard released the check, so table 1 was tapped again before this selection.
        QVERIFY(f.ops().select(1));
        f.ui().queueAnswer(QStringLiteral("&İptal"));
        QVERIFY(f.ops().DeleteLine());
        // Table 1 now holds 10 + 30 + 10 less the 30 returned: 20.00.
        QCOMPARE(f.lineRows(fis).last(), QStringLiteral("2 -1 30.00"));
        QCOMPARE(total(f), QStringLiteral("20.00"));
    }

    void productsAfterATableThatDidNotOpen_data()
    {
        QTest::addColumn<QString>("table");
        // Each row names a table the terminal must refuse: one not on the page, and one whose
        // number starts with Z.
        QTest::newRow("not on the page") << QStringLiteral("99");
        QTest::newRow("a number only a closed check may carry") << QStringLiteral("Z5");
    }
    void productsAfterATableThatDidNotOpen()
    {
        QFETCH(QString, table);
        TerminalFixture f;
        // Z5 is put among the tables so that its refusal does not come only from being missing
        // from the page.
        f.exec(QStringLiteral("INSERT INTO MASALAR (DEPART,MASANO,KISIS,STATU) VALUES "
                              "('01','Z5',4,0)"));
        tableWith(f, {QStringLiteral("101")});
        const qint64 fis = f.bill().fisCounter();
        const QString checks = QStringLiteral("SELECT COUNT(*) FROM ADISYON");
        // The checks are counted here so the test can show that a refused tap creates no check,
        // not even the waiter's own.
        const int before = f.db().scalar(checks).toInt();
        // A refused table also leaves the terminal without a check, so table 1's check is let go.
        QVERIFY(!f.terminal->TapTable(table));
        QVERIFY(!f.bill().hasCheck());
        // Neither the table before nor the waiter's own check gets them.
        QVERIFY(!f.tap(QStringLiteral("102")));
        QCOMPARE(f.notices().last(),
                 QStringLiteral("red: ") + TerminalController::tableRefusedText());
        // Table 1's check keeps only its own line.
        QCOMPARE(f.lineRows(fis), QStringList{QStringLiteral("1 1 10.00")});
        QCOMPARE(f.db().scalar(checks).toInt(), before);
        // A table that opens takes them again.
        QVERIFY(f.terminal->TapTable(QStringLiteral("2")));
        // Table 2 opens, and the product lands on its new check at 30.00.
        QVERIFY(f.tap(QStringLiteral("102")));
        QCOMPARE(f.lineRows(f.bill().fisCounter()), QStringList{QStringLiteral("2 1 30.00")});
    }

    void returnCancelsWhatWasCharged()
    {
        // A line at 100 % discount was never charged: taking it back must not
        // pay anything out.
        TerminalFixture f;
        tableWith(f, {QStringLiteral("301"), QStringLiteral("102")});
        const qint64 fis = f.bill().fisCounter();
        // INDORAN 1 is a 100 % line discount. INDID is carried onto the return line, as the check
        // at the end shows.
        f.exec(QStringLiteral("UPDATE ADSSATIR SET YAZ=1,INDORAN=1,INDID='4#' WHERE STOKID=2"));
        f.bill().ReloadLines();
        f.allowed << QStringLiteral("SATIR IADE IPTAL");
        f.ops().select(1);
        f.ui().queueAnswer(QStringLiteral("&İptal"));
        QVERIFY(f.ops().DeleteOrReturn());
        // Only 301 is still charged; the free line and its return together add nothing.
        QCOMPARE(total(f), QStringLiteral("50.00"));
        QCOMPARE(f.db()
                     .scalar(QStringLiteral("SELECT INDID FROM ADSSATIR WHERE FISCOUNTER=? AND "
                                            "ADET<0"),
                             {fis})
                     .toString(),
                 QStringLiteral("4#"));
    }

    void operationsOnAClosedCheck_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<bool>("closedElsewhere");
        // Each operation is tried twice: once after closing the check here, and once after it was
        // closed in the database without the terminal being told. That gives eighteen rows.
        for (const char* op : {"product", "increase", "decrease", "return", "delete",
                               "complimentary", "hh-complimentary", "extras", "discard"}) {
            QTest::newRow(op) << QString::fromLatin1(op) << false;
            // newRow takes a C string. The temporary QByteArray lives until the end of the full
            // expression, which covers the call.
            QTest::newRow(QByteArray(op).append(" (closed elsewhere)").constData())
                << QString::fromLatin1(op) << true;
        }
    }
    void operationsOnAClosedCheck()
    {
        QFETCH(QString, operation);
        QFETCH(bool, closedElsewhere);
        TerminalFixture f;
        f.allowed << QStringLiteral("SATIR IADE IPTAL") << QStringLiteral("CEKTE VAZGEC");
        tableWith(f, {QStringLiteral("101"), QStringLiteral("101")});
        const qint64 fis = f.bill().fisCounter();
        // A Z number in MASANO is how the closed state shows in the database here, as the final
        // check on MASANO and the Z5 row of the table test also show.
        if (closedElsewhere)
            f.exec(QStringLiteral("UPDATE ADISYON SET MASANO='Z1' WHERE FISCOUNTER=?"), {fis});
        else
            QVERIFY(f.bill().CloseCheck());
        const QStringList before = f.lineRows(fis);
        // The questions some operations ask on an open check are answered
        // yes; a closed check must refuse before or instead of its change.
        for (int i = 0; i < 3; ++i)
            f.ui().queueAnswer(QStringLiteral("yes"));
        // Three yes answers cover the operations that ask before acting. Unused answers are not
        // checked, since a refusal may come before any question.
        LineOperations& ops = f.ops();
        if (operation == u"product")
            f.terminal->TapProduct(QStringLiteral("101"));
        else if (operation == u"increase")
            ops.Increase();
        else if (operation == u"decrease")
            ops.Decrease();
        else if (operation == u"return")
            ops.DeleteOrReturn();
        else if (operation == u"delete")
            ops.DeleteLine();
        else if (operation == u"complimentary")
            ops.Complimentary();
        else if (operation == u"hh-complimentary")
            ops.HappyHourComplimentary();
        else if (operation == u"extras")
            ops.AddExtra(QStringLiteral("Acılı"));
        else
            ops.Discard();
        QCOMPARE(f.notices().last(), kClosed);
        // The closed check is let go, whichever way it was closed.
        QVERIFY(!f.bill().hasCheck());
        QCOMPARE(f.lineRows(fis), before);
        // The table number still starts with Z, so no operation reopened the check.
        QVERIFY(f.checkValue(fis, QStringLiteral("MASANO")).toString().startsWith(u'Z'));
    }

    void complimentary()
    {
        TerminalFixture f;
        tableWith(f, {QStringLiteral("301"), QStringLiteral("102")});
        const qint64 fis = f.bill().fisCounter();
        f.printLines();
        // Selects the 102 line, printed at 30.00.
        f.ops().select(1);
        // Giving away a printed line needs the right of a return, asked
        // before the question.
        QVERIFY(!f.ops().Complimentary());
        QCOMPARE(f.asked, QStringList{QStringLiteral("SATIR IADE IPTAL")});
        QVERIFY(f.questions().isEmpty());
        f.allowed << QStringLiteral("SATIR IADE IPTAL");
        f.ui().queueAnswer(QStringLiteral("no"));
        // The right is granted and the question asked; a no leaves the line charged.
        QVERIFY(!f.ops().Complimentary());
        QCOMPARE(f.questions().last(), LineOperations::complimentaryQuestion());
        // Printed or not, the line becomes free; the guard is back afterwards.
        f.ui().queueAnswer(QStringLiteral("yes"));
        QVERIFY(f.ops().Complimentary());
        // The bypass flag is cleared after the gift, so later edits to printed lines are refused
        // again, as the EditLine call below shows.
        QVERIFY(!f.state.complimentaryBypass);
        // The line keeps its printed mark and quantity, its price becomes 0.00 and it carries
        // IKRAM; the 50.00 of 301 remains.
        QCOMPARE(f.lineRows(fis), (QStringList{QStringLiteral("5 1 50.00 YAZ"),
                                               QStringLiteral("2 1 0.00 YAZ IKRAM")}));
        QCOMPARE(total(f), QStringLiteral("50.00"));
        TFDM::LineEdit edit;
        edit.note = QStringLiteral("x");
        // Editing the note of the gifted printed line is refused with the printed-line notice.
        QVERIFY(!f.bill().EditLine(1, edit));
        QCOMPARE(f.notices().last(), kPrinted);
        // It is on record, as a return is.
        QCOMPARE(f.db()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM LOG WHERE ISLEM='IKRAM' AND "
                                            "KAYITNO=?"),
                             {QString::number(fis)})
                     .toInt(),
                 1);
    }

    void pricesTypedByHand()
    {
        TerminalFixture f;
        tableWith(f, {QStringLiteral("102"), QStringLiteral("301")});
        const qint64 fis = f.bill().fisCounter();
        const QStringList before = f.lineRows(fis);
        // Only a department whose prices may be typed takes one.
        QVERIFY(!f.terminal->pricesTypedByHand());
        // Row 0 is the 102 line. The price is refused because the department does not take typed
        // prices, and the rows are unchanged.
        QVERIFY(!f.terminal->TypeUnitPrice(0, QStringLiteral("12,50")));
        QCOMPARE(f.lineRows(fis), before);

        f.setConfig(QStringLiteral("Adisyon"),
                    QStringLiteral("01 Nolu Departmanda Urun Fiyati Elle Girilebilsin"),
                    QStringLiteral("1"));
        // The terminal reports typed prices only after logging in and opening the table again once
        // the setting is made.
        QVERIFY(f.login());
        QVERIFY(f.terminal->TapTable(QStringLiteral("1")));
        QVERIFY(f.terminal->pricesTypedByHand());
        // Sets a 2000 ceiling for unit prices, tested with "2.000,01" below. It is set after login
        // and still holds.
        f.setConfig(QStringLiteral("Adisyon"), QStringLiteral("Max Birim Fiyat"),
                    QStringLiteral("2000"));
        // Read the way the grid shows numbers.
        const QList<std::pair<QString, QString>> typed = {
            {QStringLiteral("12,50"), QStringLiteral("12.50")},
            {QStringLiteral("1.500"), QStringLiteral("1500.00")},
            {QStringLiteral("1.200,50"), QStringLiteral("1200.50")},
            {QStringLiteral("12,5"), QStringLiteral("12.50")},
            {QStringLiteral("0"), QStringLiteral("0.00")}};
        // A dot groups thousands and a comma marks decimals: "1.200,50" is stored as 1200.50 and
        // "12,5" as 12.50.
        for (const auto& [text, stored] : typed) {
            QVERIFY2(f.terminal->TypeUnitPrice(0, text), qPrintable(text));
            QCOMPARE(f.lineRows(fis).first(), QStringLiteral("2 1 ") + stored);
            // Each typed price is checked against the stored total, which is that price for 102
            // plus 50.00 for 301.
            QCOMPARE(total(f), money(Decimal::parse(stored)->toDouble() + 50));
        }
        // Letters, a negative price and empty text are each refused, with the text shown in the
        // notice.
        for (const QString& bad : {QStringLiteral("abc"), QStringLiteral("-3"), QString()}) {
            QVERIFY(!f.terminal->TypeUnitPrice(0, bad));
            QCOMPARE(f.notices().last(), QStringLiteral("red: Geçersiz Fiyat : ") + bad);
        }
        // A form that could mean two things is refused, never guessed.
        for (const QString& twoWays : {QStringLiteral("12.5"), QStringLiteral("1,500")}) {
            QVERIFY(!f.terminal->TypeUnitPrice(0, twoWays));
            QVERIFY2(f.notices().last().startsWith(QStringLiteral("red: Fiyat İki Türlü "
                                                                  "Okunabilir : ") +
                                                   twoWays),
                     qPrintable(f.notices().last()));
        }
        // The refusals leave the last accepted price, "0", in place.
        QCOMPARE(f.lineRows(fis).first(), QStringLiteral("2 1 0.00"));
        // The ceiling of unit prices holds for typed prices too.
        QVERIFY(!f.terminal->TypeUnitPrice(0, QStringLiteral("2.000,01")));
        // 2000.01 is above the 2000 ceiling, so it was refused and the line is unchanged.
        QCOMPARE(f.lineRows(fis).first(), QStringLiteral("2 1 0.00"));
        // A printed line keeps the price it was printed with.
        f.printLines();
        // Row 1 is the 301 line. Once printed its price is kept, and the notice is the
        // printed-line one.
        QVERIFY(!f.terminal->TypeUnitPrice(1, QStringLiteral("1")));
        QCOMPARE(f.notices().last(), kPrinted);
        QCOMPARE(f.lineRows(fis).last(), QStringLiteral("5 1 50.00 YAZ"));
    }

    void happyHourComplimentary_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<bool>("within");
        // The hours set below are 17:00-19:00, and the rows test both edges to within one second.
        QTest::newRow("a second early") << QTime(16, 59, 59) << false;
        QTest::newRow("at the start") << QTime(17, 0) << true;
        QTest::newRow("the last second before the end") << QTime(18, 59, 59) << true;
        // The hours are compared as texts: "19:00:00" comes after "19:00".
        QTest::newRow("at the end") << QTime(19, 0) << false;
    }
    void happyHourComplimentary()
    {
        QFETCH(QTime, time);
        QFETCH(bool, within);
        TerminalFixture f;
        f.setConfig(QStringLiteral("Happy Hour"), QStringLiteral("RESTORAN Happy Hour Saatleri"),
                    QStringLiteral("17:00-19:00"));
        // The fixture's clock gives the time the hours are checked against, so each row can set
        // its own moment.
        f.clock.setTime(time);
        tableWith(f, {QStringLiteral("102")});
        const qint64 fis = f.bill().fisCounter();
        if (within)
            f.ui().queueAnswer(QStringLiteral("yes"));
        // The return value tells whether the gift was made, and it must match the row.
        QCOMPARE(f.ops().HappyHourComplimentary(), within);
        if (!within) {
            QCOMPARE(f.notices().last(), QStringLiteral("red: Happy Hour Saatleri Değil !"));
            // Outside the hours the line keeps its 30.00.
            QCOMPARE(total(f), QStringLiteral("30.00"));
            return;
        }
        // The line costs nothing and carries a note of its own instead of IKRAM.
        QCOMPARE(f.lineRows(fis), QStringList{QStringLiteral("2 1 0.00 Happy Hour Ikramı")});
        QCOMPARE(total(f), QStringLiteral("0.00"));
        // A printed line keeps its price here, and is refused before the
        // question is asked.
        f.tap(QStringLiteral("101"));
        // The 101 tap above selected its new line, and this prints it along with the rest.
        f.printLines();
        const int asked = f.questions().size();
        QVERIFY(!f.ops().HappyHourComplimentary());
        QCOMPARE(f.notices().last(), kPrinted);
        // No new question was asked before the refusal.
        QCOMPARE(f.questions().size(), asked);
    }

    void extras()
    {
        TerminalFixture f;
        // Three extras are inserted: two for 301 (stock 5) and one for 201. Only those of the
        // tapped product are offered.
        f.exec(
            QStringLiteral("INSERT INTO OZELLIK (ADI,FIYATI,KODU,STOKID) VALUES "
                           "('Acılı',0,'301',5),('Ekstra Lavaş',30,'301',5),('Buzlu',0,'201',3)"));
        f.setConfig(QStringLiteral("Adisyon"), QStringLiteral("Urunun Ek Ozelliklerini Goster"),
                    QStringLiteral("1"));
        tableWith(f, {QStringLiteral("101")});
        // The 101 tap asks for no extras dialog, since no extra belongs to that product.
        QVERIFY(!f.ops().extrasDialogRequested()); // no extras for this product
        QVERIFY(f.tap(QStringLiteral("301")));
        QVERIFY(f.ops().extrasDialogRequested());
        const qint64 fis = f.bill().fisCounter();
        // Only the two extras of 301 are listed, not the one of 201.
        QCOMPARE(f.ops().extras().size(), 2);

        QVERIFY(f.ops().AddExtra(QStringLiteral("Ekstra Lavaş")));
        // The lowercase "acılı" still matches Acılı. Its price is 0, so removing it changes no
        // price but is noted.
        QVERIFY(f.ops().RemoveExtra(QStringLiteral("acılı")));
        QVERIFY(f.ops().AddExtra(QStringLiteral("az tuzlu"))); // typed in: a note, no charge
        // 50 + 30 for Ekstra Lavaş gives 80.00. The note starts with a space and marks each extra
        // with + or -.
        QCOMPARE(f.lineRows(fis).last(),
                 QStringLiteral("5 1 80.00  +Ekstra Lavaş -Acılı +az tuzlu"));
        // 10.00 for 101 plus the 80.00 line.
        QCOMPARE(total(f), QStringLiteral("90.00"));

        f.ui().queueAnswer(QStringLiteral("no"));
        // A no to the reset question keeps the notes.
        QVERIFY(!f.ops().ResetExtras());
        f.ui().queueAnswer(QStringLiteral("yes"));
        QVERIFY(f.ops().ResetExtras());
        QCOMPARE(f.questions().last(), QStringLiteral("Tüm Özellikler Sıfırlanacak ?"));
        // The reset clears the notes but keeps the unit price at 80.00, and the extras stay in
        // OZELLIK.
        QCOMPARE(f.lineRows(fis).last(), QStringLiteral("5 1 80.00"));
        QCOMPARE(f.db().scalar(QStringLiteral("SELECT COUNT(*) FROM OZELLIK")).toInt(), 3);

        // Taking an extra off never takes the unit price below zero.
        QVERIFY(f.ops().RemoveExtra(QStringLiteral("Ekstra Lavaş")));
        // Two removals of 30 take 80 to 50 and then to 20.
        QVERIFY(f.ops().RemoveExtra(QStringLiteral("Ekstra Lavaş")));
        QCOMPARE(f.lineRows(fis).last(), QStringLiteral("5 1 20.00  -Ekstra Lavaş -Ekstra Lavaş"));
        // A third removal would take 20 to −10, so it is refused and the line stays as it was.
        QVERIFY(!f.ops().RemoveExtra(QStringLiteral("Ekstra Lavaş")));
        QCOMPARE(f.notices().last(),
                 QStringLiteral("red: Birim Fiyat Sıfırın Altına Düşemez : Ekstra Lavaş"));
        QCOMPARE(f.lineRows(fis).last(), QStringLiteral("5 1 20.00  -Ekstra Lavaş -Ekstra Lavaş"));

        f.printLines();
        // Once the line is printed, neither adding an extra nor a reset is allowed.
        QVERIFY(!f.ops().AddExtra(QStringLiteral("Acılı")));
        QCOMPARE(f.notices().last(), kPrinted);
        QVERIFY(!f.ops().ResetExtras());
    }

    void longNotesAreCutOnAWholeCharacter()
    {
        TerminalFixture f;
        tableWith(f, {QStringLiteral("301")});
        const qint64 fis = f.bill().fisCounter();
        const QString pizza = QString::fromUtf8("\xF0\x9F\x8D\x95");
        // " +" and 97 letters leave room for one character: the pair is
        // kept whole, the letter after it goes, and the waiter is told.
        const QString note = QString(97, u'a') + pizza + QStringLiteral("b");
        // A typed note that is too long is still taken. The cut is reported in a maroon notice
        // rather than refused.
        QVERIFY(f.ops().AddExtra(note));
        const QString kept = QStringLiteral(" +") + QString(97, u'a') + pizza;
        // The cut note is the same in the bill in memory and in ACIKLAMA in the database.
        QCOMPARE(f.bill().lines().first().note, kept);
        QCOMPARE(
            f.db()
                .scalar(QStringLiteral("SELECT ACIKLAMA FROM ADSSATIR WHERE FISCOUNTER=?"), {fis})
                .toString(),
            kept);
        QCOMPARE(f.notices().last(),
                 QStringLiteral("maroon: Not Çok Uzun: Yalnızca İlk 100 Karakteri Kaydedildi."));
    }

    void discard()
    {
        TerminalFixture f;
        tableWith(f, {QStringLiteral("301"), QStringLiteral("102")});
        const qint64 fis = f.bill().fisCounter();
        // Only the 301 line is printed; 102 and the 101 tapped next are new.
        f.exec(QStringLiteral("UPDATE ADSSATIR SET YAZ=1 WHERE STOKID=5"));
        f.bill().ReloadLines();
        f.tap(QStringLiteral("101"));

        // Without the right nothing goes, and the check stays held.
        QVERIFY(!f.ops().Discard());
        QCOMPARE(f.asked, QStringList{QStringLiteral("CEKTE VAZGEC")});
        QVERIFY(f.bill().hasCheck());

        // It asks before anything goes; no keeps everything.
        f.allowed << QStringLiteral("CEKTE VAZGEC");
        f.ui().queueAnswer(QStringLiteral("cancel"));
        QVERIFY(!f.ops().Discard());
        // discardQuestion(2) counts the two unprinted lines that would go.
        QCOMPARE(f.questions().last(), LineOperations::discardQuestion(2));
        QCOMPARE(f.lineRows(fis).size(), 3);
        // Only the printed line stays, and the stored total follows.
        f.ui().queueAnswer(QStringLiteral("ok"));
        QVERIFY(f.ops().Discard());
        // A confirmed discard also lets the check go.
        QVERIFY(!f.bill().hasCheck());
        QCOMPARE(f.lineRows(fis), QStringList{QStringLiteral("5 1 50.00 YAZ")});
        // The stored TOPLAM follows the lines left: the 50.00 of 301.
        QCOMPARE(money(f.checkValue(fis, QStringLiteral("TOPLAM"))), QStringLiteral("50.00"));

        // A check left without lines goes.
        QVERIFY(f.terminal->TapTable(QStringLiteral("2")));
        const qint64 second = f.bill().fisCounter();
        f.tap(QStringLiteral("101"));
        f.ui().queueAnswer(QStringLiteral("ok"));
        QVERIFY(f.ops().Discard());
        QCOMPARE(f.notices().last(), QStringLiteral("red: Boş Adisyon Silindi"));
        // The empty check's row is gone, so reading its FISCOUNTER gives an invalid value.
        QVERIFY(!f.checkValue(second, QStringLiteral("FISCOUNTER")).isValid());

        // Comment lines keep it, and they are still counted.
        QVERIFY(f.terminal->TapTable(QStringLiteral("3")));
        const qint64 third = f.bill().fisCounter();
        // A comment line (stock id -1) is inserted straight into the database, unprinted, at 5.00.
        f.exec(
            QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,YAZ,ACIKLAMA) "
                           "VALUES (?,-1,1,5,0,'not')"),
            {third});
        f.tap(QStringLiteral("101"));
        f.ui().queueAnswer(QStringLiteral("ok"));
        QVERIFY(f.ops().Discard());
        // The comment line survives though it was never printed, so the check stays and its 5.00
        // stays in the stored total.
        QCOMPARE(f.lineRows(third), QStringList{QStringLiteral("-1 1 5.00 not")});
        QCOMPARE(money(f.checkValue(third, QStringLiteral("TOPLAM"))), QStringLiteral("5.00"));
    }

    void manualHappyHour()
    {
        TerminalFixture f;
        tableWith(f, {});
        // Without the right the manual happy hour is refused, and the state flag stays off.
        QVERIFY(!f.ops().ManualHappyHour());
        QCOMPARE(f.asked, QStringList{QStringLiteral("HAPPY HOUR")});
        QVERIFY(!f.state.manualHappyHour);
        f.allowed << QStringLiteral("HAPPY HOUR");
        QVERIFY(f.ops().ManualHappyHour());
        QVERIFY(f.state.manualHappyHour);
        QCOMPARE(f.notices().last(),
                 QStringLiteral("maroon: Bu Adisyon için Happy Hour Uygulaması Başlatıldı....."));
        f.tap(QStringLiteral("101"));
        // A second start on the same check only tells the waiter it is already running.
        f.ops().ManualHappyHour();
        QCOMPARE(f.notices().last(),
                 QStringLiteral("blue: Happy Hour Uygulamasi Bu Adisyon İçin Devrede..."));
    }

    void manualHappyHourBelongsToItsCheck_data()
    {
        // How the check it was started on is left.
        QTest::addColumn<QString>("leaving");
        QTest::newRow("released") << "release";
        QTest::newRow("another table opened") << "table";
        QTest::newRow("closed") << "close";
        QTest::newRow("discarded") << "discard";
    }
    void manualHappyHourBelongsToItsCheck()
    {
        QFETCH(QString, leaving);
        TerminalFixture f;
        // Turns on happy hour prices for department 01. The HHOUR row below has a rate of 50 and
        // no fixed price.
        f.setConfig(QStringLiteral("Urun"), QStringLiteral("01 Nolu Departmanda Happy Hour Uygula"),
                    QStringLiteral("1"));
        // Half-price soup, by a rule whose hours are not now.
        f.exec(QStringLiteral("INSERT INTO HHOUR (STOKID,DEPART,HFIYAT,HORAN,GUNLER) VALUES "
                              "(1,'01',0,50,'')"));
        f.allowed << QStringLiteral("HAPPY HOUR") << QStringLiteral("CEKTE VAZGEC");
        tableWith(f, {});
        // Started by hand, the rule applies though its hours are not now: soup at 10.00 becomes
        // 5.00.
        QVERIFY(f.ops().ManualHappyHour());
        QVERIFY(f.tap(QStringLiteral("101")));
        QCOMPARE(f.bill().lines().last().unitPrice.toString(2), QStringLiteral("5.00"));
        QVERIFY(f.state.happyHourLabelVisible);

        // Each row leaves the check a different way, and every way must clear both the flag and
        // the label.
        if (leaving == u"release")
            f.terminal->ReleaseCheck();
        else if (leaving == u"table")
            QVERIFY(f.terminal->TapTable(QStringLiteral("2")));
        else if (leaving == u"close")
            QVERIFY(f.bill().CloseCheck());
        else {
            // Discard asks first, and ok confirms.
            f.ui().queueAnswer(QStringLiteral("ok"));
            QVERIFY(f.ops().Discard());
        }
        QVERIFY(!f.state.manualHappyHour);
        QVERIFY(!f.state.happyHourLabelVisible);

        // The next table is sold at the card price.
        QVERIFY(f.terminal->TapTable(QStringLiteral("3")));
        QVERIFY(f.tap(QStringLiteral("101")));
        // Back at the card price of 10.00, so the manual start did not outlast its check.
        QCOMPARE(f.bill().lines().last().unitPrice.toString(2), QStringLiteral("10.00"));
    }

    void returnsNeverTakeTheTotalBelowZero()
    {
        TerminalFixture f;
        f.allowed << QStringLiteral("SATIR IADE IPTAL");
        // Two taps of 102 make one line of 2 × 30.00, so the printed total is 50 + 60 = 110.
        tableWith(f, {QStringLiteral("301"), QStringLiteral("102"), QStringLiteral("102")});
        const qint64 fis = f.bill().fisCounter();
        f.printLines();
        // Two pieces of soup at 30: returned once, the second return of the
        // same line finds nothing left.
        f.ops().select(1);
        f.ui().queueAnswer(QStringLiteral("&İptal"));
        // The return takes back both pieces: 110 − 60 = 50.00.
        QVERIFY(f.ops().DeleteOrReturn());
        QCOMPARE(total(f), QStringLiteral("50.00"));
        QVERIFY(f.ops().select(1));
        // Nothing of the line is left to take back, so this return is refused.
        QVERIFY(!f.ops().DeleteOrReturn());
        QCOMPARE(f.notices().last(),
                 QStringLiteral("red: Ezogelin : Adisyonda Bu Üründen İade Edilmemiş Adet "
                                "Kalmadı."));
        // The single queued answer was used by the first return.
        QCOMPARE(f.ui().pendingAnswers(), 0);
        QCOMPARE(total(f), QStringLiteral("50.00"));
        // Each return is on record.
        QCOMPARE(f.db()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM LOG WHERE ISLEM='IADE' AND "
                                            "KAYITNO=?"),
                             {QString::number(fis)})
                     .toInt(),
                 1);
    }

    void complimentaryCountsWhatIsLeft()
    {
        TerminalFixture f;
        f.allowed << QStringLiteral("SATIR IADE IPTAL");
        tableWith(f, {QStringLiteral("301"), QStringLiteral("102"), QStringLiteral("102"),
                      QStringLiteral("102")});
        const qint64 fis = f.bill().fisCounter();
        f.printLines();
        // Three soups, one taken back: two are left, and only those two are
        // given away.
        f.exec(QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,YAZ,SIP) "
                              "VALUES (?,2,-1,30,1,1)"),
               {fis});
        // The inserted return of one piece is marked printed and sent. Reloading shows it: 140 −
        // 30 = 110.00.
        f.bill().ReloadLines();
        f.bill().RecalcTotals();
        QCOMPARE(total(f), QStringLiteral("110.00"));
        f.ops().select(1);
        f.ui().queueAnswer(QStringLiteral("yes"));
        // Gifting the 102 line returns the two pieces left and adds them again at 0.00: 110 − 60 =
        // 50.00.
        QVERIFY(f.ops().Complimentary());
        QCOMPARE(total(f), QStringLiteral("50.00"));
        // Rows from index 3 on are the two lines the gift added.
        QCOMPARE(f.lineRows(fis).mid(3),
                 (QStringList{QStringLiteral("2 -2 30.00"), QStringLiteral("2 2 0.00 IKRAM")}));
        // Nothing of it goes to the kitchen.
        QCOMPARE(f.db()
                     .scalar(QStringLiteral("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? "
                                            "AND COALESCE(SIP,0)=0"),
                             {fis})
                     .toInt(),
                 0);
        // With all of it given away or returned, nothing more can be.
        f.ops().select(1);
        // Of three pieces, one was returned and two were given away, so the line has nothing left
        // to give.
        QVERIFY(!f.ops().Complimentary());
        QCOMPARE(total(f), QStringLiteral("50.00"));
    }

    void linesGoToTheWaiterOfTheCheck()
    {
        TerminalFixture f;
        // Logs in as waiter 08 in department 01; the plain login used afterwards is waiter 07.
        QVERIFY(f.login(QStringLiteral("01"), QStringLiteral("08")));
        QVERIFY(f.terminal->TapTable(QStringLiteral("2")));
        QVERIFY(f.tap(QStringLiteral("101")));
        f.terminal->ReleaseCheck();

        // Waiter 07 serves table 2 of waiter 08: what he adds is 08's.
        QVERIFY(f.login());
        // Table 2 already holds 08's check, and 07 now works on it.
        QVERIFY(f.terminal->TapTable(QStringLiteral("2")));
        QVERIFY(f.tap(QStringLiteral("102")));
        // Released, the terminal is 07's again: a new table and his own check.
        f.terminal->ReleaseCheck();
        QVERIFY(f.terminal->TapTable(QStringLiteral("3")));
        QVERIFY(f.tap(QStringLiteral("301")));
        // Moving straight to another table does the same.
        QVERIFY(f.terminal->TapTable(QStringLiteral("2")));
        // Going from table 2 straight to table 10, the new check there belongs to 07.
        QVERIFY(f.terminal->TapTable(QStringLiteral("10")));
        QVERIFY(f.tap(QStringLiteral("101")));
        f.terminal->ReleaseCheck();
        // With no table after the release, the tap lands on 07's own check, whose MASANO is "07".
        QVERIFY(f.tap(QStringLiteral("101")));
        const auto waiters = [&](const QString& sql) {
            QStringList out;
            // Values are trimmed, so any spaces around the stored codes do not count.
            f.db().forEachRow(sql, {},
                              [&out](const QVariantList& r) { out << r[0].toString().trimmed(); });
            return out;
        };
        // Line by line: 101 and 102 on table 2 are 08's; 301 on 3, 101 on 10 and 101 on the own
        // check are 07's.
        QCOMPARE(waiters(QStringLiteral("SELECT GARSONKODU FROM ADSSATIR ORDER BY COUNTER")),
                 (QStringList{QStringLiteral("08"), QStringLiteral("08"), QStringLiteral("07"),
                              QStringLiteral("07"), QStringLiteral("07")}));
        // Four checks in the order they were made, each as table and waiter.
        QCOMPARE(waiters(QStringLiteral("SELECT MASANO||'/'||GARSONKODU FROM ADISYON "
                                        "ORDER BY FISCOUNTER")),
                 (QStringList{QStringLiteral("2/08"), QStringLiteral("3/07"),
                              QStringLiteral("10/07"), QStringLiteral("07/07")}));
    }

    void linesFoldedUnderTheSelection()
    {
        // The interim check folds equal lines; the selection stays on the
        // shorter list and the next tap adds a new line.
        TerminalFixture f;
        f.setConfig(QStringLiteral("Adisyon"), QStringLiteral("Adisyonu Yazdırıp Masaya Bırak"),
                    QStringLiteral("0"));
        tableWith(f, {QStringLiteral("101"), QStringLiteral("102")});
        const qint64 fis = f.bill().fisCounter();
        f.printLines();
        f.tap(QStringLiteral("101"));
        f.tap(QStringLiteral("102"));
        // Four lines: the two printed ones and two new ones. The last tapped, at index 3, is
        // selected.
        QCOMPARE(f.ops().selected(), 3);
        // The new 101 and 102 lines fold into their printed twins, taking 4 lines to 2. The
        // selection moves to the folded 102 line at index 1.
        QVERIFY(f.bill().MergeEqualLines());
        QCOMPARE(f.bill().lineCount(), 2);
        QCOMPARE(f.ops().selected(), 1);
        f.ui().queueAnswer(QStringLiteral("cancel")); // printed: asks first
        QVERIFY(!f.ops().Increase());
        // The folded line counts as printed, so the tap opens a new line instead of growing it.
        QVERIFY(f.tap(QStringLiteral("101")));
        QCOMPARE(f.lineRows(fis),
                 (QStringList{QStringLiteral("1 2 10.00 YAZ"), QStringLiteral("2 2 30.00 YAZ"),
                              QStringLiteral("1 1 10.00")}));
        // 2 × 10 + 2 × 30 + 1 × 10 = 90.00.
        QCOMPARE(total(f), QStringLiteral("90.00"));
    }

    void totalsThroughLineOperations()
    {
        // Check discount 5 %, service 10 % from the department's standard
        // rates; 2 × 10.00 and 1 × 30.00 at a line discount of 10 %.
        TerminalFixture f;
        f.setConfig(QStringLiteral("İndirim Oranları"),
                    QStringLiteral("01 Kodlu Departman Standart İndirim Oranı"),
                    QStringLiteral("5"));
        f.setConfig(QStringLiteral("İndirim Oranları"),
                    QStringLiteral("01 Kodlu Departman Standart Servis Oranı"),
                    QStringLiteral("10"));
        tableWith(f, {QStringLiteral("101"), QStringLiteral("101"), QStringLiteral("102")});
        const qint64 fis = f.bill().fisCounter();
        // A 10 % discount on the 102 line, which is 3.00 of its 30.00.
        f.exec(QStringLiteral("UPDATE ADSSATIR SET INDORAN=0.10 WHERE STOKID=2"));
        f.bill().ReloadLines();
        f.terminal->ChangePage(TerminalController::Page::Check);
        // STOPLAM is before discounts: 2 × 10 + 30 = 50.00. INDTOPLAM is the line discount, 3.00.
        QCOMPARE(money(f.checkValue(fis, QStringLiteral("STOPLAM"))), QStringLiteral("50.00"));
        QCOMPARE(money(f.checkValue(fis, QStringLiteral("INDTOPLAM"))), QStringLiteral("3.00"));
        // Service of 10 % is taken on 47.00, the amount after line discounts and before the check
        // discount: 4.70.
        QCOMPARE(money(f.checkValue(fis, QStringLiteral("SERVISTUTAR"))), QStringLiteral("4.70"));
        // 47.00 − 2.35 (5 % of 47.00) + 4.70 = 49.35.
        QCOMPARE(total(f), QStringLiteral("49.35"));
        // The 5 % check discount, 2.35, is kept in the bill's check map under ALTINDIRIM.
        QCOMPARE(f.bill().checkMap().value(QStringLiteral("ALTINDIRIM")).toDouble(), 2.35);

        // A comment line counts without being listed.
        f.exec(QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,INDORAN) "
                              "VALUES (?,-1,1,10,0)"),
               {fis});
        QVERIFY(f.tap(QStringLiteral("301")));
        // The comment line counts toward the subtotal but not toward lineCount: 101, 102 and 301
        // make 3.
        QCOMPARE(f.bill().lineCount(), 3);
        // 20 + 30 + 10 for the comment line + 50 = 110.00.
        QCOMPARE(money(f.checkValue(fis, QStringLiteral("STOPLAM"))), QStringLiteral("110.00"));

        // Every line at 100 %: nothing is due, whatever the rates.
        f.exec(QStringLiteral("UPDATE ADSSATIR SET INDORAN=1 WHERE FISCOUNTER=?"), {fis});
        f.bill().ReloadLines();
        // The totals are written again by this operation. With every line at 100 %, the discount
        // and service leave 0.00.
        QVERIFY(f.ops().Increase());
        QCOMPARE(total(f), QStringLiteral("0.00"));
    }
};

// Runs the tests without a GUI application, since no widget is created here.
QTEST_GUILESS_MAIN(TestLineOperations)
#include "tst_lineoperations.moc"
