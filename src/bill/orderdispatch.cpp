/*
 * Sends the unsent lines of the current check to up to four preparation places. DispatchOrders
 * first retries this check's tickets still waiting in the queue. It then reads each line with SIP
 * unset together with its product's place, and for places 1 to 4 resolves the department's printer
 * setting and calls queueTicket. queueTicket claims the lines, fills the template and submits a
 * print job in one transaction. Lines with no ticket are marked sent at the end, and m_error and
 * m_linesLeft are reset on each call and carry the outcome back.
 */
#include "bill/orderdispatch.h"

#include "bill/checkdocumentdata.h"
#include "bill/checkmodule.h"
#include "data/codepage.h"
#include "data/configstore.h"
#include "data/dberror.h"
#include "data/messenger.h"
#include "data/norvanedb.h"
#include "data/systemdatamodule.h"
#include "data/transaction.h"
#include "printing/printercodes.h"
#include "printing/printersettings.h"
#include "printing/printqueue.h"
#include "printing/templateengine.h"

namespace kavro {

namespace {

// Used both to fill the ticket and as the job's template name in the print queue.
const QString kTicketTemplate = QStringLiteral("SIPARIS.RPF");

// Keeps the bill module's "dispatch running" mark for the length of a
// dispatch, also when it ends early.
class RunningMark
{
public:
    // Made only after the configuration checks, so a dispatch that is off never shows as running;
    // the destructor clears the mark on every return path.
    explicit RunningMark(TFDM& bill)
        : m_bill(bill)
    {
        m_bill.setDispatchRunning(true);
    }
    ~RunningMark() { m_bill.setDispatchRunning(false); }
    RunningMark(const RunningMark&) = delete;
    RunningMark& operator=(const RunningMark&) = delete;

private:
    TFDM& m_bill;
};

} // namespace

OrderDispatch::OrderDispatch(TFSDM& sys, TFDM& bill)
    : m_sys(sys)
    , m_bill(bill)
{
}

QString OrderDispatch::sentText(int place, int count, const QString& printer)
{
    return QStringLiteral("%1 Nolu Gruba ait %2 Adet Ürün %3 Adlı Yazıcıya Gönderildi.")
        .arg(place)
        .arg(count)
        .arg(printer);
}

QString OrderDispatch::noPrinterText(int place, const QString& name)
{
    return QStringLiteral("%1 Nolu Grubun Yazıcısı Bulunamadı : %2\rBu Gruba Ait Ürünler "
                          "Gönderilmedi; Yazıcı Ayarı Düzeltilince Gönderilecek.")
        .arg(place)
        .arg(name);
}

bool OrderDispatch::DispatchOrders()
{
    m_error.clear();
    m_linesLeft = false;
    if (!m_bill.hasCheck())
        return true;
    ConfigStore& config = m_sys.config();
    if (config.ReadConfig(QStringLiteral("Siparis"), QStringLiteral("Siparis Cıktıları Verilsin"),
                          QStringLiteral("0")) != QLatin1String("1"))
        return true; // dispatch is off: the lines stay new
    const bool tellWaiter =
        config.ReadConfig(QStringLiteral("Sipariş"), QStringLiteral("Gönderince Garsona Mesaj Ver"),
                          QStringLiteral("1")) == QLatin1String("1");
    RunningMark running(m_bill);
    const qint64 fisCounter = m_bill.fisCounter();
    QList<NewLine> lines;
    try {
        retryWaitingTickets(fisCounter);
        lines = newLines(fisCounter);
    } catch (const DbError& e) {
        m_sys.messages().ReportError(e.message());
        m_linesLeft = true;
        return true;
    }
    LineClaims claims(m_sys.DB());
    QList<qint64> withoutTicket;
    // One notice for the whole dispatch, a line per printer: a waiter taps
    // it away once, not once per printer.
    QStringList sent;
    for (const NewLine& l : lines) {
        // Places outside 1..4 get no ticket. This includes the 0 that COALESCE gives when the
        // product has no place or no card.
        if (l.place < 1 || l.place > 4)
            withoutTicket << l.counter;
    }
    for (int place = 1; place <= 4; ++place) {
        QList<qint64> ofPlace;
        for (const NewLine& l : lines) {
            if (l.place == place)
                ofPlace << l.counter;
        }
        if (ofPlace.isEmpty())
            continue;
        const QString setting = groupPrinterSetting(place);
        // An empty setting means the place prints nothing, so its lines join those marked sent
        // without a ticket.
        if (setting.isEmpty()) {
            withoutTicket << ofPlace;
            continue;
        }
        const std::optional<QString> printer = PrinterSettings(m_sys).resolve(setting);
        // The lines stay new and m_linesLeft is set; the loop goes on with the next place.
        if (!printer) {
            m_linesLeft = true;
            m_bill.ShowNotice(noPrinterText(place, setting));
            continue;
        }
        try {
            int count = 0;
            const std::optional<qint64> job = queueTicket(*printer, fisCounter, ofPlace, &count);
            if (!job) {
                // The template failed: what is queued so far stays, the rest
                // waits for the next dispatch.
                m_sys.messages().ReportError(m_error);
                // This return also skips markSentWithoutTicket and the summary, so lines of no
                // place stay new until the next dispatch too.
                return false;
            }
            // Job 0 means another terminal claimed the lines first. A job that deliver does not
            // report as delivered stays queued for retryWaitingTickets and gets no line in the
            // message.
            if (*job != 0 && PrintQueue(m_sys).deliver(*job))
                sent << sentText(place, count, *printer);
        } catch (const DbError& e) {
            // Nothing of this place was claimed; the others go on.
            m_sys.messages().ReportError(e.message());
            m_linesLeft = true;
        }
    }
    try {
        // Runs after every place, including ones that failed; a failure here is reported but does
        // not set linesLeft.
        claims.markSentWithoutTicket(fisCounter, withoutTicket);
    } catch (const DbError& e) {
        m_sys.messages().ReportError(e.message());
    }
    if (tellWaiter && !sent.isEmpty())
        m_sys.messages().ShowInfo(sent.join(QLatin1Char('\n')));
    return true;
}

void OrderDispatch::retryWaitingTickets(qint64 fisCounter)
{
    // Each job with DURUM other than 2 that carries any line of this check, listed once, oldest id
    // first.
    const SqlResult waiting = m_sys.DB().query(
        QStringLiteral("SELECT DISTINCT J.PRINTJOBID FROM PRINTJOB J JOIN PRINTJOBSATIR L ON "
                       "L.PRINTJOBID=J.PRINTJOBID WHERE L.FISCOUNTER=? AND J.DURUM<>2 "
                       "ORDER BY J.PRINTJOBID"),
        {fisCounter});
    PrintQueue queue(m_sys);
    for (int i = 0; i < waiting.size(); ++i)
        queue.deliver(waiting.value(i, 0).toLongLong());
}

QList<OrderDispatch::NewLine> OrderDispatch::newLines(qint64 fisCounter)
{
    // SIP null or 0 marks a line as not yet sent; the place is the product's HYERI, in entry
    // order.
    const SqlResult rows = m_sys.DB().query(
        QStringLiteral("SELECT A.COUNTER, COALESCE(S.HYERI,0) FROM ADSSATIR A LEFT JOIN STOK S "
                       "ON S.STOKID=A.STOKID WHERE A.FISCOUNTER=? AND COALESCE(A.SIP,0)=0 "
                       "ORDER BY A.COUNTER"),
        {fisCounter});
    QList<NewLine> lines;
    lines.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        lines.append({rows.value(i, 0).toLongLong(), rows.value(i, 1).toInt()});
    return lines;
}

QString OrderDispatch::groupPrinterSetting(int place) const
{
    // The key carries the place number and is looked up for the check's trimmed department code;
    // trimming the result makes a blank setting count as empty.
    return PrinterSettings(m_sys)
        .departmentPrinter(m_bill.check().departmentCode().trimmed(),
                           QStringLiteral(" Nolu Departman %1.GrupYazicisi").arg(place))
        .trimmed();
}

std::optional<qint64> OrderDispatch::queueTicket(const QString& printer, qint64 fisCounter,
                                                 const QList<qint64>& lines, int* count)
{
    TNorvaneDB& db = m_sys.DB();
    // The claim, the ticket and the lines it carries are one unit of work: a
    // ticket that cannot be stored leaves its lines new, and a stored ticket
    // always finds its lines, also after a restart.
    Transaction tx(db);
    LineClaims claims(db);
    // Only the listed lines that are still unsent come back. When another terminal took them all,
    // the empty transaction is committed and 0 returned.
    const QList<ClaimedLine> claimed = claims.claimUnsent(fisCounter, lines);
    if (claimed.isEmpty()) {
        tx.commit();
        return 0;
    }
    const TemplateData detail = CheckDocumentData::ticketLines(db, fisCounter, claimed);
    *count = detail.rowCount();
    TemplateEngine engine(m_sys);
    const TextDocument ticket =
        engine.fill(kTicketTemplate, CheckDocumentData::master(m_bill), detail);
    if (!ticket.ok()) {
        m_error = ticket.error;
        return std::nullopt; // rolled back: the lines stay new
    }
    const std::optional<PrinterInfo> info = PrinterSettings(m_sys).printer(printer);
    const CodePage& page = info && info->codePage ? *info->codePage : CodePage::cp857();
    const QString text = ticket.text() + QStringLiteral("\r\n");
    const qint64 job = PrintQueue(m_sys).submit(
        printer, kTicketTemplate, PrinterCodes::toBytes(text, page), PrinterCodes::stripped(text));
    // The record ties the claimed lines to the job inside the same transaction, so the commit
    // makes claim, job and record visible together.
    claims.record(job, fisCounter, claimed, LineClaims::Document::Ticket);
    tx.commit();
    return job;
}

} // namespace kavro
