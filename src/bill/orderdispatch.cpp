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

const QString kTicketTemplate = QStringLiteral("SIPARIS.RPF");

// Keeps the bill module's "dispatch running" mark for the length of a
// dispatch, also when it ends early.
class RunningMark
{
public:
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

// A line is on a ticket that has not reached its printer yet.
const QString kOnWaitingTicket =
    QStringLiteral("EXISTS (SELECT 1 FROM PRINTJOBSATIR L JOIN PRINTJOB J ON "
                   "J.PRINTJOBID=L.PRINTJOBID WHERE L.SATIRCOUNTER=A.COUNTER AND J.DURUM<>2)");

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

bool OrderDispatch::DispatchOrders()
{
    m_error.clear();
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
    try {
        retryWaitingTickets(fisCounter);
        settlePrintedTickets(fisCounter);
        const QList<NewLine> lines = newLines(fisCounter);
        QList<qint64> withoutTicket;
        for (int place = 1; place <= 4; ++place) {
            QList<qint64> ofPlace;
            for (const NewLine& l : lines) {
                if (l.place == place)
                    ofPlace << l.counter;
            }
            if (ofPlace.isEmpty())
                continue;
            const QString printer = groupPrinter(place);
            if (printer.isEmpty()) {
                withoutTicket << ofPlace;
                continue;
            }
            int count = 0;
            const qint64 job = queueTicket(printer, fisCounter, place, ofPlace, &count);
            if (job == 0) {
                // The template failed: what is queued so far stays, the rest
                // waits for the next dispatch.
                m_sys.messages().ReportError(m_error);
                return false;
            }
            if (PrintQueue(m_sys).deliver(job)) {
                markSent(ofPlace);
                if (tellWaiter)
                    m_sys.messages().ShowInfo(sentText(place, count, printer));
            }
        }
        for (const NewLine& l : lines) {
            if (l.place < 1 || l.place > 4)
                withoutTicket << l.counter;
        }
        markSent(withoutTicket);
    } catch (const DbError& e) {
        m_sys.messages().ReportError(e.message());
    }
    return true;
}

void OrderDispatch::retryWaitingTickets(qint64 fisCounter)
{
    const SqlResult waiting = m_sys.DB().query(
        QStringLiteral("SELECT DISTINCT J.PRINTJOBID FROM PRINTJOB J JOIN PRINTJOBSATIR L ON "
                       "L.PRINTJOBID=J.PRINTJOBID WHERE L.FISCOUNTER=? AND J.DURUM<>2 "
                       "ORDER BY J.PRINTJOBID"),
        {fisCounter});
    PrintQueue queue(m_sys);
    for (int i = 0; i < waiting.size(); ++i)
        queue.deliver(waiting.value(i, 0).toLongLong());
}

void OrderDispatch::settlePrintedTickets(qint64 fisCounter)
{
    m_sys.DB().execute(
        QStringLiteral("UPDATE ADSSATIR SET SIP=1 WHERE FISCOUNTER=? AND SIP=0 AND COUNTER IN "
                       "(SELECT L.SATIRCOUNTER FROM PRINTJOBSATIR L JOIN PRINTJOB J ON "
                       "J.PRINTJOBID=L.PRINTJOBID WHERE L.FISCOUNTER=? AND J.DURUM=2)"),
        {fisCounter, fisCounter});
}

void OrderDispatch::SettlePrintedTickets(TFSDM& sys)
{
    sys.DB().execute(
        QStringLiteral("UPDATE ADSSATIR SET SIP=1 WHERE COALESCE(SIP,0)=0 AND EXISTS (SELECT 1 "
                       "FROM PRINTJOBSATIR L JOIN PRINTJOB J ON J.PRINTJOBID=L.PRINTJOBID WHERE "
                       "L.SATIRCOUNTER=ADSSATIR.COUNTER AND J.DURUM=2)"));
}

QList<OrderDispatch::NewLine> OrderDispatch::newLines(qint64 fisCounter)
{
    const SqlResult rows = m_sys.DB().query(
        QStringLiteral("SELECT A.COUNTER, COALESCE(S.HYERI,0) FROM ADSSATIR A LEFT JOIN STOK S "
                       "ON S.STOKID=A.STOKID WHERE A.FISCOUNTER=? AND COALESCE(A.SIP,0)=0 "
                       "AND NOT ") +
            kOnWaitingTicket + QStringLiteral(" ORDER BY A.COUNTER"),
        {fisCounter});
    QList<NewLine> lines;
    lines.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        lines.append({rows.value(i, 0).toLongLong(), rows.value(i, 1).toInt()});
    return lines;
}

QString OrderDispatch::groupPrinter(int place) const
{
    return PrinterSettings(m_sys)
        .departmentPrinter(m_bill.check().departmentCode().trimmed(),
                           QStringLiteral(" Nolu Departman %1.GrupYazicisi").arg(place))
        .trimmed();
}

qint64 OrderDispatch::queueTicket(const QString& printer, qint64 fisCounter, int place,
                                  const QList<qint64>& lines, int* count)
{
    TNorvaneDB& db = m_sys.DB();
    const TemplateData detail = CheckDocumentData::placeLines(db, fisCounter, place, lines);
    *count = detail.rowCount();
    TemplateEngine engine(m_sys);
    const TextDocument ticket =
        engine.fill(kTicketTemplate, CheckDocumentData::master(m_bill), detail);
    if (!ticket.ok()) {
        m_error = ticket.error;
        return 0;
    }
    const std::optional<PrinterInfo> info = PrinterSettings(m_sys).printer(printer);
    const CodePage& page = info && info->codePage ? *info->codePage : CodePage::cp857();
    const QString text = ticket.text() + QStringLiteral("\r\n");
    // The job and the lines it carries are stored together: a ticket that
    // reached its printer always finds its lines, even after a restart.
    Transaction tx(db);
    const qint64 job = PrintQueue(m_sys).submit(
        printer, kTicketTemplate, PrinterCodes::toBytes(text, page), PrinterCodes::stripped(text));
    for (qint64 line : lines)
        db.execute(QStringLiteral("INSERT INTO PRINTJOBSATIR (PRINTJOBID,FISCOUNTER,SATIRCOUNTER) "
                                  "VALUES (?,?,?)"),
                   {job, fisCounter, line});
    tx.commit();
    return job;
}

void OrderDispatch::markSent(const QList<qint64>& lines)
{
    if (lines.isEmpty())
        return;
    QVariantList params;
    for (qint64 line : lines)
        params << line;
    m_sys.DB().execute(QStringLiteral("UPDATE ADSSATIR SET SIP=1 WHERE COUNTER IN (") +
                           CheckDocumentData::placeholders(lines.size()) + QLatin1Char(')'),
                       params);
}

} // namespace kavro
