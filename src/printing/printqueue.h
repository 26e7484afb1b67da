#pragma once

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace kavro {

class TFSDM;
struct PrinterInfo;

// The durable queue of raw print jobs (table PRINTJOB). Every job is stored
// before it is sent, so a ticket survives a printer that is off and a
// programme that is closed meanwhile. A terminal claims a job in the
// database before sending it: two terminals never send the same job, and a
// printed job is never sent again.
//
// A job is printed only when its printer has shown that it took it (see
// RawPrinter). A job that did not reach its printer waits with its error
// and is tried again, as often as it takes. A job the printer may hold
// without having confirmed it is tried again a few times, each time under
// a reprint mark, and then set aside as uncertain: it no longer holds up
// the printer's later jobs and is not sent again unless somebody says so
// (sendAgain, or confirmPrinted when the paper shows it). The waiter hears
// in red of a job that waits and of one set aside.
//
// The printer a job names is resolved when it is sent
// (PrinterSettings::resolve), so a job queued to a name that stands for no
// printer waits until the setting is corrected. Deliver outside a
// transaction: the claim must be seen by the other terminals at once.
class PrintQueue
{
public:
    enum Status { Waiting = 0, Sending = 1, Printed = 2, Uncertain = 3 };

    struct Job
    {
        qint64 id = 0;
        QString printer; // the name the job was queued to
        QString document;
        int status = Waiting;
        int attempts = 0;
        int unconfirmed = 0;  // attempts the printer may have printed
        bool reprint = false; // the next print carries the reprint mark
        QString error;
        QString printedOn; // the printer the name resolved to when printed
    };

    explicit PrintQueue(TFSDM& sys);

    // Stores the job and returns its id. `text` is the document as printed
    // (without printer codes), for the print record; when empty it is read
    // back from the bytes. Jobs that must all be queued or none (the slips
    // of a long bill) are submitted in one transaction.
    qint64 submit(const QString& printer, const QString& documentName, const QByteArray& bytes,
                  const QString& text = {});

    // Sends the job now, after any older jobs still waiting for the same
    // printer. True when the job is printed, by this terminal or by another
    // one (a job another terminal is sending is waited for, up to the
    // printer wait). False when it waits in the queue or was set aside as
    // uncertain; the waiter has then been told in red, and job() says which
    // and why. Never sends a printed or uncertain job.
    bool deliver(qint64 id);
    // Sends what is waiting, oldest first; a printer that fails keeps the
    // rest of its jobs for the next round. Jobs this computer was sending
    // when its programme ended are sent again, under the reprint mark.
    // Returns how many were printed. Also removes the bytes of jobs printed
    // long ago, once a day.
    int retryPending();

    // Jobs set aside as uncertain, oldest first.
    QList<Job> uncertainJobs();
    // An uncertain job did print (somebody saw the paper): it counts as
    // printed. False when the job is not uncertain.
    bool confirmPrinted(qint64 id);
    // An uncertain job goes back to the queue, to be printed under the
    // reprint mark, with a new round of attempts. False when it is not
    // uncertain.
    bool sendAgain(qint64 id);

    // Removes the bytes and the text of jobs printed more than the kept
    // number of days ago ("Yazıcılar"/"Basılmış İş Saklama Günü"); their
    // rows stay for the record. Returns how many jobs lost their bytes.
    int pruneHistory();

    std::optional<Job> job(qint64 id);
    QList<Job> waitingJobs(const QString& printer = {});

    // The line a job sent again carries above its own first line, so that
    // the kitchen can tell it from a new order.
    static QString reprintMark();

    // How long a claim holds before another terminal may take the job over
    // (the claimant died while sending).
    void setClaimSeconds(int seconds) { m_claimSeconds = seconds; }

private:
    enum class Outcome { Printed, Failed, SetAside, NotOurs };
    Outcome sendOne(qint64 id, QString* printer, QString* error);
    bool claim(qint64 id);
    QList<qint64> waitingIds(const QString& printer, qint64 before);
    // Waiting jobs older than `before` whose printer resolves to the same
    // printer as `name` (or that name it the same way).
    QList<qint64> olderJobsOf(const QString& name, qint64 before);
    // The status of a job another terminal is sending, once it is done or
    // the printer wait has passed.
    int awaitOtherSender(qint64 id);
    void tellWaiter(const QString& printer, const QString& error);
    void tellUncertain(qint64 id, const QString& printer, const QString& error);
    // A red notice on the screen, or the status line where there is none.
    void tellInRed(const QString& text);
    void releaseClaimsOfEndedRuns();
    void pruneOncePerDay();
    QList<Job> jobs(const QString& where, const QVariantList& params);

    TFSDM& m_sys;
    QString m_owner;
    int m_claimSeconds = 180;
    QSet<QString> m_reportedDown; // printers the waiter already heard about
};

} // namespace kavro
