#pragma once

#include "printing/printeraddress.h"
#include "printing/printersettings.h"

#include <QByteArray>
#include <QString>

namespace kavro {

// Carries the bytes of one job to a raw printer. Success means the bytes
// reached the printer: a network printer took every byte and did not
// refuse the connection afterwards, a device or `lp` took them all, a spool
// file is complete under its final name.
class RawPrinter
{
public:
    struct Result
    {
        bool ok = false;
        QString error; // a short Turkish text for the waiter and the queue
    };

    // `jobName` names the spool file of a folder printer and the job of a
    // CUPS queue; it is reduced to safe characters here.
    static Result send(const PrinterAddress& address, const QByteArray& bytes,
                       const QString& jobName, const PrinterTimeouts& timeouts);

    // The file name a folder printer gives the job.
    static QString spoolFileName(const QString& jobName);

private:
    static Result sendTcp(const PrinterAddress& a, const QByteArray& bytes,
                          const PrinterTimeouts& t);
    static Result sendDevice(const PrinterAddress& a, const QByteArray& bytes,
                             const PrinterTimeouts& t);
    static Result sendCups(const PrinterAddress& a, const QByteArray& bytes, const QString& jobName,
                           const PrinterTimeouts& t);
    static Result sendFolder(const PrinterAddress& a, const QByteArray& bytes,
                             const QString& jobName);
};

} // namespace kavro
