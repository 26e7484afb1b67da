#include "printing/printqueue.h"

#include "data/codepage.h"
#include "data/interaction.h"
#include "data/systemdatamodule.h"
#include "printing/printersettings.h"
#include "printing/rawprinter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRandomGenerator>

#include <signal.h>

namespace kavro {

namespace {

qint64 nowSeconds()
{
    return QDateTime::currentSecsSinceEpoch();
}

QString shortError(const QString& error)
{
    return error.left(250);
}

// Text for the print record when the caller gave none: the bytes in the
// printer's code page, without control bytes.
QString readableText(const QByteArray& bytes, const CodePage& page)
{
    QString text = page.decode(bytes);
    QString out;
    out.reserve(text.size());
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

qint64 PrintQueue::submit(const QString& printer, const QString& documentName,
                          const QByteArray& bytes, const QString& text)
{
    const SqlResult r = m_sys.DB().query(
        QStringLiteral("INSERT INTO PRINTJOB (YAZICI, BELGE, ICERIK, METIN, DURUM, DENEME, HATA, "
                       "TERMINAL, KAYITZAMANI) VALUES (?, ?, ?, ?, 0, 0, '', ?, ?) "
                       "RETURNING PRINTJOBID"),
        {printer, documentName.left(255), bytes, text, m_sys.config().computerName(),
         QDateTime::currentDateTime()});
    return r.scalar().toLongLong();
}

std::optional<PrintQueue::Job> PrintQueue::job(qint64 id)
{
    const SqlResult r = m_sys.DB().query(
        QStringLiteral("SELECT PRINTJOBID, YAZICI, BELGE, DURUM, DENEME, HATA FROM PRINTJOB "
                       "WHERE PRINTJOBID = ?"),
        {id});
    if (r.isEmpty())
        return std::nullopt;
    Job j;
    j.id = r.value(0, 0).toLongLong();
    j.printer = r.value(0, 1).toString();
    j.document = r.value(0, 2).toString();
    j.status = r.value(0, 3).toInt();
    j.attempts = r.value(0, 4).toInt();
    j.error = r.value(0, 5).toString();
    return j;
}

QList<PrintQueue::Job> PrintQueue::waitingJobs(const QString& printer)
{
    QList<Job> jobs;
    for (const qint64 id : waitingIds(printer, 0)) {
        if (const auto j = job(id))
            jobs << *j;
    }
    return jobs;
}

// Waiting jobs, and jobs whose claimant let the claim run out.
QList<qint64> PrintQueue::waitingIds(const QString& printer, qint64 before)
{
    QString sql = QStringLiteral("SELECT PRINTJOBID FROM PRINTJOB WHERE (DURUM = 0 OR (DURUM = 1 "
                                 "AND SAHIPBITIS < ?))");
    QVariantList params{nowSeconds()};
    if (!printer.isEmpty()) {
        sql += QStringLiteral(" AND YAZICI = ?");
        params << printer;
    }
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

bool PrintQueue::claim(qint64 id)
{
    const qint64 now = nowSeconds();
    // One statement decides: of two terminals only one changes the row.
    return m_sys.DB().execute(
               QStringLiteral("UPDATE PRINTJOB SET DURUM = 1, SAHIP = ?, SAHIPBITIS = ? WHERE "
                              "PRINTJOBID = ? AND (DURUM = 0 OR (DURUM = 1 AND SAHIPBITIS < ?))"),
               {m_owner, now + m_claimSeconds, id, now}) == 1;
}

PrintQueue::Outcome PrintQueue::sendOne(qint64 id, QString* printerName, QString* error)
{
    if (!claim(id))
        return Outcome::NotOurs;
    TNorvaneDB& db = m_sys.DB();
    const SqlResult r = db.query(
        QStringLiteral("SELECT YAZICI, BELGE, ICERIK, METIN FROM PRINTJOB WHERE PRINTJOBID = ?"),
        {id});
    const QString printer = r.value(0, 0).toString();
    const QString document = r.value(0, 1).toString();
    const QByteArray bytes = r.value(0, 2).toByteArray();
    *printerName = printer;

    PrinterSettings settings(m_sys);
    const std::optional<PrinterInfo> info = settings.printer(printer);
    RawPrinter::Result result;
    if (!info) {
        result.error = QStringLiteral("Yazıcının adresi tanımlı değil");
    } else {
        BusyScope busy(m_sys.interaction());
        const QString jobName =
            QStringLiteral("%1-%2").arg(id, 8, 10, QLatin1Char('0')).arg(document);
        result = RawPrinter::send(info->address, bytes, jobName, settings.timeouts());
    }

    const QDateTime now = QDateTime::currentDateTime();
    if (!result.ok) {
        *error = result.error;
        db.execute(QStringLiteral("UPDATE PRINTJOB SET DURUM = 0, DENEME = DENEME + 1, HATA = ?, "
                                  "SONDENEME = ?, SAHIP = NULL, SAHIPBITIS = NULL "
                                  "WHERE PRINTJOBID = ? AND SAHIP = ?"),
                   {shortError(result.error), now, id, m_owner});
        return Outcome::Failed;
    }
    db.execute(QStringLiteral("UPDATE PRINTJOB SET DURUM = 2, DENEME = DENEME + 1, HATA = '', "
                              "SONDENEME = ?, BASIMZAMANI = ?, SAHIP = NULL, SAHIPBITIS = NULL "
                              "WHERE PRINTJOBID = ? AND SAHIP = ?"),
               {now, now, id, m_owner});
    m_reportedDown.remove(printer);
    if (Interaction* ui = m_sys.interaction()) {
        QString text = r.value(0, 3).toString();
        if (text.isEmpty())
            text = readableText(bytes, info ? *info->codePage : CodePage::cp857());
        ui->Printed(printer, document, text);
    }
    return Outcome::Printed;
}

void PrintQueue::tellWaiter(const QString& printer, const QString& error)
{
    m_reportedDown.insert(printer);
    Messenger& m = m_sys.messages();
    const QString text =
        QStringLiteral("%1 %2: %3. %4")
            .arg(printer, m.translate(QStringLiteral("yazıcısına yazdırılamadı")), error,
                 m.translate(QStringLiteral("Belge kuyrukta bekliyor, yazıcı "
                                            "açılınca yeniden gönderilecek.")));
    if (Interaction* ui = m_sys.interaction()) {
        Notice n;
        n.text = text;
        n.colour = QStringLiteral("red");
        ui->showNotice(n);
    } else {
        m.ShowStatus(text);
    }
}

bool PrintQueue::deliver(qint64 id)
{
    const std::optional<Job> target = job(id);
    if (!target)
        return false;
    if (target->status == Printed)
        return true;
    // Older jobs of the same printer go first, so that a printer that comes
    // back prints its tickets in the order they were made.
    QString printer;
    QString error;
    for (const qint64 older : waitingIds(target->printer, id)) {
        if (sendOne(older, &printer, &error) == Outcome::Failed)
            break;
    }
    if (!error.isEmpty()) {
        // The printer has just failed; the job waits behind the others.
        m_sys.DB().execute(
            QStringLiteral("UPDATE PRINTJOB SET HATA = ? WHERE PRINTJOBID = ? AND DURUM = 0"),
            {shortError(error), id});
        tellWaiter(target->printer, error);
        return false;
    }
    switch (sendOne(id, &printer, &error)) {
    case Outcome::Printed:
        return true;
    case Outcome::Failed:
        tellWaiter(target->printer, error);
        return false;
    case Outcome::NotOurs:
        break;
    }
    // Another terminal holds it, or printed it meanwhile.
    const std::optional<Job> now = job(id);
    return now && now->status == Printed;
}

void PrintQueue::releaseClaimsOfEndedRuns()
{
    // A claim of this computer whose programme is no longer running was cut
    // short (the programme ended while sending): it need not wait for its
    // time to run out. Whether the printer got the bytes cannot be known; a
    // repeated ticket costs less than a lost one.
    const QString computer = m_sys.config().computerName().left(60) + QLatin1Char('#');
    const SqlResult r = m_sys.DB().query(
        QStringLiteral("SELECT DISTINCT SAHIP FROM PRINTJOB WHERE DURUM = 1 AND SAHIP LIKE ?"),
        {computer + QLatin1Char('%')});
    for (int i = 0; i < r.size(); ++i) {
        const QString owner = r.value(i, 0).toString();
        if (owner == m_owner || !owner.startsWith(computer))
            continue;
        bool ok = false;
        const qint64 pid =
            owner.mid(computer.size()).section(QLatin1Char('#'), 0, 0).toLongLong(&ok);
        if (ok && pid > 0 &&
            (pid == QCoreApplication::applicationPid() || ::kill(pid_t(pid), 0) == 0))
            continue;
        m_sys.DB().execute(QStringLiteral("UPDATE PRINTJOB SET DURUM = 0, SAHIP = NULL, "
                                          "SAHIPBITIS = NULL WHERE DURUM = 1 AND SAHIP = ?"),
                           {owner});
    }
}

int PrintQueue::retryPending()
{
    releaseClaimsOfEndedRuns();
    int printed = 0;
    QSet<QString> failedNow;
    for (const qint64 id : waitingIds({}, 0)) {
        const std::optional<Job> j = job(id);
        if (!j || failedNow.contains(j->printer))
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
        case Outcome::NotOurs:
            break;
        }
    }
    return printed;
}

} // namespace kavro
