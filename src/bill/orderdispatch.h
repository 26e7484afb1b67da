#pragma once

#include "bill/lineclaims.h"

#include <QList>
#include <QString>

#include <optional>

namespace kavro {

class TFDM;
class TFSDM;

// Sends the new lines of the current check to the places where they are
// prepared (kitchen, bar, …): one order ticket per place that has new lines
// and a printer.
//
// A ticket takes its lines with one claim in the database and is stored in
// the print queue in the same unit of work, with the quantity of each line
// it carries. From then on the lines are sent: held by the ticket, so the
// line rules treat them as ordered, and never put on a second ticket. The
// kitchen has them once the queue has printed the ticket; a ticket whose
// printer is off waits in the queue and goes out when the printer is back.
// What another terminal adds meanwhile goes on the next ticket.
//
// Lines of products of no place and of a place without a printer setting
// count as sent at once. A place whose printer setting names no printer
// keeps its lines new and the waiter is told; they go out at the first
// dispatch after the setting is corrected.
class OrderDispatch
{
public:
    OrderDispatch(TFSDM& sys, TFDM& bill);

    // False when a ticket could not be filled (its template is missing or
    // wrong): the lines of that place and the places after it stay new and
    // the operation that asked stops; `error()` says why.
    bool DispatchOrders();
    QString error() const { return m_error; }
    // New lines of a place with a printer setting stayed new: the setting
    // names no printer, or the database failed on the way. The check must
    // not be closed with them.
    bool linesLeft() const { return m_linesLeft; }

    // The waiter's message for a ticket that reached its printer.
    static QString sentText(int place, int count, const QString& printer);
    // The waiter's message for a place whose printer setting names no printer.
    static QString noPrinterText(int place, const QString& name);

private:
    // Tickets of this check still waiting in the queue get another try.
    void retryWaitingTickets(qint64 fisCounter);
    struct NewLine
    {
        qint64 counter = 0;
        int place = 0;
    };
    QList<NewLine> newLines(qint64 fisCounter);
    QString groupPrinterSetting(int place) const;
    // Claims the lines, fills the ticket and queues it, in one unit of work.
    // The job id; 0 when there was nothing left to send (another terminal
    // took the lines first); nothing when the ticket could not be filled.
    std::optional<qint64> queueTicket(const QString& printer, qint64 fisCounter,
                                      const QList<qint64>& lines, int* count);

    TFSDM& m_sys;
    TFDM& m_bill;
    QString m_error;
    bool m_linesLeft = false;
};

} // namespace kavro
