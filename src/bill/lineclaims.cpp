/*
 * Claims lines of a check for printed documents through conditional updates that return the rows
 * they changed. claimUnsent sets SIP on unsent candidates and subtracts what ticket rows (TUR 0)
 * of PRINTJOBSATIR already carry. claimUnprinted sets YAZ on every unprinted line and raises
 * YAZCOUNT; releaseUnprinted undoes both. record writes which job carries which line. Counter
 * lists go through BoundList in chunks, with the check counter bound before each chunk's marks,
 * matching the FISCOUNTER=? that leads every statement.
 */
#include "bill/lineclaims.h"

#include "data/boundlist.h"
#include "data/norvanedb.h"
#include "data/transaction.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace kavro {

namespace {

QList<qint64> countersOf(const QList<ClaimedLine>& lines)
{
    QList<qint64> counters;
    counters.reserve(lines.size());
    for (const ClaimedLine& l : lines)
        counters << l.counter;
    return counters;
}

QList<ClaimedLine> readClaimed(const SqlResult& rows)
{
    QList<ClaimedLine> out;
    out.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        out.append(
            {rows.value(i, 0).toLongLong(), Decimal::fromDouble(rows.value(i, 1).toDouble())});
    return out;
}

void byCounter(QList<ClaimedLine>& lines)
{
    std::sort(lines.begin(), lines.end(),
              [](const ClaimedLine& a, const ClaimedLine& b) { return a.counter < b.counter; });
}

} // namespace

QList<ClaimedLine> LineClaims::claimUnsent(qint64 fisCounter, const QList<qint64>& candidates)
{
    QList<ClaimedLine> claimed;
    BoundList::forEachChunk(
        candidates, {fisCounter}, [&](const QString& marks, const QVariantList& params) {
            // RETURNING yields only the rows this update changed, so a line another terminal set
            // SIP on first is not in the result.
            claimed << readClaimed(m_db.query(
                QStringLiteral("UPDATE ADSSATIR SET SIP=1 WHERE FISCOUNTER=? AND COALESCE(SIP,0)=0 "
                               "AND COUNTER IN (%1) RETURNING COUNTER,ADET")
                    .arg(marks),
                params));
        });
    if (claimed.isEmpty())
        return claimed;
    // Chunks may return rows in any order; sorting by counter gives the ticket its lines in
    // counter order.
    byCounter(claimed);

    // A ticket carries what no ticket carries yet (a line whose ticket
    // holds part of it sends the rest).
    QHash<qint64, Decimal> onTickets;
    BoundList::forEachChunk(
        countersOf(claimed), {fisCounter}, [&](const QString& marks, const QVariantList& params) {
            const SqlResult rows = m_db.query(
                QStringLiteral(
                    "SELECT SATIRCOUNTER,SUM(ADET) FROM PRINTJOBSATIR WHERE FISCOUNTER=? "
                    "AND TUR=0 AND SATIRCOUNTER IN (%1) GROUP BY SATIRCOUNTER")
                    .arg(marks),
                params);
            for (int i = 0; i < rows.size(); ++i)
                onTickets.insert(rows.value(i, 0).toLongLong(),
                                 Decimal::fromDouble(rows.value(i, 1).toDouble()));
        });
    QList<ClaimedLine> toSend;
    for (ClaimedLine l : claimed) {
        // A line of 5 of which earlier tickets hold 3 goes out with 2. A line with no ticket row
        // subtracts 0, and one fully on tickets drops out.
        l.quantity -= onTickets.value(l.counter);
        if (!l.quantity.isZero())
            toSend << l;
    }
    return toSend;
}

int LineClaims::markSentWithoutTicket(qint64 fisCounter, const QList<qint64>& lines)
{
    int marked = 0;
    BoundList::forEachChunk(
        lines, {fisCounter}, [&](const QString& marks, const QVariantList& params) {
            marked +=
                m_db.execute(QStringLiteral("UPDATE ADSSATIR SET SIP=1 WHERE FISCOUNTER=? AND "
                                            "COALESCE(SIP,0)=0 AND COUNTER IN (%1)")
                                 .arg(marks),
                             params);
        });
    return marked;
}

QList<ClaimedLine> LineClaims::claimUnprinted(qint64 fisCounter)
{
    Transaction tx(m_db);
    QList<ClaimedLine> claimed =
        readClaimed(m_db.query(QStringLiteral("UPDATE ADSSATIR SET YAZ=1 WHERE FISCOUNTER=? AND "
                                              "COALESCE(YAZ,0)=0 RETURNING COUNTER,ADET"),
                               {fisCounter}));
    // YAZCOUNT grows by the number of lines claimed, in the same transaction as the flags, so
    // count and flags change together.
    if (!claimed.isEmpty())
        m_db.execute(QStringLiteral("UPDATE ADISYON SET YAZCOUNT=COALESCE(YAZCOUNT,0)+? WHERE "
                                    "FISCOUNTER=?"),
                     {qint64(claimed.size()), fisCounter});
    tx.commit();
    byCounter(claimed);
    return claimed;
}

void LineClaims::releaseUnprinted(qint64 fisCounter, const QList<ClaimedLine>& lines)
{
    if (lines.isEmpty())
        return;
    Transaction tx(m_db);
    int released = 0;
    BoundList::forEachChunk(
        countersOf(lines), {fisCounter}, [&](const QString& marks, const QVariantList& params) {
            // Only lines still marked printed are counted, so releasing the same lines twice
            // lowers YAZCOUNT once.
            released +=
                m_db.execute(QStringLiteral("UPDATE ADSSATIR SET YAZ=0 WHERE FISCOUNTER=? AND "
                                            "COALESCE(YAZ,0)<>0 AND COUNTER IN (%1)")
                                 .arg(marks),
                             params);
        });
    if (released > 0)
        m_db.execute(QStringLiteral("UPDATE ADISYON SET YAZCOUNT=CASE WHEN COALESCE(YAZCOUNT,0)>? "
                                    "THEN YAZCOUNT-? ELSE 0 END WHERE FISCOUNTER=?"),
                     {released, released, fisCounter});
    tx.commit();
}

void LineClaims::record(qint64 job, qint64 fisCounter, const QList<ClaimedLine>& lines,
                        Document kind)
{
    // TUR 0 marks ticket rows, the ones claimUnsent subtracts; interim checks write 1.
    const int tur = kind == Document::Ticket ? 0 : 1;
    // Each row binds five values, so a chunk takes a fifth of BoundList::kChunk lines, and one
    // INSERT carries that many rows.
    for (qsizetype from = 0; from < lines.size(); from += BoundList::kChunk / 5) {
        const qsizetype n = std::min(BoundList::kChunk / 5, lines.size() - from);
        QVariantList params;
        for (qsizetype i = from; i < from + n; ++i)
            params << job << fisCounter << lines[i].counter << lines[i].quantity.toDouble() << tur;
        m_db.execute(QStringLiteral("INSERT INTO PRINTJOBSATIR (PRINTJOBID,FISCOUNTER,SATIRCOUNTER,"
                                    "ADET,TUR) VALUES %1")
                         .arg(BoundList::marks(n, QStringLiteral("(?,?,?,?,?)"))),
                     params);
    }
}

} // namespace kavro
