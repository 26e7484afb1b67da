// kavro-test: db
// Splitting a check on the demo outlet through the split desk of the
// terminal: unit and whole moves both ways, fractional quantities, equal and
// unequal lines, what the kitchen receives afterwards, "&Böl" with and
// without payment, "&Vazgeç", repeated splits and a random walk of moves.
#include "bill/checkmodule.h"
#include "bill/checksplit.h"
#include "bill/orderdispatch.h"
#include "data/terminalstate.h"
#include "sessionfixture.h"
#include "terminal/terminalcontroller.h"

#include <QRandomGenerator>

using namespace kavro;
using namespace kavro::test;

namespace {

// The demo outlet with a terminal in its restaurant ("01"), in process.
struct SplitFixture : SessionFixture
{
    TerminalState state;
    std::unique_ptr<TerminalController> terminal;
    // An action named here is refused by the rights check set up in the constructor. Tests add and
    // clear names to test refusal.
    QStringList refused; // rights asked for and refused

    SplitFixture()
    {
        state.clock = [] { return QDateTime(QDate(2024, 5, 15), QTime(18, 0)); };
        terminal = std::make_unique<TerminalController>(sys(), state);
        // refused is looked up on every check, so a name added after construction takes effect at
        // once.
        terminal->setActionRightCheck(
            [this](const QString& action) { return !refused.contains(action); });
        if (!terminal->Start())
            qFatal("the terminal did not start");
        state.departmentCode = QStringLiteral("01");
        state.departmentName = QStringLiteral("Lobi Restoran");
        state.waiterCode = state.cashierCode = QStringLiteral("03");
        state.waiterGroup = QStringLiteral("2");
        if (!terminal->EnterDepartment())
            qFatal("no department");
    }

    ScriptedInteraction& ui() { return system.ui(); }
    TFDM& bill() { return terminal->bill(); }
    SplitDesk& desk() { return terminal->split(); }

    // Products tapped on a table (a quantity typed first where given as
    // "CODE*QTY"), each followed by an interim check: every product is a
    // line of its own, sent and printed.
    qint64 order(const QString& table, const QStringList& products)
    {
        // fis stays 0 until a product is tapped, so an empty list also returns 0.
        qint64 fis = 0;
        for (const QString& item : products) {
            // Any failing step returns 0 and stops the order. Tests check for fis != 0 before
            // using the result.
            if (!terminal->TapTable(table))
                return 0;
            const QStringList parts = item.split(QLatin1Char('*'));
            const QString code = parts.first();
            // "1001*2,5" splits into the code "1001" and the quantity "2,5", typed with its comma.
            // An item with no '*', or with more than one, is tapped without a typed quantity.
            if (parts.size() == 2 && !terminal->TypeQuantity(parts.last()))
                return 0;
            ProductMenu& menu = terminal->productMenu();
            if (!menu.findProduct(code) && !terminal->TapGroup(menu.groupHolding(code)))
                return 0;
            if (!terminal->TapProduct(code))
                return 0;
            // Read before the interim check, which hands the table back and leaves the bill
            // without this check.
            fis = bill().fisCounter();
            if (!terminal->InterimCheck())
                return 0;
        }
        // The table is opened again so the check is on the bill when the test goes on, and a
        // failed tap gives 0.
        return terminal->TapTable(table) ? fis : 0;
    }

    int count(const QString& sql, const QVariantList& params = {})
    {
        return db().scalar(sql, params).toInt();
    }

    // Each line of a check as "PRODUCT QTY[ sent][ printed][ note]", in order.
    QStringList rows(qint64 fis)
    {
        // Quantities go through Decimal's short form, so 2.5 shows as "2.5" and 1 as "1". A
        // non-zero INDORAN is added with a minus, so 0.1 shows as " -0.1".
        QStringList out;
        db().forEachRow(
            QStringLiteral("SELECT S.KODU,A.ADET,A.SIP,A.YAZ,A.ACIKLAMA,A.INDORAN FROM ADSSATIR A "
                           "JOIN STOK S ON S.STOKID=A.STOKID WHERE A.FISCOUNTER=? "
                           "ORDER BY A.COUNTER"),
            {fis}, [&out](const QVariantList& r) {
                QString row = r[0].toString() + QLatin1Char(' ') +
                              Decimal::fromDouble(r[1].toDouble()).toShortString();
                if (r[2].toInt() != 0)
                    row += QStringLiteral(" sent");
                if (r[3].toInt() != 0)
                    row += QStringLiteral(" printed");
                if (!r[4].toString().isEmpty())
                    row += QLatin1Char(' ') + r[4].toString();
                if (r[5].toDouble() != 0)
                    row +=
                        QStringLiteral(" -") + Decimal::fromDouble(r[5].toDouble()).toShortString();
                out << row;
            });
        return out;
    }

    // Per product: the quantity on the checks, and what order tickets carry.
    QMap<QString, QString> onChecks(const QList<qint64>& checks, bool tickets = false)
    {
        // Sums are keyed by STOKID and kept as Decimal, so quantities such as 0.5 + 2.5 + 3 add up
        // exactly before they are compared.
        QMap<QString, Decimal> sums;
        for (qint64 fis : checks) {
            // With tickets set, each TUR 0 PRINTJOBSATIR row of the check is summed under the
            // stock id of the line it points to. Otherwise the check's own lines are summed.
            db().forEachRow(
                tickets ? QStringLiteral("SELECT A.STOKID,L.ADET FROM PRINTJOBSATIR L JOIN "
                                         "ADSSATIR A ON A.COUNTER=L.SATIRCOUNTER WHERE "
                                         "L.FISCOUNTER=? AND L.TUR=0")
                        : QStringLiteral("SELECT STOKID,ADET FROM ADSSATIR WHERE FISCOUNTER=?"),
                {fis}, [&sums](const QVariantList& r) {
                    sums[r[0].toString()] += Decimal::fromDouble(r[1].toDouble());
                });
        }
        QMap<QString, QString> out;
        for (auto it = sums.constBegin(); it != sums.constEnd(); ++it) {
            // Products that sum to zero are left out, so a check with nothing of a product matches
            // a map without that product.
            if (!it.value().isZero())
                out.insert(it.key(), it.value().toShortString());
        }
        return out;
    }

    // Lines whose records disagree with them: a ticket row on another check
    // than its line, or a sent line whose tickets carry another quantity.
    QStringList recordFaults()
    {
        QStringList out;
        // The first entry is the count of ticket rows whose FISCOUNTER differs from that of their
        // line.
        out << QString::number(
            count(QStringLiteral("SELECT COUNT(*) FROM PRINTJOBSATIR L JOIN ADSSATIR A ON "
                                 "A.COUNTER=L.SATIRCOUNTER WHERE L.FISCOUNTER<>A.FISCOUNTER")));
        db().forEachRow(QStringLiteral("SELECT A.COUNTER,A.ADET,SUM(L.ADET) FROM ADSSATIR A JOIN "
                                       "PRINTJOBSATIR L ON L.SATIRCOUNTER=A.COUNTER AND L.TUR=0 "
                                       "GROUP BY A.COUNTER,A.ADET"),
                        {}, [&out](const QVariantList& r) {
                            // Each line whose ADET differs by more than 1e-6 from the sum of its
                            // TUR 0 ticket rows is reported. Lines with no such rows are not
                            // compared.
                            if (qAbs(r[1].toDouble() - r[2].toDouble()) > 1e-6)
                                out << QStringLiteral("line %1: %2 on tickets %3")
                                           .arg(r[0].toLongLong())
                                           .arg(r[1].toDouble())
                                           .arg(r[2].toDouble());
                        });
        // A zero count is dropped, so an empty list means no fault. A non-zero count stays first,
        // as a bare number.
        if (out.first() == u"0")
            out.removeFirst();
        return out;
    }

    // The stored totals must be those of the check's lines.
    void totalsFollowLines(qint64 fis)
    {
        // Gross is recomputed as ADET times BIRIMFIYAT and must equal STOPLAM to two decimals. An
        // empty check sums to 0 through COALESCE.
        const Decimal gross = Decimal::fromDouble(
            db().scalar(QStringLiteral("SELECT COALESCE(SUM(ADET*BIRIMFIYAT),0) FROM ADSSATIR "
                                       "WHERE FISCOUNTER=?"),
                        {fis})
                .toDouble());
        const QVariant stored =
            db().scalar(QStringLiteral("SELECT STOPLAM FROM ADISYON WHERE FISCOUNTER=?"), {fis});
        QCOMPARE(Decimal::fromDouble(stored.toDouble()).toString(2), gross.toString(2));
        // YAZCOUNT must equal the number of the check's lines whose YAZ is non-zero.
        QCOMPARE(
            count(QStringLiteral("SELECT YAZCOUNT FROM ADISYON WHERE FISCOUNTER=?"), {fis}),
            count(QStringLiteral("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? AND YAZ<>0"),
                  {fis}));
    }

    QString table(qint64 fis)
    {
        return db()
            .scalar(QStringLiteral("SELECT MASANO FROM ADISYON WHERE FISCOUNTER=?"), {fis})
            .toString();
    }
    // True only when exactly one ADISYON row has this counter.
    bool exists(qint64 fis)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE FISCOUNTER=?"), {fis}) == 1;
    }
};

} // namespace

class TestCheckSplit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void unitOfAQuantity_data()
    {
        // Each row pairs a quantity with the unit unitOf returns for it. Quantities of 1 or more
        // give 1, those below 1 give themselves, and returns are mirrored: -2 gives -1 and -0.5
        // gives -0.5.
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("unit");
        QTest::newRow("whole") << "3"
                               << "1";
        QTest::newRow("fraction above one") << "2.5"
                                            << "1";
        QTest::newRow("one") << "1"
                             << "1";
        QTest::newRow("a half") << "0.5"
                                << "0.5";
        QTest::newRow("return") << "-2"
                                << "-1";
        QTest::newRow("half a return") << "-0.5"
                                       << "-0.5";
    }
    void unitOfAQuantity()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, unit);
        // parse is dereferenced without a check, so every quantity string above must parse.
        QCOMPARE(CheckSplit::unitOf(*Decimal::parse(quantity)).toShortString(), unit);
    }

    void startNeedsAPrintedOpenCheckAndTheRight()
    {
        SplitFixture f;
        // With no table open, Start refuses and shows noCheckText.
        QVERIFY(!f.desk().Start());
        QVERIFY(f.ui().shownTexts().contains(SplitDesk::noCheckText()));

        QVERIFY(f.terminal->TapTable(QStringLiteral("101")));
        QVERIFY(
            f.terminal->TapGroup(f.terminal->productMenu().groupHolding(QStringLiteral("1001"))));
        // A check whose only line is tapped but not yet printed makes Start refuse with
        // unprintedText.
        QVERIFY(f.terminal->TapProduct(QStringLiteral("1001")));
        QVERIFY(!f.desk().Start());
        QVERIFY(f.ui().shownTexts().contains(SplitDesk::unprintedText()));

        const qint64 fis = f.order(QStringLiteral("102"), {QStringLiteral("1001")});
        QVERIFY(fis != 0);
        // With "CEK BOL" refused, Start fails. Once cleared, the desk lists the printed check's
        // one line, and the new check's counter stays 0 until a first move creates it.
        f.refused << QStringLiteral("CEK BOL");
        QVERIFY(!f.desk().Start());
        f.refused.clear();
        QVERIFY(f.desk().Start());
        QCOMPARE(f.desk().oldCheck().fisCounter, fis);
        QCOMPARE(f.desk().oldCheck().lines.size(), 1);
        QCOMPARE(f.desk().newCheck().fisCounter, 0);
    }

    void unitsAndWholeLinesBothWays()
    {
        SplitFixture f;
        const qint64 fis =
            f.order(QStringLiteral("101"), {QStringLiteral("1001*3"), QStringLiteral("1002")});
        QVERIFY(fis != 0);
        QVERIFY(f.desk().Start());

        // A unit, and a second that joins it.
        QVERIFY(f.desk().MoveRight(0));
        // The first move creates the new check, named after the table with "/1".
        const qint64 fresh = f.desk().newCheck().fisCounter;
        QVERIFY(fresh != 0);
        QCOMPARE(f.table(fresh), QStringLiteral("101/1"));
        // The second unit joins the same line on the new check, which then shows "1001 2".
        QVERIFY(f.desk().MoveRight(0));
        QCOMPARE(f.rows(fis), QStringList({"1001 1 sent printed", "1002 1 sent printed"}));
        QCOMPARE(f.rows(fresh), QStringList({"1001 2 sent printed"}));
        // The whole of the second line (itself, listed first by its age),
        // then one unit back onto its line.
        QVERIFY(f.desk().MoveRight(1, true));
        QCOMPARE(f.rows(fresh), QStringList({"1002 1 sent printed", "1001 2 sent printed"}));
        QVERIFY(f.desk().MoveBack(1));
        QCOMPARE(f.rows(fis), QStringList({"1001 2 sent printed"}));
        QCOMPARE(f.rows(fresh), QStringList({"1002 1 sent printed", "1001 1 sent printed"}));
        // Each side totals 360.00: two 1001 at 180 on the old check, and one 1001 plus one 1002 on
        // the new, which puts 1002 at 180 as well.
        QCOMPARE(f.desk().newCheck().total.toString(2), QStringLiteral("360.00"));
        QCOMPARE(f.desk().oldCheck().total.toString(2), QStringLiteral("360.00"));
        // The screen behind the dialog shows the old check as it is.
        QCOMPARE(f.bill().fisCounter(), fis);
        // The bill behind the desk shows the old check with its one remaining line.
        QCOMPARE(f.bill().lineCount(), 1);
        // Stored totals, YAZCOUNT and ticket records must agree with the lines on both checks
        // after the moves.
        f.totalsFollowLines(fis);
        f.totalsFollowLines(fresh);
        QCOMPARE(f.recordFaults(), QStringList());

        // Everything back: the emptied new check goes, and the next move
        // makes one again.
        QVERIFY(f.desk().MoveBack(1, true));
        // With both lines moved back whole, index 1 then index 0, the new check is empty. Its row
        // is deleted and the desk's new counter returns to 0.
        QVERIFY(f.desk().MoveBack(0, true));
        QVERIFY(!f.exists(fresh));
        QCOMPARE(f.desk().newCheck().fisCounter, 0);
        // The unit moved back rejoins its original line, restoring "1001 3".
        QCOMPARE(f.rows(fis), QStringList({"1001 3 sent printed", "1002 1 sent printed"}));
        QCOMPARE(f.recordFaults(), QStringList());
    }

    void fractionalQuantitiesMoveAsUnitsAndTheRest()
    {
        SplitFixture f;
        // "2,5" is typed with a comma, and each move takes the unit of what remains on the line.
        const qint64 fis = f.order(QStringLiteral("101"), {QStringLiteral("1001*2,5")});
        QVERIFY(fis != 0);
        QVERIFY(f.desk().Start());
        QStringList left;
        for (int i = 0; i < 3; ++i) {
            // 2.5 moves as 1, then 1, then the remaining 0.5. The old check goes from 1.5 to 0.5
            // to empty, and the new check holds one line of 2.5.
            QVERIFY(f.desk().MoveRight(0));
            left << f.rows(fis).join(QLatin1Char(';'));
        }
        QCOMPARE(left, QStringList({"1001 1.5 sent printed", "1001 0.5 sent printed", ""}));
        QCOMPARE(f.rows(f.desk().newCheck().fisCounter), QStringList({"1001 2.5 sent printed"}));
        QCOMPARE(f.recordFaults(), QStringList());
    }

    void onlyEqualLinesJoinAndTheKitchenGetsNothingTwice()
    {
        SplitFixture f;
        // Four lines of two 1001 each, kept apart by the interim check after every tap.
        const qint64 fis =
            f.order(QStringLiteral("101"), {QStringLiteral("1001*2"), QStringLiteral("1001*2"),
                                            QStringLiteral("1001*2"), QStringLiteral("1001*2")});
        QVERIFY(fis != 0);
        const QList<qint64> lines = [&] {
            QList<qint64> out;
            f.db().forEachRow(QStringLiteral("SELECT COUNTER FROM ADSSATIR WHERE FISCOUNTER=? "
                                             "ORDER BY COUNTER"),
                              {fis}, [&out](const QVariantList& r) { out << r[0].toLongLong(); });
            return out;
        }();
        QCOMPARE(lines.size(), 4);
        // Four lines of one product that differ: a note, a discount, and one
        // the kitchen never got.
        f.exec(QStringLiteral("UPDATE ADSSATIR SET ACIKLAMA='Acısız' WHERE COUNTER=?"), {lines[1]});
        f.exec(QStringLiteral("UPDATE ADSSATIR SET INDORAN=0.1,INDID='7#' WHERE COUNTER=?"),
               {lines[2]});
        f.exec(QStringLiteral("UPDATE ADSSATIR SET SIP=0 WHERE COUNTER=?"), {lines[3]});
        f.exec(QStringLiteral("DELETE FROM PRINTJOBSATIR WHERE SATIRCOUNTER=? AND TUR=0"),
               {lines[3]});
        // One unit from each of the four lines goes right. None of them is equal to another, so
        // the new check holds four separate lines.
        QVERIFY(f.desk().Start());
        for (int line = 0; line < 4; ++line)
            QVERIFY(f.desk().MoveRight(line));
        const qint64 fresh = f.desk().newCheck().fisCounter;
        QCOMPARE(f.rows(fresh), QStringList({"1001 1 sent printed", "1001 1 sent printed Acısız",
                                             "1001 1 sent printed -0.1", "1001 1 printed"}));
        // Four units at 180 make 720, and the 0.1 discount on one unit takes 18, leaving 702.00.
        QCOMPARE(f.desk().newCheck().total.toString(2), QStringLiteral("702.00"));
        // Each moved unit keeps its discount rules and waiter.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? AND "
                                        "INDID='7#' AND GARSONKODU='03'"),
                         {fresh}),
                 1);

        // "&Böl" without payment: the new check's interim check; then the
        // old check is sent again. Only the unsent units reach a ticket.
        const QMap<QString, QString> before = f.onChecks({fis, fresh}, true);
        // The first answer accepts the printer prompt and the second declines payment. The old
        // check is then opened and sent again.
        f.ui().queueAnswer(QStringLiteral("ok"));     // the printer
        f.ui().queueAnswer(QStringLiteral("cancel")); // no payment
        QVERIFY(f.desk().Split());
        QVERIFY(f.bill().OpenCheck(QString(), fis));
        QVERIFY(f.terminal->SendOrders());
        QMap<QString, QString> after = f.onChecks({fis, fresh}, true);
        // After the dispatch, the tickets carry exactly what the checks hold.
        QCOMPARE(after, f.onChecks({fis, fresh}));
        // Only one product is on the checks, so the first key is that product.
        const QString product = after.firstKey();
        QCOMPARE(*Decimal::parse(after[product]) - *Decimal::parse(before[product]),
                 Decimal::fromInt(2)); // the two units no ticket had carried
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ADSSATIR WHERE SIP=0")), 0);
        QCOMPARE(f.recordFaults(), QStringList());
    }

    void splitWithPaymentThenTheEmptiedOldCheck()
    {
        SplitFixture f;
        const qint64 fis =
            f.order(QStringLiteral("101"), {QStringLiteral("1001"), QStringLiteral("1002")});
        QVERIFY(fis != 0);
        // Checks are already open on "101/1" and "101/3" (made by a transfer,
        // say): the splits take the numbers left free.
        f.exec(QStringLiteral("INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TARIH,TOPLAM) "
                              "VALUES (990001,'01','101/1','2024-05-15',0),"
                              "(990002,'01','101/3','2024-05-15',0)"));
        // "101/1" and "101/3" are taken, so the first split gets "101/2" and the second "101/4",
        // as checked below.
        QVERIFY(f.desk().Start());
        QVERIFY(f.desk().MoveRight(0));
        const qint64 first = f.desk().newCheck().fisCounter;
        // "ok" answers the printer prompt and "yes" takes payment, so Split waits with the payment
        // open on the new check.
        f.ui().queueAnswer(QStringLiteral("ok"));
        f.ui().queueAnswer(QStringLiteral("yes"));
        QVERIFY(f.desk().Split());
        // A script works the payment itself; the split waits for it.
        QVERIFY(f.desk().awaitingPayment());
        QVERIFY(f.terminal->payment().isOpen());
        QCOMPARE(f.bill().fisCounter(), first);
        // Moves are refused while the payment is awaited.
        QVERIFY(!f.desk().MoveRight(0));
        // Dismissing the payment and resuming returns the bill to the old check, and the split
        // number is now 2.
        f.terminal->payment().Dismiss();
        QVERIFY(f.desk().Resume());
        QCOMPARE(f.desk().splitNumber(), 2);
        QCOMPARE(f.bill().fisCounter(), fis);
        // The new check prints all of its lines on its own check; the
        // kitchen has them already.
        QCOMPARE(f.rows(first), QStringList({"1001 1 sent"}));

        // The last line goes right, which empties the old check.
        QVERIFY(f.desk().MoveRight(0));
        const qint64 second = f.desk().newCheck().fisCounter;
        QCOMPARE(f.table(first), QStringLiteral("101/2"));
        QCOMPARE(f.table(second), QStringLiteral("101/4"));
        f.ui().clearEvents();
        f.ui().queueAnswer(QStringLiteral("ok"));
        f.ui().queueAnswer(QStringLiteral("cancel"));
        QVERIFY(f.desk().Split());
        // The old check is empty: it is paid, and the desk closes.
        QVERIFY(f.ui().shownTexts().contains(
            QStringLiteral("Adisyon 2 Adede Bölündü, Eski Çeki Takınız")));
        // Even with payment declined, the emptied old check is left on the bill with the payment
        // open, and the desk closes after the notice checked above.
        QVERIFY(!f.desk().isOpen());
        QVERIFY(f.terminal->payment().isOpen());
        QCOMPARE(f.bill().fisCounter(), fis);
        QCOMPARE(f.bill().lineCount(), 0);
    }

    void cancelPutsEverythingBack()
    {
        SplitFixture f;
        const qint64 fis =
            f.order(QStringLiteral("101"), {QStringLiteral("1001*2"), QStringLiteral("1002")});
        QVERIFY(fis != 0);
        QStringList before = f.rows(fis);
        QVERIFY(f.desk().Start());
        QVERIFY(f.desk().MoveRight(0));
        QVERIFY(f.desk().MoveRight(1, true));
        const qint64 fresh = f.desk().newCheck().fisCounter;
        // Another terminal adds a line meanwhile: leaving the split does not
        // make it look printed.
        const qint64 stokId =
            f.db().scalar(QStringLiteral("SELECT STOKID FROM STOK WHERE KODU='1001'")).toLongLong();
        // A 1001 line at 180 with YAZ and SIP at 0, written straight to the database, stands for
        // another terminal's line. It is expected back as "1001 1", unsent and unprinted.
        f.exec(QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,YAZ,SIP) "
                              "VALUES (?,?,1,180,0,0)"),
               {fis, stokId});
        before << QStringLiteral("1001 1");

        // Cancel asks first. "cancel" keeps the desk open, while "ok" moves everything back,
        // deletes the new check, closes the desk and leaves no check on the bill.
        f.ui().queueAnswer(QStringLiteral("cancel"));
        QVERIFY(!f.desk().Cancel());
        QVERIFY(f.desk().isOpen());
        f.ui().queueAnswer(QStringLiteral("ok"));
        QVERIFY(f.desk().Cancel());
        QVERIFY(!f.desk().isOpen());
        QVERIFY(!f.exists(fresh));
        QCOMPARE(f.rows(fis), before);
        QVERIFY(!f.bill().hasCheck());
        f.totalsFollowLines(fis);
        QCOMPARE(f.recordFaults(), QStringList());
    }

    void aCheckClosedElsewhereRefusesTheMove()
    {
        SplitFixture f;
        const qint64 fis = f.order(QStringLiteral("101"), {QStringLiteral("1001*2")});
        QVERIFY(fis != 0);
        QVERIFY(f.desk().Start());
        QVERIFY(f.desk().MoveRight(0));
        const qint64 fresh = f.desk().newCheck().fisCounter;
        const QStringList before = f.rows(fresh);
        // A Z table number closes the old check behind the desk. Moving back is then refused with
        // closedText, both checks keep their lines, and the desk closes.
        f.exec(QStringLiteral("UPDATE ADISYON SET MASANO='Z101' WHERE FISCOUNTER=?"), {fis});
        QVERIFY(!f.desk().MoveBack(0));
        QVERIFY(f.ui().shownTexts().contains(CheckSplit::closedText()));
        QCOMPARE(f.rows(fresh), before);
        QCOMPARE(f.rows(fis), QStringList({"1001 1 sent printed"}));
        QVERIFY(!f.desk().isOpen());
    }

    // Random moves on random checks: after every move each product's
    // quantity over both checks and the net total are what they were, and
    // the tickets' record agrees with the lines; a dispatch afterwards sends
    // exactly the units no ticket carried.
    void randomMovesConserveEverything()
    {
        SplitFixture f;
        // A fixed seed makes every run draw the same orders and moves.
        QRandomGenerator random(20241215);
        const QStringList products = {QStringLiteral("1001"), QStringLiteral("1002"),
                                      QStringLiteral("1101"), QStringLiteral("1201")};
        const QStringList quantities = {QStringLiteral("1"), QStringLiteral("2"),
                                        QStringLiteral("0,5"), QStringLiteral("2,5"),
                                        QStringLiteral("3")};
        int moves = 0;
        for (int round = 0; round < 4; ++round) {
            QStringList order;
            // Each round orders three to six lines on its own table, from 101 to 104, with random
            // products and quantities.
            const int lineCount = 3 + int(random.bounded(4));
            for (int i = 0; i < lineCount; ++i)
                order << products[random.bounded(int(products.size()))] + QLatin1Char('*') +
                             quantities[random.bounded(int(quantities.size()))];
            const QString table = QString::number(101 + round);
            const qint64 fis = f.order(table, order);
            QVERIFY(fis != 0);
            // Some lines differ from their like, some the kitchen never got.
            QList<qint64> counters;
            f.db().forEachRow(
                QStringLiteral("SELECT COUNTER FROM ADSSATIR WHERE FISCOUNTER=?"), {fis},
                [&counters](const QVariantList& r) { counters << r[0].toLongLong(); });
            for (qint64 counter : std::as_const(counters)) {
                // On average one line in four gets a note and one in four is made unsent with all
                // its ticket rows deleted. The rest stay as ordered.
                const quint32 change = random.bounded(4);
                if (change == 0)
                    f.exec(QStringLiteral("UPDATE ADSSATIR SET ACIKLAMA='Not' WHERE COUNTER=?"),
                           {counter});
                if (change == 1) {
                    f.exec(QStringLiteral("UPDATE ADSSATIR SET SIP=0 WHERE COUNTER=?"), {counter});
                    f.exec(QStringLiteral("DELETE FROM PRINTJOBSATIR WHERE SATIRCOUNTER=?"),
                           {counter});
                }
            }
            // The per-product quantities and the net total before any move are what every step
            // must keep.
            const QMap<QString, QString> products0 = f.onChecks({fis});
            QVERIFY(f.desk().Start());
            const Decimal net0 = f.desk().oldCheck().total;
            qint64 fresh = 0;
            for (int step = 0; step < 80; ++step) {
                // The move goes right when the new check is empty and left when the old one is;
                // otherwise a coin decides. When both are empty, the round ends early.
                const bool right = f.desk().newCheck().lines.isEmpty() ||
                                   (!f.desk().oldCheck().lines.isEmpty() && random.bounded(2) == 0);
                const auto& lines = right ? f.desk().oldCheck().lines : f.desk().newCheck().lines;
                if (lines.isEmpty())
                    break;
                const int index = int(random.bounded(int(lines.size())));
                // One move in four, on average, takes the whole line instead of a unit.
                const bool whole = random.bounded(4) == 0;
                QVERIFY(right ? f.desk().MoveRight(index, whole) : f.desk().MoveBack(index, whole));
                ++moves;
                // fresh keeps the last non-zero counter. A new check deleted when it empties then
                // sums to nothing until the next move makes another one.
                if (f.desk().newCheck().fisCounter != 0)
                    fresh = f.desk().newCheck().fisCounter;
                QCOMPARE(f.onChecks({fis, fresh}), products0);
                // The old and new totals must add up to the starting net total after every move.
                QCOMPARE(f.desk().oldCheck().total + f.desk().newCheck().total, net0);
            }
            QCOMPARE(f.recordFaults(), QStringList());
            // A non-empty new check is split off without payment. Cancel is then called in either
            // case, and its result is not checked.
            if (!f.desk().newCheck().lines.isEmpty()) {
                f.ui().queueAnswer(QStringLiteral("ok"));
                f.ui().queueAnswer(QStringLiteral("cancel"));
                QVERIFY(f.desk().Split());
            }
            f.desk().Cancel();
            // Each check that still opens is sent, which must put every unsent unit on a ticket.
            for (qint64 check : {fis, fresh}) {
                if (check != 0 && f.bill().OpenCheck(QString(), check))
                    QVERIFY(f.terminal->SendOrders());
            }
            // Every unit on the checks is on exactly one ticket now.
            QCOMPARE(f.onChecks({fis, fresh}, true), products0);
            QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ADSSATIR WHERE SIP=0")), 0);
            QCOMPARE(f.recordFaults(), QStringList());
        }
        // Four rounds of at most 80 steps allow 320 moves, so requiring 200 catches a walk that
        // keeps ending early.
        QVERIFY(moves >= 200);
    }
};

QTEST_MAIN(TestCheckSplit)
#include "tst_checksplit.moc"
