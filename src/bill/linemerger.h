#pragma once

#include <QSet>

namespace kavro {

class LineStore;
class TNorvaneDB;

// Folds equal lines of a check into one line each: lines of the same
// product, unit price, waiter, marker, discount, discount identities,
// revenue group and happy-hour flag. The merged lines count as printed and
// sent. Of differing notes the greatest (by text order) survives, so a line
// with a note and one without merge under the note.
//
// Only lines this terminal knows take part (those it showed and just
// dispatched); a line another terminal added in the meantime is left as it
// is. Unsent lines take part only where nothing is sent to the kitchen (the
// dispatch is off): otherwise a line that could not be sent waits for the
// next dispatch, since folded into a sent line it would never go out. Comment lines are never
// folded: each carries its own text. Everything runs in one transaction, so a failure leaves the
// check as it was.
class LineMerger
{
public:
    LineMerger(TNorvaneDB& db, LineStore& store)
        : m_db(db)
        , m_store(store)
    {
    }

    struct Result
    {
        int groups = 0;      // new merged lines
        int linesMerged = 0; // old lines they replace
    };

    // Throws DbError; nothing is changed then.
    Result merge(qint64 fisCounter, const QSet<qint64>& knownLines, bool unsentToo);

private:
    int deleteLines(qint64 fisCounter, const QList<qint64>& counters);
    void markPrintedAndSent(qint64 fisCounter, const QList<qint64>& counters);

    TNorvaneDB& m_db;
    LineStore& m_store;
};

} // namespace kavro
