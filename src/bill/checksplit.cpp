/*
 * Moves check lines between open checks in one transaction. It locks both checks, reads the line,
 * creates a target check with the next extra table number when none is given, and moves either the
 * whole line or one unit. It can drop a source check that is left empty, then recalculates the
 * stored totals. A moved line is reattached, merged into an equal line on the target, or split off
 * as a copy. The print-job records in PRINTJOBSATIR follow the moved quantity. undo moves every
 * line of a split-off check back and deletes that check.
 */
#include "bill/checksplit.h"

#include "bill/checkrow.h"
#include "bill/extrachecknumber.h"
#include "bill/rowshape.h"
#include "bill/storedchecktotals.h"
#include "data/counters.h"
#include "data/dberror.h"
#include "data/norvanedb.h"
#include "data/sqlresult.h"
#include "data/transaction.h"
#include "data/userrefusal.h"

#include <QList>
#include <QStringList>

#include <algorithm>

namespace kavro {

namespace {

// The line columns that readLine, equalLine and undo select and hand to CheckLine::fromRow.
const QString kLineColumns =
    QStringLiteral("COUNTER,FISCOUNTER,STOKID,ACIKLAMA,ADET,BIRIMFIYAT,TUTAR,YAZ,SIP,GARSONKODU,"
                   "BARKOD,H,INDORAN,INDID,GGRUP,HHOUR");

// Every column of a line, so that a unit moved onto a line of its own
// differs from the line it came from in nothing but its quantity.
bool equalButQuantity(const CheckLine& a, const CheckLine& b)
{
    return a.stokId == b.stokId && a.unitPrice == b.unitPrice && a.discountRate == b.discountRate &&
           a.discountIds == b.discountIds && a.note == b.note && a.waiterCode == b.waiterCode &&
           a.marker == b.marker && a.revenueGroup == b.revenueGroup && a.happyHour == b.happyHour &&
           a.barcode == b.barcode && a.sent == b.sent && a.printed == b.printed;
}

// How much of `part` a line's stored amount (TUTAR, written only by merges
// and reversals) takes with it.
Decimal amountShare(const CheckLine& line, Decimal part)
{
    // A zero stored amount, or a move of the whole quantity, takes all of it. Otherwise the share
    // is proportional: TUTAR 30 on quantity 3 gives 10 for a part of 1.
    if (line.storedAmount.isZero() || part == line.quantity || line.quantity.isZero())
        return line.storedAmount;
    return line.storedAmount * part / line.quantity;
}

} // namespace

// Quantities up to one in size move whole; larger ones move one unit with their sign. So 3 gives
// 1, −2 gives −1 and 0.5 gives 0.5.
Decimal CheckSplit::unitOf(Decimal quantity)
{
    const Decimal one = Decimal::fromInt(1);
    if (quantity.abs() <= one)
        return quantity;
    return quantity.isNegative() ? -one : one;
}

CheckSplit::Moved CheckSplit::move(qint64 from, qint64 counter, qint64 to, bool whole,
                                   const NewCheck& newCheck, bool dropEmptied)
{
    Moved moved;
    // Every step below commits together at the end; a refusal thrown before that point means no
    // commit.
    Transaction tx(m_db);
    // Both rows are written in the order of their numbers: two terminals
    // moving between the same two checks take turns instead of deadlocking.
    if (to != 0 && to < from)
        holdOpen(to);
    holdOpen(from);
    if (to != 0 && to > from)
        holdOpen(to);
    // readLine skips lines whose STOKID is −1, so such a line is refused as gone.
    const std::optional<CheckLine> line = readLine(from, counter);
    if (!line)
        throw UserRefusal(lineGoneText());
    // A target of 0 means a new check, created on the source's department and table.
    if (to == 0)
        to = createCheck(from, newCheck, &moved.targetTable);
    moved.target = to;
    moveLine(*line, whole ? line->quantity : unitOf(line->quantity), to);
    // A source dropped as empty has no row left, so only a surviving source is recalculated.
    moved.sourceGone = dropEmptied && dropIfEmpty(from);
    if (!moved.sourceGone)
        StoredCheckTotals::recalc(m_db, from, m_decimals);
    StoredCheckTotals::recalc(m_db, to, m_decimals);
    tx.commit();
    return moved;
}

void CheckSplit::undo(qint64 newCheck, qint64 splitCheck)
{
    Transaction tx(m_db);
    // The same lowest-number-first order as move, for the same reason.
    holdOpen(std::min(newCheck, splitCheck));
    holdOpen(std::max(newCheck, splitCheck));
    const SqlResult rows =
        m_db.query(QStringLiteral("SELECT %1 FROM ADSSATIR WHERE FISCOUNTER=? ORDER BY COUNTER")
                       .arg(kLineColumns),
                   {newCheck});
    for (int i = 0; i < rows.size(); ++i) {
        const CheckLine line = CheckLine::fromRow(rows, i);
        moveLine(line, line.quantity, splitCheck);
    }
    // The split-off check must be empty after its lines went back. If it is not deleted, the throw
    // stops the commit.
    if (!dropIfEmpty(newCheck))
        throw DbError(lineGoneText());
    StoredCheckTotals::recalc(m_db, splitCheck, m_decimals);
    tx.commit();
}

void CheckSplit::holdOpen(qint64 fisCounter)
{
    // Written, not only read: a close or a line change at another terminal
    // waits until the move is done, and finds it done.
    const int open = m_db.execute(QStringLiteral("UPDATE ADISYON SET DIRTY=COALESCE(DIRTY,0) "
                                                 "WHERE FISCOUNTER=? AND %1")
                                      .arg(CheckRow::openCondition()),
                                  {fisCounter});
    if (open != 1)
        throw UserRefusal(closedText());
}

qint64 CheckSplit::createCheck(qint64 from, const NewCheck& values, QString* tableNo)
{
    const SqlResult source =
        m_db.query(QStringLiteral("SELECT DEPKODU,MASANO,GARSONKODU,YETKILIKODU,TUR,INDORAN,"
                                  "SERVISORAN,MODANO FROM ADISYON WHERE FISCOUNTER=?"),
                   {from});
    if (source.isEmpty())
        throw UserRefusal(closedText());
    auto text = [&source](int column) { return source.value(0, column).toString(); };
    const QString department = text(0);
    const qint64 number = Counters::NextNumber(m_db, QStringLiteral("ADISYON"));
    // Only the first twelve values are bound; the rest are constants of the statement.
    static const QString insert = QStringLiteral(
        "INSERT INTO ADISYON (FISCOUNTER,DEPKODU,MASANO,TARIH,ASAATI,GARSONKODU,YETKILIKODU,"
        "KASIYER,TUR,INDORAN,SERVISORAN,MODANO,FKISINO,KISI,DIRTY,FISLI,INDTOPLAM,SERVISTUTAR,"
        "STOPLAM,TOPLAM,YAZCOUNT) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,'1',1,0,1,0,0,0,0,0)");
    // A split number below 1 starts the search at 1.
    int first = std::max(values.splitNumber, 1);
    // Another terminal may take the number between the look and the insert
    // (the open-check index refuses the second): the next free one is taken.
    for (int attempt = 0;; ++attempt) {
        const QString table = ExtraCheckNumber::next(m_db, department, text(1), first);
        Transaction step(m_db);
        try {
            m_db.execute(
                insert,
                {number, department, table, values.programDate, values.now, text(2), text(3),
                 RowShape::checks().fitted(QStringLiteral("KASIYER"), values.cashier), text(4),
                 source.value(0, 5).toDouble(), source.value(0, 6).toDouble(), text(7)});
            step.commit();
            *tableNo = table;
            return number;
        } catch (const DbError& e) {
            step.rollback();
            if (!e.isUniqueViolation() || attempt >= 20)
                throw;
            // The search restarts after the number just refused, taken from behind the last '/':
            // "12/3" makes the next search start at 4. The loop throws on attempt 20, after 21
            // inserts.
            first = table.mid(table.lastIndexOf(QLatin1Char('/')) + 1).toInt() + 1;
        }
    }
}

std::optional<CheckLine> CheckSplit::readLine(qint64 fisCounter, qint64 counter)
{
    const SqlResult rows = m_db.query(QStringLiteral("SELECT %1 FROM ADSSATIR WHERE COUNTER=? AND "
                                                     "FISCOUNTER=? AND COALESCE(STOKID,0)<>-1")
                                          .arg(kLineColumns),
                                      {counter, fisCounter});
    if (rows.isEmpty())
        return std::nullopt;
    return CheckLine::fromRow(rows, 0);
}

// Returns the first line, in COUNTER order, that matches in every column but quantity, or nothing.
std::optional<CheckLine> CheckSplit::equalLine(qint64 fisCounter, const CheckLine& line)
{
    const SqlResult rows =
        m_db.query(QStringLiteral("SELECT %1 FROM ADSSATIR WHERE FISCOUNTER=? AND STOKID=? "
                                  "ORDER BY COUNTER")
                       .arg(kLineColumns),
                   {fisCounter, line.stokId});
    for (int i = 0; i < rows.size(); ++i) {
        const CheckLine candidate = CheckLine::fromRow(rows, i);
        if (equalButQuantity(candidate, line))
            return candidate;
    }
    return std::nullopt;
}

void CheckSplit::moveLine(const CheckLine& line, Decimal quantity, qint64 to)
{
    // A move leaving nothing behind is a whole move.
    const Decimal rest = line.quantity - quantity;
    const bool whole = rest.isZero(); // quantities are exact to a millionth
    const Decimal amount = amountShare(line, quantity);
    const std::optional<CheckLine> target = equalLine(to, line);
    if (target && whole && line.counter < target->counter) {
        // The older of the two lines stays, so that a line moved away and
        // back is in its place again.
        m_db.execute(
            QStringLiteral("UPDATE ADSSATIR SET FISCOUNTER=?,ADET=?,TUTAR=? WHERE COUNTER=?"),
            {to, (target->quantity + quantity).toDouble(),
             (target->storedAmount + amount).toDouble(), line.counter});
        m_db.execute(QStringLiteral("UPDATE PRINTJOBSATIR SET FISCOUNTER=? WHERE SATIRCOUNTER=?"),
                     {to, line.counter});
        moveRecords(target->counter, to, line.counter, to, target->quantity, true);
        m_db.execute(QStringLiteral("DELETE FROM ADSSATIR WHERE COUNTER=?"), {target->counter});
        return;
    }
    // Otherwise an equal target line absorbs the quantity. A whole source line is then deleted
    // after its records move.
    if (target) {
        m_db.execute(QStringLiteral("UPDATE ADSSATIR SET ADET=?,TUTAR=? WHERE COUNTER=?"),
                     {(target->quantity + quantity).toDouble(),
                      (target->storedAmount + amount).toDouble(), target->counter});
        moveRecords(line.counter, line.fisCounter, target->counter, to, quantity, whole);
        if (whole)
            m_db.execute(QStringLiteral("DELETE FROM ADSSATIR WHERE COUNTER=?"), {line.counter});
    } else if (whole) {
        // The line itself changes checks, with its identity, so every record
        // of it stays true.
        m_db.execute(QStringLiteral("UPDATE ADSSATIR SET FISCOUNTER=? WHERE COUNTER=?"),
                     {to, line.counter});
        m_db.execute(QStringLiteral("UPDATE PRINTJOBSATIR SET FISCOUNTER=? WHERE SATIRCOUNTER=?"),
                     {to, line.counter});
        return;
    } else {
        // A part with no equal line becomes a new line on the target holding the moved quantity
        // and its share of TUTAR.
        const qint64 copy = copyLine(line, quantity, amount, to);
        moveRecords(line.counter, line.fisCounter, copy, to, quantity, false);
    }
    // The source keeps the rest: moving 1 of 3 leaves 2, with its stored amount reduced by the
    // share moved.
    if (!whole)
        m_db.execute(QStringLiteral("UPDATE ADSSATIR SET ADET=?,TUTAR=? WHERE COUNTER=?"),
                     {rest.toDouble(), (line.storedAmount - amount).toDouble(), line.counter});
}

qint64 CheckSplit::copyLine(const CheckLine& line, Decimal quantity, Decimal amount, qint64 to)
{
    // Every column of the table is copied, whatever columns the table has.
    QStringList others;
    // The column list comes from RowShape::lines(), without the key, the check and the two values
    // set here.
    for (const QString& c : RowShape::lines().columnNames()) {
        if (c != QLatin1String("COUNTER") && c != QLatin1String("FISCOUNTER") &&
            c != QLatin1String("ADET") && c != QLatin1String("TUTAR"))
            others << c;
    }
    const QString columns = others.join(QLatin1Char(','));
    const SqlResult r =
        m_db.query(QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,ADET,TUTAR,%1) SELECT ?,?,?,%1 "
                                  "FROM ADSSATIR WHERE COUNTER=? RETURNING COUNTER")
                       .arg(columns),
                   {to, quantity.toDouble(), amount.toDouble(), line.counter});
    // An empty RETURNING means the source line vanished between the read and the copy.
    if (r.isEmpty())
        throw UserRefusal(lineGoneText());
    return r.value(0, 0).toLongLong();
}

void CheckSplit::moveRecords(qint64 from, qint64 fromCheck, qint64 to, qint64 toCheck,
                             Decimal quantity, bool whole)
{
    // A whole move repoints every record of the line, on all documents, to the new line and check.
    if (whole) {
        m_db.execute(QStringLiteral("UPDATE PRINTJOBSATIR SET SATIRCOUNTER=?,FISCOUNTER=? WHERE "
                                    "SATIRCOUNTER=?"),
                     {to, toCheck, from});
        return;
    }
    // Each document (order ticket, interim check) that carried the line
    // gives the moved quantity to the new line, the latest first, so that
    // every unit stays on exactly the documents that carried it.
    const SqlResult rows = m_db.query(
        QStringLiteral("SELECT PRINTJOBID,TUR,SUM(ADET) FROM PRINTJOBSATIR WHERE SATIRCOUNTER=? "
                       "GROUP BY PRINTJOBID,TUR ORDER BY TUR,PRINTJOBID DESC"),
        {from});
    int tur = -1;
    Decimal left;
    for (int i = 0; i < rows.size(); ++i) {
        const qint64 job = rows.value(i, 0).toLongLong();
        const int kind = rows.value(i, 1).toInt();
        const Decimal carried = Decimal::fromDouble(rows.value(i, 2).toDouble());
        // The moved quantity is spread again for each document kind, because each kind carries the
        // line separately. Example: moving 2 where kind-0 jobs 9 and 5 carry 1 and 3 gives 1 from
        // job 9, then 1 from job 5, which keeps 2.
        if (kind != tur) {
            tur = kind;
            left = quantity;
        }
        // Records whose sign differs from the moved quantity are left on the source line.
        if (left.isZero() || carried.isZero() || carried.isNegative() != left.isNegative())
            continue;
        const Decimal take = carried.abs() <= left.abs() ? carried : left;
        left -= take;
        // The job's grouped records for the line are replaced by at most two rows: the remainder
        // on the old line and the part taken on the new one.
        m_db.execute(QStringLiteral("DELETE FROM PRINTJOBSATIR WHERE SATIRCOUNTER=? AND "
                                    "PRINTJOBID=? AND TUR=?"),
                     {from, job, kind});
        static const QString insert = QStringLiteral(
            "INSERT INTO PRINTJOBSATIR (PRINTJOBID,FISCOUNTER,SATIRCOUNTER,ADET,TUR) "
            "VALUES (?,?,?,?,?)");
        if (take != carried)
            m_db.execute(insert, {job, fromCheck, from, (carried - take).toDouble(), kind});
        m_db.execute(insert, {job, toCheck, to, take.toDouble(), kind});
    }
}

bool CheckSplit::dropIfEmpty(qint64 fisCounter)
{
    // The check row is deleted only when it has no lines; true when a row went.
    return m_db.execute(QStringLiteral("DELETE FROM ADISYON WHERE FISCOUNTER=? AND NOT EXISTS "
                                       "(SELECT 1 FROM ADSSATIR L WHERE L.FISCOUNTER=?)"),
                        {fisCounter, fisCounter}) > 0;
}

} // namespace kavro
