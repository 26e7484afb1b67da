#pragma once

#include "data/decimal.h"

#include <QList>

namespace kavro {

class TNorvaneDB;

// A line of a check taken onto a printed document, with the quantity the
// document carries of it.
struct ClaimedLine
{
    qint64 counter = 0;
    Decimal quantity;
};

// Taking lines of a check onto an order ticket or an interim check. Each
// claim is one conditional update on the lines themselves: of two terminals
// claiming the same line at the same moment exactly one wins it, on either
// engine (the row lock on the server, the write lock of the embedded file),
// and a change another terminal makes to a line (a tap, a delete) either
// happens before the claim, and the document shows it, or finds the line
// claimed and leaves it alone.
//
// The flags stay on the line for good: SIP from the moment a ticket takes
// the line, YAZ from the moment an interim check takes it. Whether the
// printer has taken the document is the job's own state in the print queue;
// PRINTJOBSATIR records which job carries which line and how much of it.
class LineClaims
{
public:
    enum class Document { Ticket = 0, InterimCheck = 1 };

    explicit LineClaims(TNorvaneDB& db)
        : m_db(db)
    {
    }

    // Marks the still unsent lines among `candidates` sent and returns them
    // with the quantity a ticket takes: what no ticket carries yet. Lines
    // another terminal has just claimed are not returned. Run it in the
    // transaction that stores the ticket, so that a ticket that cannot be
    // stored leaves its lines unsent.
    QList<ClaimedLine> claimUnsent(qint64 fisCounter, const QList<qint64>& candidates);
    // Lines that go to no printer (no place, or a place without a printer
    // setting) count as sent without a ticket.
    int markSentWithoutTicket(qint64 fisCounter, const QList<qint64>& lines);

    // Marks every unprinted line of the check printed and adds their number
    // to YAZCOUNT, in one unit of work: two terminals printing the same
    // interim check at once print its new lines once and count them once.
    QList<ClaimedLine> claimUnprinted(qint64 fisCounter);
    // Gives back what claimUnprinted took when the document could neither be
    // printed nor kept in the queue: the lines are unprinted again and
    // YAZCOUNT is as it was.
    void releaseUnprinted(qint64 fisCounter, const QList<ClaimedLine>& lines);

    // Records that print job `job` carries `lines`.
    void record(qint64 job, qint64 fisCounter, const QList<ClaimedLine>& lines, Document kind);

private:
    TNorvaneDB& m_db;
};

} // namespace kavro
