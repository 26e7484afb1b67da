#pragma once

#include <QList>
#include <QString>

namespace kavro {

class TFDM;
class TFSDM;

// Sends the new lines of the current check to the places where they are
// prepared (kitchen, bar, …): one order ticket per place that has new lines
// and a printer.
//
// A line counts as sent only once the ticket it is on reached its printer,
// and only the lines that were on that ticket are marked: a line another
// terminal adds meanwhile waits for the next dispatch. A ticket whose
// printer fails stays in the print queue with its lines; they are neither
// printed again nor marked sent until the queue has printed that ticket.
// Lines of a place without a printer, of products of no place and comment
// lines are marked sent at once.
class OrderDispatch
{
public:
    OrderDispatch(TFSDM& sys, TFDM& bill);

    // False when a ticket could not be filled (its template is missing or
    // wrong): the lines of that place and the places after it stay new and
    // the operation that asked stops; `error()` says why.
    bool DispatchOrders();
    QString error() const { return m_error; }

    // Lines whose tickets the queue has printed since (after a restart or a
    // retry) count as sent, on every check.
    static void SettlePrintedTickets(TFSDM& sys);

    // The waiter's message for a ticket that reached its printer.
    static QString sentText(int place, int count, const QString& printer);

private:
    // Tickets that reached their printer since: their lines count as sent.
    void settlePrintedTickets(qint64 fisCounter);
    // Tickets of this check still waiting in the queue get another try.
    void retryWaitingTickets(qint64 fisCounter);
    // Unsent lines that are on no waiting ticket, with their place.
    struct NewLine
    {
        qint64 counter = 0;
        int place = 0;
    };
    QList<NewLine> newLines(qint64 fisCounter);
    QString groupPrinter(int place) const;
    // Fills and queues the ticket; the job id, or 0 when it could not be filled.
    qint64 queueTicket(const QString& printer, qint64 fisCounter, int place,
                       const QList<qint64>& lines, int* count);
    void markSent(const QList<qint64>& lines);

    TFSDM& m_sys;
    TFDM& m_bill;
    QString m_error;
};

} // namespace kavro
