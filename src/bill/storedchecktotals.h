#pragma once

#include "bill/checktotals.h"

namespace kavro {

class TNorvaneDB;

// The totals of any check by its number, computed from its lines and rates
// in the database and written back, the way the bill module does it for the
// current check: an operation that changes two checks at once (a split)
// brings both up to date in its own transaction.
class StoredCheckTotals
{
public:
    // Reads INDORAN, SERVISORAN and SERVISTUTAR of the check and the sums of
    // its lines, writes STOPLAM, INDTOPLAM, SERVISTUTAR and TOPLAM, and sets
    // YAZCOUNT to the number of its printed lines (lines that move between
    // checks take their printed state with them). Throws DbError.
    static CheckTotals recalc(TNorvaneDB& db, qint64 fisCounter, int decimals);
};

} // namespace kavro
