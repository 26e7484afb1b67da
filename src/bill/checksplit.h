#pragma once

#include "bill/checkline.h"
#include "data/decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace kavro {

class TNorvaneDB;

// Moving quantities of lines between a check and a check split from it.
// Each move is one transaction that holds both check rows, so a check
// closed at another terminal refuses the move and a failure leaves both
// checks exactly as they were.
//
// A moved quantity keeps every column of its line: note, waiter, discount
// rate and rules, happy-hour flag, revenue group, marker, and whether it was
// sent to the kitchen (SIP) and printed (YAZ). It joins a line of the target
// only when the two are equal in all of these, so a sent unit never joins an
// unsent line (which would send it again) nor the reverse (which would never
// send it). The record of which ticket carried which line (PRINTJOBSATIR)
// follows the quantities. Comment lines (STOKID -1) stay where they are: no
// column ties them to a line.
class CheckSplit
{
public:
    CheckSplit(TNorvaneDB& db, int decimals)
        : m_db(db)
        , m_decimals(decimals)
    {
    }

    // What a new check takes besides the values of the check it is split
    // from (department, waiter, authorising user, kind, discount and service
    // rates, cash room).
    struct NewCheck
    {
        int splitNumber = 1; // the table number "/n" tried first
        QDate programDate;
        QDateTime now;
        QString cashier;
    };

    struct Moved
    {
        qint64 target = 0;       // the target check (the new one when made)
        QString targetTable;     // its MASANO when it was made by this move
        bool sourceGone = false; // the emptied source check was deleted
    };

    // Moves one unit of line `counter` of check `from` to check `to`, or its
    // whole quantity. A unit is 1 (−1 on a negative line), or the whole
    // of a smaller remainder. With `to` 0 the new check is made first from
    // `from` and `newCheck`, in the same transaction. With `dropEmptied`, a
    // source check left without any line is deleted. Throws UserRefusal
    // (closed check, line gone) or DbError; nothing has changed then.
    Moved move(qint64 from, qint64 counter, qint64 to, bool whole, const NewCheck& newCheck,
               bool dropEmptied = false);

    // Every line of `newCheck` back to `splitCheck` whole, and `newCheck`
    // deleted, in one transaction. Each line keeps its own state.
    void undo(qint64 newCheck, qint64 splitCheck);

    // One unit of a quantity: 1 of the sign of the quantity, or the whole
    // quantity when less than 1 either way.
    static Decimal unitOf(Decimal quantity);

    static QString closedText() { return QStringLiteral("Kapanmış Çekte Değişiklik Yapılamaz."); }
    static QString lineGoneText()
    {
        return QStringLiteral("Satır Başka Bir Terminalde Değişti; Çek Yeniden Okundu.");
    }

private:
    void holdOpen(qint64 fisCounter);
    qint64 createCheck(qint64 from, const NewCheck& values, QString* tableNo);
    void moveLine(const CheckLine& line, Decimal quantity, qint64 to);
    std::optional<CheckLine> readLine(qint64 fisCounter, qint64 counter);
    std::optional<CheckLine> equalLine(qint64 fisCounter, const CheckLine& line);
    qint64 copyLine(const CheckLine& line, Decimal quantity, Decimal amount, qint64 to);
    void moveRecords(qint64 from, qint64 fromCheck, qint64 to, qint64 toCheck, Decimal quantity,
                     bool whole);
    bool dropIfEmpty(qint64 fisCounter);

    TNorvaneDB& m_db;
    int m_decimals;
};

} // namespace kavro
