#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace kavro {

class TFSDM;

// The durable queue of raw print jobs (table PRINTJOB). Every job is stored
// before it is sent, so a ticket survives a printer that is off and a
// programme that is closed meanwhile. A terminal claims a job in the
// database before sending it: two terminals never send the same job, and a
// printed job is never sent again. A job whose printer fails stays waiting
// with its error and attempt count, and the waiter is told in red which
// printer failed. Deliver outside a transaction: the claim must be seen by
// the other terminals at once.
class PrintQueue
{
public:
    enum Status { Waiting = 0, Sending = 1, Printed = 2 };

    struct Job
    {
        qint64 id = 0;
        QString printer;
        QString document;
        int status = Waiting;
        int attempts = 0;
        QString error;
    };

    explicit PrintQueue(TFSDM& sys);

    // Stores the job and returns its id. `text` is the document as printed
    // (without printer codes), for the print record; when empty it is read
    // back from the bytes.
    qint64 submit(const QString& printer, const QString& documentName, const QByteArray& bytes,
                  const QString& text = {});
    // Sends the job now, after any older jobs still waiting for the same
    // printer, and tells whether its bytes reached the printer.
    bool deliver(qint64 id);
    // Sends what is waiting, oldest first; a printer that fails keeps the
    // rest of its jobs for the next round. Jobs this computer was sending
    // when its programme ended are sent again. Returns how many were printed.
    int retryPending();

    std::optional<Job> job(qint64 id);
    QList<Job> waitingJobs(const QString& printer = {});

    // How long a claim holds before another terminal may take the job over
    // (the claimant died while sending).
    void setClaimSeconds(int seconds) { m_claimSeconds = seconds; }

private:
    enum class Outcome { Printed, Failed, NotOurs };
    Outcome sendOne(qint64 id, QString* printer, QString* error);
    bool claim(qint64 id);
    QList<qint64> waitingIds(const QString& printer, qint64 before);
    void tellWaiter(const QString& printer, const QString& error);
    void releaseClaimsOfEndedRuns();

    TFSDM& m_sys;
    QString m_owner;
    int m_claimSeconds = 180;
    QSet<QString> m_reportedDown; // printers the waiter already heard about
};

} // namespace kavro
