/*
 * Lists and acts on the raw print jobs kept in PrintQueue for the queue command. "list" prints the
 * waiting jobs, then the uncertain ones, as tab-separated lines. "retry" prints the value returned
 * by retryPending. "resend" and "done" act on one uncertain job by its id, and "resend" then tries
 * to deliver it at once.
 */
#include "app/cli/queuecommand.h"

#include "app/cli/clicontext.h"
#include "app/cli/clierror.h"
#include "data/systemdatamodule.h"
#include "printing/printqueue.h"

#include <iostream>

namespace kavro::cli {

namespace {

// Maps a job state to its word; an unknown value is printed as its number.
QString statusText(int status)
{
    switch (status) {
    case PrintQueue::Waiting:
        return QStringLiteral("bekliyor");
    case PrintQueue::Sending:
        return QStringLiteral("gönderiliyor");
    case PrintQueue::Printed:
        return QStringLiteral("basıldı");
    case PrintQueue::Uncertain:
        return QStringLiteral("belirsiz");
    }
    return QString::number(status);
}

// Reads the job id from the second argument and requires a positive integer and exactly two
// arguments: "done 0" and "done 12 x" are both refused. When the id is missing, value(1) is empty
// and the conversion fails.
qint64 jobId(const QStringList& args)
{
    bool ok = false;
    const qint64 id = args.value(1).toLongLong(&ok);
    if (!ok || id <= 0 || args.size() != 2)
        throw CliError(QStringLiteral("Kullanım: kavro-cli ") + QueueCommand::usage(),
                       CliError::Usage);
    return id;
}

} // namespace

QString QueueCommand::usage()
{
    return QStringLiteral("queue list | queue retry | queue resend İŞ | queue done İŞ");
}

int QueueCommand::run(CliContext& context, QStringList args)
{
    PrintQueue queue(context.system());
    const QString verb = args.value(0);
    // "list" takes no further arguments.
    if (verb == u"list" && args.size() == 1) {
        // One job a line: id, printer, document, state, attempts, last error.
        for (const PrintQueue::Job& j : queue.waitingJobs() + queue.uncertainJobs())
            std::cout << QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6")
                             .arg(j.id)
                             .arg(j.printer, j.document, statusText(j.status))
                             .arg(j.attempts)
                             .arg(j.error.simplified())
                             .toStdString()
                      << std::endl;
        return 0;
    }
    if (verb == u"retry" && args.size() == 1) {
        std::cout << queue.retryPending() << std::endl;
        return 0;
    }
    if (verb == u"resend" || verb == u"done") {
        const qint64 id = jobId(args);
        const bool changed = verb == u"resend" ? queue.sendAgain(id) : queue.confirmPrinted(id);
        // A false result from sendAgain or confirmPrinted is reported as the job not being in the
        // uncertain state.
        if (!changed)
            throw CliError(QStringLiteral("İş %1 belirsiz durumda değil.").arg(id));
        // After sendAgain, a failed immediate delivery gives the Failure exit code without
        // throwing.
        if (verb == u"resend" && !queue.deliver(id))
            return CliError::Failure; // it waits in the queue; the reason went to stderr
        return 0;
    }
    throw CliError(QStringLiteral("Kullanım: kavro-cli ") + usage(), CliError::Usage);
}

} // namespace kavro::cli
