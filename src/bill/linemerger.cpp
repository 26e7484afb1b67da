/*
 * Folds the lines of a check that agree in product, unit price, waiter, marker, discount rate and
 * ids, revenue group and happy-hour flag into one line, inside one transaction. merge reads the
 * check's lines in counter order and groups the eligible known ones by groupKey. It then inserts
 * one summed line per group of two or more through the line store, deletes the originals, and
 * marks lone lines printed and sent.
 */
#include "bill/linemerger.h"

#include "bill/checkline.h"
#include "bill/linestore.h"
#include "data/boundlist.h"
#include "data/dberror.h"
#include "data/norvanedb.h"
#include "data/transaction.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace kavro {

namespace {

QString groupKey(const CheckLine& l)
{
    // The separator keeps fields apart, so stock 1 with price 23 and stock 12 with price 3 get
    // different keys. Prices and rates go in as their units() value.
    const QChar sep(0x1f);
    return QString::number(l.stokId) + sep + QString::number(l.unitPrice.units()) + sep +
           l.waiterCode + sep + QString::number(l.marker) + sep +
           QString::number(l.discountRate.units()) + sep + l.discountIds + sep + l.revenueGroup +
           sep + (l.happyHour ? QLatin1Char('1') : QLatin1Char('0'));
}

} // namespace

LineMerger::Result LineMerger::merge(qint64 fisCounter, const QSet<qint64>& knownLines,
                                     bool unsentToo)
{
    Result result;
    // With no known lines nothing is read or written.
    if (knownLines.isEmpty())
        return result;

    Transaction tx(m_db);
    static const QString read = QStringLiteral(
        "SELECT COUNTER,FISCOUNTER,STOKID,ACIKLAMA,ADET,BIRIMFIYAT,TUTAR,YAZ,SIP,GARSONKODU,"
        "BARKOD,H,INDORAN,INDID,GGRUP,HHOUR FROM ADSSATIR WHERE FISCOUNTER=? ORDER BY COUNTER");
    const SqlResult rows = m_db.query(read, {fisCounter});

    QList<QList<CheckLine>> groups;
    QHash<QString, int> groupOf;
    for (int i = 0; i < rows.size(); ++i) {
        const CheckLine line = CheckLine::fromRow(rows, i);
        // A line no ticket took yet waits for the next dispatch as it is:
        // folded into a sent line it would never reach the kitchen.
        if (line.isComment() || (!line.sent && !unsentToo) || !knownLines.contains(line.counter))
            continue;
        const QString key = groupKey(line);
        auto it = groupOf.constFind(key);
        if (it == groupOf.constEnd()) {
            groupOf.insert(key, int(groups.size()));
            groups.append({line});
        } else {
            groups[it.value()].append(line);
        }
    }

    QList<qint64> merged;
    QList<qint64> single;
    for (const QList<CheckLine>& group : groups) {
        // A lone line is not merged but is marked printed and sent, unless it already is both.
        if (group.size() == 1) {
            if (!group.first().printed || !group.first().sent)
                single << group.first().counter;
            continue;
        }
        // The summed line keeps the first line's other columns, takes the greatest note in text
        // order and no barcode. Two lines of 2 and 3 give one line of 5, with the stored amounts
        // added.
        CheckLine sum = group.first();
        sum.quantity = Decimal();
        sum.storedAmount = Decimal();
        sum.note.clear();
        sum.barcode.clear();
        for (const CheckLine& l : group) {
            sum.quantity += l.quantity;
            sum.storedAmount += l.storedAmount;
            if (l.note > sum.note)
                sum.note = l.note;
            merged << l.counter;
        }
        sum.printed = true;
        sum.sent = true;
        // A refused insert throws before commit, so neither the new line nor any deletion is kept.
        if (!m_store.insert(sum))
            throw DbError(QStringLiteral("Kapanmış Çekte Değişiklik Yapılamaz."));
        ++result.groups;
    }

    // Exactly the lines read go; if one of them vanished meanwhile the merge
    // would count it twice, so it is given up instead.
    if (deleteLines(fisCounter, merged) != merged.size())
        throw DbError(QStringLiteral("Adisyon satırları başka bir terminalde değişti; "
                                     "aynı ürünler birleştirilmedi."));
    markPrintedAndSent(fisCounter, single);
    tx.commit();
    result.linesMerged = int(merged.size());
    return result;
}

int LineMerger::deleteLines(qint64 fisCounter, const QList<qint64>& counters)
{
    int deleted = 0;
    BoundList::forEachChunk(
        counters, {fisCounter}, [&](const QString& marks, const QVariantList& params) {
            deleted += m_db.execute(
                QStringLiteral("DELETE FROM ADSSATIR WHERE FISCOUNTER=? AND COUNTER IN (%1)")
                    .arg(marks),
                params);
        });
    return deleted;
}

void LineMerger::markPrintedAndSent(qint64 fisCounter, const QList<qint64>& counters)
{
    BoundList::forEachChunk(
        counters, {fisCounter}, [&](const QString& marks, const QVariantList& params) {
            m_db.execute(
                QStringLiteral(
                    "UPDATE ADSSATIR SET YAZ=1,SIP=1 WHERE FISCOUNTER=? AND COUNTER IN (%1)")
                    .arg(marks),
                params);
        });
}

} // namespace kavro
