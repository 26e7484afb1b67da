#pragma once

#include "printing/printeraddress.h"
#include "printing/printersettings.h"

#include <QByteArray>
#include <QString>

namespace kavro {

// Carries the bytes of one job to a raw printer and tells what the printer
// made of them. A job is printed only when the printer has shown that it
// took it: an ESC/POS printer answers the status request sent after the
// job; a network printer that cannot answer took every byte and ended the
// connection without a reset; a device or `lp` took every byte; a spool
// file is complete under its final name. The terminal never waits longer
// than the printer wait of the settings.
class RawPrinter
{
public:
    enum class Outcome {
        Printed,
        // Nothing, or not the whole job, reached the printer: sending it
        // again cannot print it twice.
        NotPrinted,
        // The printer may have the job but has not shown it (it reset the
        // connection after taking every byte, or did not answer the status
        // request): sending it again may print it twice.
        Unconfirmed,
    };

    struct Result
    {
        Outcome outcome = Outcome::NotPrinted;
        QString error; // a short Turkish text for the waiter and the queue
        bool ok() const { return outcome == Outcome::Printed; }
    };

    // The real-time status request sent after a job (DLE EOT 1), and
    // whether a byte is its answer (automatic status messages look
    // different).
    static QByteArray statusRequest();
    static bool isStatusAnswer(char byte);

    // `jobName` names the spool file of a folder printer and the job of a
    // CUPS queue; it is reduced to safe characters here.
    static Result send(const PrinterInfo& printer, const QByteArray& bytes, const QString& jobName,
                       const PrinterTimeouts& timeouts);

    // The file name a folder printer gives the job.
    static QString spoolFileName(const QString& jobName);

private:
    static Result sendTcp(const PrinterAddress& a, const QByteArray& bytes,
                          const PrinterTimeouts& t, bool askStatus);
    static Result sendDevice(const PrinterAddress& a, const QByteArray& bytes,
                             const PrinterTimeouts& t, bool askStatus);
    static Result sendCups(const PrinterAddress& a, const QByteArray& bytes, const QString& jobName,
                           const PrinterTimeouts& t);
    static Result sendFolder(const PrinterAddress& a, const QByteArray& bytes,
                             const QString& jobName);
};

} // namespace kavro
