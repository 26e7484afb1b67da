#pragma once

#include <QString>

namespace kavro {

class TNorvaneDB;

// Document numbers from SAYACLAR, shared by every terminal. The row holds the
// next number to hand out; the number handed out is the one before the
// increment. Each call is one atomic increment, so two terminals never get
// the same number.
class Counters
{
public:
    // Throws DbError when the counter cannot be read or moved on; a document
    // number is never made up.
    static qint64 NextNumber(TNorvaneDB& db, const QString& sequence);
};

} // namespace kavro
