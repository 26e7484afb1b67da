/*
 * Keeps print jobs in the PRINTJOB table, so that a ticket outlasts a printer that is off or a
 * terminal that stops, and sends them through RawPrinter. A terminal takes a job by claiming its
 * row for a limited time under an owner string. sendOne then sends it and writes the outcome,
 * touching the row only while SAHIP still names this owner. DURUM goes from 0 (waiting) to 1
 * (claimed) and then to 2 (printed); after a failure it returns to 0, and after repeated
 * unconfirmed sends it becomes 3, where confirmPrinted or sendAgain decide. deliver sends one job
 * after the older jobs of its printer, and retryPending goes over every waiting job.
 */
#include "printing/printqueue.h"

#include "data/codepage.h"
#include "data/interaction.h"
#include "data/systemdatamodule.h"
#include "printing/printersettings.h"
#include "printing/rawprinter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QHash>
#include <QRandomGenerator>
#include <QThread>

#include <atomic>
#include <signal.h>

namespace kavro {

namespace {

// The column order matches the indices read in jobs().
const QString kJobColumns = QStringLiteral(
    "PRINTJOBID, YAZICI, BELGE, DURUM, DENEME, BELIRSIZ, TEKRAR, HATA, BASILANYAZICI");

// When this process last removed the bytes of old printed jobs.
std::atomic<qint64> g_lastPrune{0};

qint64 nowSeconds()
{
    return QDateTime::currentSecsSinceEpoch();
}

QString shortError(const QString& error)
{
    // Stored error texts are cut to 250 characters.
    return error.left(250);
}

// Text for the print record when the caller gave none: the bytes in the
// printer's code page, without control bytes.
QString readableText(const QByteArray& bytes, const CodePage& page)
{
    QString text = page.decode(bytes);
    QString out;
    out.reserve(text.size());
    // Newlines and every character from 0x20 upward are kept; carriage returns, escape and the
    // other control characters are dropped.
    for (const QChar c : text) {
        if (c == QLatin1Char('\n') || c.unicode() >= 0x20)
            out += c;
    }
    return out;
}

} // namespace

PrintQueue::PrintQueue(TFSDM& sys)
    : m_sys(sys)
{
    // Who holds a claim: this computer and this run of the programme.
    m_owner = QStringLiteral("%1#%2#%3")
                  .arg(sys.config().computerName().left(60))
                  .arg(QCoreApplication::applicationPid())
                  .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

QString PrintQueue::reprintMark()
{
    return QStringLiteral("*** TEKRAR BASKI ***");
}

qint64 PrintQueue::submit(const QString& printer, const QString& documentName,
                          const QByteArray& bytes, const QString& text)
{
    // A job starts waiting, with no attempts, no unconfirmed tries and no error. RETURNING gives
    // the new id, which the function returns.
    const SqlResult r = m_sys.DB().query(
        QStringLiteral("INSERT INTO PRINTJOB (YAZICI, BELGE, ICERIK, METIN, DURUM, DENEME, "
                       "BELIRSIZ, TEKRAR, HATA, TERMINAL, KAYITZAMANI) VALUES (?, ?, ?, ?, 0, 0, "
                       "0, 0, '', ?, ?) RETURNING PRINTJOBID"),
        {printer, documentName.left(255), bytes, text, m_sys.config().computerName(),
         QDateTime::currentDateTime()});
    return r.scalar().toLongLong();
}

QList<PrintQueue::Job> PrintQueue::jobs(const QString& where, const QVariantList& params)
{
    // `where` goes into the SQL as given, so callers pass fixed conditions and bind values through
    // `params`.
    const SqlResult r = m_sys.DB().query(QStringLiteral("SELECT ") + kJobColumns +
                                             QStringLiteral(" FROM PRINTJOB WHERE ") + where +
                                             QStringLiteral(" ORDER BY PRINTJOBID"),
                                         params);
    QList<Job> out;
    for (int i = 0; i < r.size(); ++i) {
        Job j;
        j.id = r.value(i, 0).toLongLong();
        j.printer = r.value(i, 1).toString();
        j.document = r.value(i, 2).toString();
        j.status = r.value(i, 3).toInt();
        j.attempts = r.value(i, 4).toInt();
        j.unconfirmed = r.value(i, 5).toInt();
        j.reprint = r.value(i, 6).toInt() != 0;
        j.error = r.value(i, 7).toString();
        j.printedOn = r.value(i, 8).toString();
        out << j;
    }
    return out;
}

std::optional<PrintQueue::Job> PrintQueue::job(qint64 id)
{
    const QList<Job> found = jobs(QStringLiteral("PRINTJOBID = ?"), {id});
    if (found.isEmpty())
        return std::nullopt;
    return found.first();
}

QList<PrintQueue::Job> PrintQueue::waitingJobs(const QString& printer)
{
    QList<Job> out;
    // Each id is read again on its own, and a job that vanished between the two queries is
    // skipped.
    for (const qint64 id : waitingIds(printer, 0)) {
        if (const auto j = job(id))
            out << *j;
    }
    return out;
}

QList<PrintQueue::Job> PrintQueue::uncertainJobs()
{
    return jobs(QStringLiteral("DURUM = 3"), {});
}

// Waiting jobs, and jobs whose claimant let the claim run out.
QList<qint64> PrintQueue::waitingIds(const QString& printer, qint64 before)
{
    // SAHIPBITIS holds the end of the claim in seconds since the epoch. Once it has passed, the
    // job counts as waiting again, so a terminal that stopped mid-send does not hold the job
    // forever.
    QString sql = QStringLiteral("SELECT PRINTJOBID FROM PRINTJOB WHERE (DURUM = 0 OR (DURUM = 1 "
                                 "AND SAHIPBITIS < ?))");
    QVariantList params{nowSeconds()};
    if (!printer.isEmpty()) {
        sql += QStringLiteral(" AND YAZICI = ?");
        params << printer;
    }
    // A `before` of 0 means no upper bound on the id.
    if (before > 0) {
        sql += QStringLiteral(" AND PRINTJOBID < ?");
        params << before;
    }
    sql += QStringLiteral(" ORDER BY PRINTJOBID");
    const SqlResult r = m_sys.DB().query(sql, params);
    QList<qint64> ids;
    for (int i = 0; i < r.size(); ++i)
        ids << r.value(i, 0).toLongLong();
    return ids;
}

QList<qint64> PrintQueue::olderJobsOf(const QString& name, qint64 before)
{
    const SqlResult r = m_sys.DB().query(
        QStringLiteral("SELECT PRINTJOBID, YAZICI FROM PRINTJOB WHERE (DURUM = 0 OR (DURUM = 1 "
                       "AND SAHIPBITIS < ?)) AND PRINTJOBID < ? ORDER BY PRINTJOBID"),
        {nowSeconds(), before});
    if (r.isEmpty())
        return {};
    // Jobs match by the printer they resolve to, not only by the stored name. With printers "Bar
    // 1" and "Bar 2", jobs stored as "Bar" and as "Bar 2" both count as jobs of "Bar 2". The hash
    // resolves each distinct stored name only once.
    const QStringList printers = PrinterSettings(m_sys).printerNames();
    const QString target = PrinterSettings::resolveIn(printers, name);
    QHash<QString, QString> resolved;
    QList<qint64> ids;
    for (int i = 0; i < r.size(); ++i) {
        const QString other = r.value(i, 1).toString();
        if (!resolved.contains(other))
            resolved.insert(other, PrinterSettings::resolveIn(printers, other));
        // An identical stored name always matches, even when it resolves to no printer.
        if (other == name || (!target.isEmpty() && resolved.value(other) == target))
            ids << r.value(i, 0).toLongLong();
    }
    return ids;
}

bool PrintQueue::claim(qint64 id)
{
    const qint64 now = nowSeconds();
    // One statement decides: of two terminals only one changes the row. A
    // claim taken over from a terminal that died while sending may have
    // printed: the job goes out again under the reprint mark.
    return m_sys.DB().execute(
               QStringLiteral("UPDATE PRINTJOB SET TEKRAR = CASE WHEN DURUM = 1 THEN 1 ELSE "
                              "TEKRAR END, BELIRSIZ = BELIRSIZ + CASE WHEN DURUM = 1 THEN 1 ELSE 0 "
                              "END, DURUM = 1, SAHIP = ?, SAHIPBITIS = ? WHERE PRINTJOBID = ? AND "
                              "(DURUM = 0 OR (DURUM = 1 AND SAHIPBITIS < ?))"),
               {m_owner, now + m_claimSeconds, id, now}) == 1;
}

PrintQueue::Outcome PrintQueue::sendOne(qint64 id, QString* printerName, QString* error)
{
    if (!claim(id))
        return Outcome::NotOurs;
    TNorvaneDB& db = m_sys.DB();
    const SqlResult r = db.query(QStringLiteral("SELECT YAZICI, BELGE, ICERIK, METIN, TEKRAR, "
                                                "BELIRSIZ FROM PRINTJOB WHERE PRINTJOBID = ?"),
                                 {id});
    // The claim was just taken, so the row is there, and the TEKRAR that claim may have set is
    // read here.
    const QString asked = r.value(0, 0).toString();
    const QString document = r.value(0, 1).toString();
    const bool reprint = r.value(0, 4).toInt() != 0;
    const int unconfirmedSoFar = r.value(0, 5).toInt();

    PrinterSettings settings(m_sys);
    // The name is resolved on every send, so a job queued under an outdated name reaches the
    // corrected printer. When nothing matches, the stored name is what the caller is told.
    const QString printer = settings.resolve(asked).value_or(QString());
    *printerName = printer.isEmpty() ? asked : printer;
    const std::optional<PrinterInfo> info =
        printer.isEmpty() ? std::nullopt : settings.printer(printer);
    // Without printer info, the bytes are still decoded for the record in CP857.
    const CodePage& page = info ? *info->codePage : CodePage::cp857();
    QByteArray bytes = r.value(0, 2).toByteArray();
    QString text = r.value(0, 3).toString();
    if (text.isEmpty())
        text = readableText(bytes, page);
    // The mark is encoded in the printer's code page and placed, with CR LF, before both the bytes
    // and the record text.
    if (reprint) {
        const QString mark = reprintMark() + QStringLiteral("\r\n");
        bytes.prepend(page.encode(mark));
        text.prepend(mark);
    }

    RawPrinter::Result result;
    if (!info) {
        // The error text is set without contacting any device.
        result.error = QStringLiteral("Bu ada uyan yazıcı tanımlı değil");
    } else {
        BusyScope busy(m_sys.interaction());
        // Id 42 with document "Adisyon" gives the job name "00000042-Adisyon".
        const QString jobName =
            QStringLiteral("%1-%2").arg(id, 8, 10, QLatin1Char('0')).arg(document);
        result = RawPrinter::send(*info, bytes, jobName, settings.timeouts());
    }

    const QDateTime now = QDateTime::currentDateTime();
    switch (result.outcome) {
    case RawPrinter::Outcome::Printed:
        break;
    case RawPrinter::Outcome::NotPrinted:
        *error = result.error;
        // Each update names both the job and this owner, so a claim that another terminal took
        // over after it expired is not overwritten.
        db.execute(QStringLiteral("UPDATE PRINTJOB SET DURUM = 0, DENEME = DENEME + 1, HATA = ?, "
                                  "SONDENEME = ?, SAHIP = NULL, SAHIPBITIS = NULL "
                                  "WHERE PRINTJOBID = ? AND SAHIP = ?"),
                   {shortError(result.error), now, id, m_owner});
        return Outcome::Failed;
    case RawPrinter::Outcome::Unconfirmed: {
        *error = result.error;
        // Sent again it may print twice: a few more tries, each under the
        // reprint mark, then the job is set aside for a person to decide.
        const bool setAside = unconfirmedSoFar + 1 >= settings.unconfirmedAttemptLimit();
        db.execute(
            QStringLiteral("UPDATE PRINTJOB SET DURUM = ?, DENEME = DENEME + 1, "
                           "BELIRSIZ = BELIRSIZ + 1, TEKRAR = 1, HATA = ?, SONDENEME = ?, "
                           "SAHIP = NULL, SAHIPBITIS = NULL WHERE PRINTJOBID = ? AND "
                           "SAHIP = ?"),
            {setAside ? int(Uncertain) : int(Waiting), shortError(result.error), now, id, m_owner});
        return setAside ? Outcome::SetAside : Outcome::Failed;
    }
    }
    // Reached only for Printed. The update records the printer that printed the job, and removing
    // that printer from the reported-down set lets a later failure be reported again.
    db.execute(QStringLiteral("UPDATE PRINTJOB SET DURUM = 2, DENEME = DENEME + 1, HATA = '', "
                              "SONDENEME = ?, BASIMZAMANI = ?, BASILANYAZICI = ?, SAHIP = NULL, "
                              "SAHIPBITIS = NULL WHERE PRINTJOBID = ? AND SAHIP = ?"),
               {now, now, printer, id, m_owner});
    m_reportedDown.remove(printer);
    if (Interaction* ui = m_sys.interaction())
        ui->Printed(printer, document, text);
    return Outcome::Printed;
}

void PrintQueue::tellInRed(const QString& text)
{
    // Without an interaction object, the message goes to the messenger's ShowStatus instead.
    if (Interaction* ui = m_sys.interaction()) {
        Notice n;
        n.text = text;
        n.colour = QStringLiteral("red");
        ui->showNotice(n);
    } else {
        m_sys.messages().ShowStatus(text);
    }
}

void PrintQueue::tellWaiter(const QString& printer, const QString& error)
{
    // Marking the printer lets retryPending skip the message until the printer prints again.
    m_reportedDown.insert(printer);
    Messenger& m = m_sys.messages();
    const QString text =
        QStringLiteral("%1 %2: %3. %4")
            .arg(printer, m.translate(QStringLiteral("yazıcısına yazdırılamadı")), error,
                 m.translate(QStringLiteral("Belge kuyrukta bekliyor, yazıcı "
                                            "açılınca yeniden gönderilecek.")));
    tellInRed(text);
}

void PrintQueue::tellUncertain(qint64 id, const QString& printer, const QString& error)
{
    Messenger& m = m_sys.messages();
    const std::optional<Job> j = job(id);
    const QString text =
        printer + QLatin1Char(' ') +
        m.translate(QStringLiteral("yazıcısı belgeyi aldığını doğrulamadı")) +
        QStringLiteral(" (%1, %2 %3): %4. ")
            .arg(j ? j->document : QString(), m.translate(QStringLiteral("iş")))
            .arg(id)
            .arg(error) +
        m.translate(QStringLiteral("Belge basılmış olabilir; yazıcıdan kontrol edin. "
                                   "Kendiliğinden yeniden gönderilmeyecek."));
    tellInRed(text);
}

int PrintQueue::awaitOtherSender(qint64 id)
{
    // The other terminal gives up on its printer within the printer wait.
    const PrinterTimeouts t = PrinterSettings(m_sys).timeouts();
    // The printer wait, the close wait and two seconds more: 10000 + 500 + 2000 ms = 12.5 s with
    // the defaults, polled every 50 ms.
    QDeadlineTimer deadline(t.waitMs + t.closeMs + 2000);
    BusyScope busy(m_sys.interaction());
    for (;;) {
        const std::optional<Job> j = job(id);
        // Returns the status once it is no longer Sending, or whatever it is at the deadline; a
        // vanished job reads as waiting.
        if (!j || j->status != Sending || deadline.hasExpired())
            return j ? j->status : int(Waiting);
        QThread::msleep(50);
    }
}

bool PrintQueue::deliver(qint64 id)
{
    const std::optional<Job> target = job(id);
    if (!target)
        return false;
    // A job that is already printed is not sent again.
    if (target->status == Printed)
        return true;
    if (target->status == Uncertain)
        return false; // told when it was set aside; a person decides
    // Older jobs of the same printer go first, so that a printer that comes
    // back prints its tickets in the order they were made.
    QString printer;
    QString error;
    // Older jobs that get set aside are reported and passed over. The first failure ends the run,
    // since the printer is then taken to be down. An older job held by another terminal is left to
    // that terminal.
    for (const qint64 older : olderJobsOf(target->printer, id)) {
        QString olderError;
        const Outcome o = sendOne(older, &printer, &olderError);
        if (o == Outcome::SetAside)
            tellUncertain(older, printer, olderError);
        if (o == Outcome::Failed) {
            error = olderError;
            break;
        }
    }
    if (!error.isEmpty()) {
        // The printer has just failed; the job waits behind the others.
        m_sys.DB().execute(
            QStringLiteral("UPDATE PRINTJOB SET HATA = ? WHERE PRINTJOBID = ? AND DURUM = 0"),
            {shortError(error), id});
        tellWaiter(printer, error);
        return false;
    }
    switch (sendOne(id, &printer, &error)) {
    case Outcome::Printed:
        return true;
    case Outcome::Failed:
        tellWaiter(printer, error);
        return false;
    case Outcome::SetAside:
        tellUncertain(id, printer, error);
        return false;
    case Outcome::NotOurs:
        break;
    }
    // Another terminal is sending it, or has printed it meanwhile: its word
    // counts for this one too.
    switch (awaitOtherSender(id)) {
    case Printed:
        return true;
    case Uncertain:
        // The stored printer name is reported, together with the error the other terminal stored.
        tellUncertain(id, target->printer, job(id).value_or(Job{}).error);
        return false;
    default:
        tellWaiter(target->printer, job(id).value_or(Job{}).error);
        return false;
    }
}

void PrintQueue::releaseClaimsOfEndedRuns()
{
    // A claim of this computer whose programme is no longer running was cut
    // short (the programme ended while sending): it need not wait for its
    // time to run out. Whether the printer got the bytes cannot be known; a
    // repeated ticket under the reprint mark costs less than a lost one.
    const QString computer = m_sys.config().computerName().left(60) + QLatin1Char('#');
    const SqlResult r = m_sys.DB().query(
        QStringLiteral("SELECT DISTINCT SAHIP FROM PRINTJOB WHERE DURUM = 1 AND SAHIP LIKE ?"),
        {computer + QLatin1Char('%')});
    for (int i = 0; i < r.size(); ++i) {
        const QString owner = r.value(i, 0).toString();
        if (owner == m_owner || !owner.startsWith(computer))
            continue;
        bool ok = false;
        // The pid is the text between the computer part and the next '#'.
        const qint64 pid =
            owner.mid(computer.size()).section(QLatin1Char('#'), 0, 0).toLongLong(&ok);
        // Signal 0 only tests whether the process exists. A running process, or this process under
        // another owner, keeps its claims; a pid that is not running, or an owner that does not
        // parse, has its claims released.
        if (ok && pid > 0 &&
            (pid == QCoreApplication::applicationPid() || ::kill(pid_t(pid), 0) == 0))
            continue;
        // Released jobs go back to waiting under the reprint mark, with one more unconfirmed try.
        m_sys.DB().execute(QStringLiteral("UPDATE PRINTJOB SET DURUM = 0, TEKRAR = 1, BELIRSIZ = "
                                          "BELIRSIZ + 1, SAHIP = NULL, SAHIPBITIS = NULL WHERE "
                                          "DURUM = 1 AND SAHIP = ?"),
                           {owner});
    }
}

int PrintQueue::retryPending()
{
    pruneOncePerDay();
    releaseClaimsOfEndedRuns();
    int printed = 0;
    QSet<QString> failedNow;
    for (const qint64 id : waitingIds({}, 0)) {
        const std::optional<Job> j = job(id);
        if (!j)
            continue;
        // Once a printer fails in this round, its other jobs are skipped. The key is the resolved
        // name or, when nothing resolves, the stored name, which matches the name sendOne reports.
        const QString resolved = PrinterSettings(m_sys).resolve(j->printer).value_or(QString());
        if (failedNow.contains(resolved.isEmpty() ? j->printer : resolved))
            continue;
        QString printer;
        QString error;
        switch (sendOne(id, &printer, &error)) {
        case Outcome::Printed:
            ++printed;
            break;
        case Outcome::Failed:
            failedNow.insert(printer);
            // A printer that stays off is reported once, not every round.
            if (!m_reportedDown.contains(printer))
                tellWaiter(printer, error);
            break;
        case Outcome::SetAside:
            tellUncertain(id, printer, error);
            break;
        case Outcome::NotOurs:
            break;
        }
    }
    // The count covers only jobs this terminal printed in this round.
    return printed;
}

bool PrintQueue::confirmPrinted(qint64 id)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Only a set-aside job (DURUM 3) can be confirmed; true when exactly one row changed.
    return m_sys.DB().execute(QStringLiteral("UPDATE PRINTJOB SET DURUM = 2, HATA = '', "
                                             "BASIMZAMANI = ? WHERE PRINTJOBID = ? AND DURUM = 3"),
                              {now, id}) == 1;
}

bool PrintQueue::sendAgain(qint64 id)
{
    // A set-aside job goes back to waiting with its unconfirmed count reset, so it gets the full
    // number of tries again, each under the reprint mark.
    return m_sys.DB().execute(QStringLiteral("UPDATE PRINTJOB SET DURUM = 0, BELIRSIZ = 0, "
                                             "TEKRAR = 1 WHERE PRINTJOBID = ? AND DURUM = 3"),
                              {id}) == 1;
}

int PrintQueue::pruneHistory()
{
    const int days = PrinterSettings(m_sys).printedJobDays();
    const QDateTime cutoff = QDateTime::currentDateTime().addDays(-days);
    // Printed jobs older than the kept days (30 by default) lose their bytes and text, while the
    // row with its status and times stays. The count of changed rows is returned.
    return m_sys.DB().execute(
        QStringLiteral("UPDATE PRINTJOB SET ICERIK = NULL, METIN = NULL WHERE DURUM = 2 AND "
                       "BASIMZAMANI < ? AND (ICERIK IS NOT NULL OR METIN IS NOT NULL)"),
        {cutoff});
}

void PrintQueue::pruneOncePerDay()
{
    const qint64 now = nowSeconds();
    qint64 last = g_lastPrune.load();
    // compare_exchange lets only one caller in the process prune when several pass the time check
    // together. The first call of a run always prunes, because the last time starts at 0.
    if (now - last < 24 * 3600 || !g_lastPrune.compare_exchange_strong(last, now))
        return;
    pruneHistory();
}

} // namespace kavro
