// kavro-test: db
// Payment against other terminals and against the process dying: two
// terminal processes post the same check at the same moment, and a terminal
// is killed right before each statement that a payment or a reversal writes.
// Afterwards a check is either closed with all its postings or untouched,
// and a retry completes it; nothing is ever posted twice.
#include "workerfixture.h"

using namespace kavro;
using namespace kavro::test;

namespace {

// Drives terminal worker processes against one shared database to check that paying and reversing
// a check are all-or-nothing and never doubled. PaymentWorkers opens a fresh check on table kTable
// through a terminal of its own, then reads the database back. state() judges a check from its
// ADISYON row and its FOLYOISL postings, and reversal() judges a reversal from ADSIPTAL and the
// copy check it names. The tests compare these verdict strings, so a verdict that carries a row
// count also pins how many postings were written. killedAtEveryWrite moves the kill point one
// write later per round until a payment, and then a reversal, completes without being killed.
const QString kTable = QStringLiteral("101");

// Adds to WorkerFixture the two stays a payment is checked against: roomStay, whose folio must
// carry the open amount, and cashStay, whose folio must receive nothing.
struct PaymentWorkers : WorkerFixture
{
    qint64 roomStay = 0;
    qint64 cashStay = 0;

    PaymentWorkers()
    {
        // KNO of a stay is the value FOLYOISL.FOLYONO holds for postings to that stay's folio;
        // both are read once, when the fixture is built.
        roomStay =
            db().scalar(QStringLiteral("SELECT KNO FROM CIN WHERE ODANO='101'")).toLongLong();
        cashStay =
            db().scalar(QStringLiteral("SELECT KNO FROM CIN WHERE ODANO='T9999'")).toLongLong();
    }

    // A new check on the table with a few products, left open.
    qint64 openCheck()
    {
        // KASA9 is kept apart from KASA1 and KASA2, the terminals the tests race and kill.
        const auto w = worker(QStringLiteral("KASA9"));
        // Any failed step returns 0, which the loops reject with QVERIFY(check != 0).
        if (!w->start() || !w->run(QStringLiteral("table ") + kTable) ||
            !w->run(QStringLiteral("tap 1001 2")) || !w->run(QStringLiteral("tap 2001")))
            return 0;
        w->quit();
        // A paid check's MASANO gains a Z prefix, so department 01 and the bare table number match
        // only the check still open on the table.
        return db()
            .scalar(QStringLiteral("SELECT FISCOUNTER FROM ADISYON WHERE DEPKODU='01' AND "
                                   "MASANO=?"),
                    {kTable})
            .toLongLong();
    }

    // "paid", "untouched", or what is wrong with the check.
    QString state(qint64 check)
    {
        const SqlResult c = db().query(
            QStringLiteral("SELECT MASANO,FISNO,TOPLAM,OACIK,ONAKIT,OKK FROM ADISYON WHERE "
                           "FISCOUNTER=?"),
            {check});
        if (c.isEmpty())
            return QStringLiteral("adisyon yok");
        const int rows =
            count(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE ADISYON=?"), {check});
        // A MASANO without the Z prefix means the check is open; it counts as untouched only with
        // no FISNO and no postings, so a half-done payment that numbered it or posted lines is
        // caught here.
        if (!c.value(0, 0).toString().startsWith(QLatin1Char('Z'))) {
            if (!c.value(0, 1).isNull() || rows != 0)
                return QStringLiteral("açık ama işlenmiş (%1 satır)").arg(rows);
            return QStringLiteral("untouched");
        }
        // A closed check is paid only when it is numbered, the room folio holds exactly OACIK, the
        // cash folio holds nothing, and TOPLAM splits into OACIK + ONAKIT + OKK; e.g. TOPLAM 100
        // with ONAKIT 10 and OKK 20 needs OACIK 70 and 70 posted to the room.
        const Decimal total = Decimal::fromDouble(c.value(0, 2).toDouble());
        const Decimal open = Decimal::fromDouble(c.value(0, 3).toDouble());
        const Decimal room = sum(QStringLiteral("FOLYONO=? AND ADISYON=?"), {roomStay, check});
        const Decimal cash = sum(QStringLiteral("FOLYONO=? AND ADISYON=?"), {cashStay, check});
        if (c.value(0, 1).isNull() || room != open || !cash.isZero() ||
            total != open + Decimal::fromDouble(c.value(0, 4).toDouble()) +
                         Decimal::fromDouble(c.value(0, 5).toDouble()))
            return QStringLiteral("kapalı ama eksik: oda %1, kasa %2, %3 satır")
                .arg(room.toString(2), cash.toString(2))
                .arg(rows);
        // The posting count is part of the verdict, so matching the reference payment's verdict
        // also demands the same number of FOLYOISL rows.
        return QStringLiteral("paid/%1").arg(rows);
    }

    // Totals BORC over the FOLYOISL rows the condition selects, converted through double into
    // Decimal.
    Decimal sum(const QString& where, const QVariantList& params)
    {
        return Decimal::fromDouble(
            db().scalar(QStringLiteral("SELECT SUM(BORC) FROM FOLYOISL WHERE ") + where, params)
                .toDouble());
    }

    // "reversed", "untouched", or what is wrong.
    QString reversal(qint64 check)
    {
        const SqlResult r = db().query(
            QStringLiteral("SELECT YENIFISCOUNTER FROM ADSIPTAL WHERE FISCOUNTER=?"), {check});
        // Counts closed checks numbered after this one, with a negative total, that no ADSIPTAL
        // row names; it runs before the untouched case, so a kill that left a negative copy
        // without its registration is never read as untouched.
        const int copies = count(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE FISCOUNTER>? "
                                                "AND MASANO LIKE 'Z%' AND TOPLAM<0 AND FISCOUNTER "
                                                "NOT IN (SELECT YENIFISCOUNTER FROM ADSIPTAL)"),
                                 {check});
        if (copies != 0)
            return QStringLiteral("kayıtsız kopya");
        if (r.isEmpty())
            return QStringLiteral("untouched");
        // YENIFISCOUNTER is the copy check; a complete reversal gives it as many postings as the
        // original, and the two sum to zero.
        const qint64 copy = r.value(0, 0).toLongLong();
        const int original =
            count(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE ADISYON=?"), {check});
        const int taken =
            count(QStringLiteral("SELECT COUNT(*) FROM FOLYOISL WHERE ADISYON=?"), {copy});
        const Decimal net = sum(QStringLiteral("ADISYON IN (?,?)"), {check, copy});
        if (taken != original || !net.isZero())
            return QStringLiteral("eksik iptal: %1/%2 satır, kalan %3")
                .arg(taken)
                .arg(original)
                .arg(net.toString(2));
        return QStringLiteral("reversed");
    }

    // Runs the operations in order on a fresh KASA9 terminal; the && stops running them after the
    // first one fails, and a started terminal is quit either way.
    bool runOnce(const QStringList& operations)
    {
        const auto w = worker(QStringLiteral("KASA9"));
        if (!w->start())
            return false;
        bool all = true;
        for (const QString& op : operations)
            all = all && w->run(op);
        w->quit();
        return all;
    }
};

// The one payment line every test sends, so each paid check can be compared with the reference
// verdict.
const QString kPay = QStringLiteral("pay 101 5 7");

} // namespace

class TestPaymentRace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // post() sends without waiting, so both payments are in flight before either answer() is read;
    // exactly one terminal must succeed and the other must see the closed-check text.
    void twoTerminalsPostOneCheck()
    {
        PaymentWorkers f;
        const qint64 check = f.openCheck();
        QVERIFY(check != 0);
        const auto a = f.worker(QStringLiteral("KASA1"));
        const auto b = f.worker(QStringLiteral("KASA2"));
        QVERIFY(a->start());
        QVERIFY(b->start());
        QVERIFY(a->run(QStringLiteral("table ") + kTable));
        QVERIFY(b->run(QStringLiteral("table ") + kTable));
        a->post(kPay);
        b->post(kPay);
        const bool aPaid = a->answer();
        const bool bPaid = b->answer();
        QVERIFY(aPaid != bPaid);
        const QStringList lost = (aPaid ? b : a)->shown();
        QVERIFY2(lost.join(QLatin1Char('|')).contains(QStringLiteral("Kapanmış Çekte")),
                 qPrintable(lost.join(QLatin1Char('|'))));
        QVERIFY(f.state(check).startsWith(QLatin1String("paid/")));
        // A FISNO on a check marks it as paid (state treats an open check with one as touched), so
        // a single numbered row means no second payment.
        QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE FISNO IS NOT NULL")),
                 1);
    }

    // Payment rounds come first: round n sets the kill before the n-th write, then the check must
    // be paid like the reference or untouched, and a retry must bring it to the reference verdict.
    void killedAtEveryWrite()
    {
        PaymentWorkers f;
        // A payment run to its end: its rows are what every other one must
        // have in the end.
        const qint64 first = f.openCheck();
        QVERIFY(f.runOnce({QStringLiteral("table ") + kTable, kPay}));
        const QString paid = f.state(first);
        QVERIFY2(paid.startsWith(QLatin1String("paid/")), qPrintable(paid));
        QList<qint64> posted = {first};

        for (int n = 1;; ++n) {
            const qint64 check = f.openCheck();
            QVERIFY(check != 0);
            const auto w = f.worker(QStringLiteral("KASA1"));
            QVERIFY(w->start());
            QVERIFY(w->run(QStringLiteral("table ") + kTable));
            // killat sets which write the terminal dies before during the next command.
            QVERIFY(w->run(QStringLiteral("killat %1").arg(n)));
            w->post(kPay);
            // Waits up to 60 seconds; finished is true only when the payment completed without
            // reaching the kill, so the payment writes n - 1 statements.
            const bool finished = w->answer(60000);
            const QString after = f.state(check);
            QVERIFY2(after == paid || after == QLatin1String("untouched"),
                     qPrintable(QStringLiteral("yazım %1: %2").arg(n).arg(after)));
            // An untouched check is paid again on a fresh terminal; either way it must end with
            // the reference verdict, posting count included.
            if (after == QLatin1String("untouched"))
                QVERIFY(f.runOnce({QStringLiteral("table ") + kTable, kPay}));
            QCOMPARE(f.state(check), paid);
            // Every paid check is kept for the reversal rounds below.
            posted << check;
            if (finished) {
                qInfo("a payment writes %d statements; a kill before each was survived", n - 1);
                break;
            }
            QVERIFY2(n < 200, "the payment never finished");
        }

        // Reversal rounds reverse one paid check each, newest first, with the kill one write later
        // per round.
        for (int n = 1;; ++n) {
            // Makes and pays a new check when the rounds outnumber the checks paid above.
            if (posted.isEmpty()) {
                const qint64 check = f.openCheck();
                QVERIFY(f.runOnce({QStringLiteral("table ") + kTable, kPay}));
                posted << check;
            }
            const qint64 check = posted.takeLast();
            const QString reverse = QStringLiteral("reverse %1").arg(check);
            const auto w = f.worker(QStringLiteral("KASA1"));
            QVERIFY(w->start());
            QVERIFY(w->run(QStringLiteral("killat %1").arg(n)));
            w->post(reverse);
            const bool finished = w->answer(60000);
            // The reversal must read as complete or untouched; a partial copy, or a copy without
            // its ADSIPTAL row, fails here.
            const QString after = f.reversal(check);
            QVERIFY2(after == QLatin1String("reversed") || after == QLatin1String("untouched"),
                     qPrintable(QStringLiteral("iptal yazımı %1: %2").arg(n).arg(after)));
            // An untouched reversal is run again without a kill and must then complete.
            if (after == QLatin1String("untouched"))
                QVERIFY(f.runOnce({reverse}));
            QCOMPARE(f.reversal(check), QStringLiteral("reversed"));
            if (finished) {
                qInfo("a reversal writes %d statements; a kill before each was survived", n - 1);
                break;
            }
            QVERIFY2(n < 200, "the reversal never finished");
        }
    }
};

QTEST_GUILESS_MAIN(TestPaymentRace)
#include "tst_paymentrace.moc"
