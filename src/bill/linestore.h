#pragma once

#include "bill/checkline.h"
#include "data/decimal.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace kavro {

class TNorvaneDB;

// The statements on the lines of a check. Changes only reach lines of a
// check that is still open in the database: another terminal may have closed
// it a moment ago, and a paid check must not grow.
class LineStore
{
public:
    explicit LineStore(TNorvaneDB& db)
        : m_db(db)
    {
    }

    struct Sums
    {
        Decimal gross;     // sum of quantity × unit price
        Decimal discounts; // sum of quantity × unit price × line discount
    };

    // The lines a waiter sees: comment lines left out, in the order entered.
    QList<CheckLine> visibleLines(qint64 fisCounter);
    // Every line counts, comment lines and printed lines included. Each
    // line's amount is taken to a millionth and summed as an integer, so the
    // sums are exact whatever the engine's floating point does.
    Sums sums(qint64 fisCounter);

    // How much of a product at a unit price the check still holds: its lines
    // of that product and price, returns taken off. A return or a
    // complimentary never takes more than this, so a total never goes below
    // zero.
    Decimal heldQuantity(qint64 fisCounter, qint64 stokId, Decimal unitPrice);

    // The new line's COUNTER; nothing when its check is closed or gone.
    std::optional<qint64> insert(const CheckLine& line);
    // Sets the named columns (ACIKLAMA, ADET, BIRIMFIYAT, INDORAN, INDID,
    // HHOUR) from `line`. A printed line is only changed with `evenPrinted`
    // (the complimentary operation), and the quantity of a sent line never.
    // False when the line is printed (or sent), gone or its check closed.
    bool update(const CheckLine& line, const QStringList& columns, bool evenPrinted = false);
    // Adds to the quantity of a line that is neither printed nor sent; the
    // new quantity, or nothing when the line is printed, sent or gone (or its
    // check closed).
    std::optional<Decimal> addToOpenQuantity(const CheckLine& line, Decimal delta);
    // Deletes a line that is neither printed nor sent. A line a ticket or an
    // interim check took a moment ago (at another terminal too) stays: what
    // the kitchen was told is taken back by a return, never quietly.
    bool remove(const CheckLine& line);

    // Product card values that a new line shows and copies.
    struct Product
    {
        bool found = false;
        QString name, group, currency, revenueGroup;
        Decimal cardPrice;
    };
    Product product(qint64 stokId);

private:
    TNorvaneDB& m_db;
};

} // namespace kavro
