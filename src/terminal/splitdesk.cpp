#include "terminal/splitdesk.h"

#include "bill/checkmodule.h"
#include "bill/checksplit.h"
#include "bill/linestore.h"
#include "data/dberror.h"
#include "data/norvanedb.h"
#include "data/systemdatamodule.h"
#include "data/terminalstate.h"
#include "data/transaction.h"
#include "data/userrefusal.h"
#include "terminal/checkprinting.h"
#include "terminal/paymentdesk.h"

namespace kavro {

namespace {

const QString kRed = QStringLiteral("red");
const QString kMaroon = QStringLiteral("maroon");
const QString kBlue = QStringLiteral("blue");

} // namespace

SplitDesk::SplitDesk(TFSDM& sys, TerminalState& state, TFDM& bill, CheckPrinting& printing,
                     const PaymentDesk& payment)
    : m_sys(sys)
    , m_state(state)
    , m_bill(bill)
    , m_printing(printing)
    , m_payment(payment)
{
}

void SplitDesk::changed()
{
    if (m_changed)
        m_changed();
}

bool SplitDesk::Start()
{
    m_open = false;
    m_awaitingPayment = false;
    if (!m_bill.hasCheck()) {
        m_bill.ShowNotice(noCheckText(), false, 20, kRed);
        return false;
    }
    if (m_rights && !m_rights(QStringLiteral("CEK BOL")))
        return false;
    if (m_bill.RefuseIfClosed()) {
        changed();
        return false;
    }
    try {
        // A line not on an interim check yet would reach the new check
        // without the guest ever having seen it.
        const qint64 unprinted =
            m_sys.DB()
                .scalar(QStringLiteral("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=? AND "
                                       "COALESCE(YAZ,0)=0"),
                        {m_bill.fisCounter()})
                .toLongLong();
        if (unprinted > 0) {
            m_bill.ShowNotice(unprintedText(), false, 20, kRed);
            return false;
        }
    } catch (const DbError& e) {
        m_sys.messages().ReportError(e.message());
        return false;
    }
    m_old = Side();
    m_new = Side();
    m_old.fisCounter = m_bill.fisCounter();
    m_splitNumber = 1;
    m_completed = 0;
    m_open = true;
    reload();
    return m_open;
}

Decimal SplitDesk::netTotal(const QList<CheckLine>& lines) const
{
    Decimal sum;
    for (const CheckLine& l : lines)
        sum += l.amount() - l.discountAmount();
    return sum.rounded(m_bill.decimals());
}

void SplitDesk::reload()
{
    // The old check is the bill module's current check: the screen behind
    // the dialog shows what the database holds.
    if (!m_bill.OpenCheck(QString(), m_old.fisCounter) || m_bill.isClosed()) {
        // Closed or gone at another terminal: the move that found it so
        // has said why.
        m_bill.ReleaseCheck();
        closeDesk();
        changed();
        return;
    }
    const CheckRow& row = m_bill.check();
    m_old.tableNo = row.tableNo();
    m_old.waiter = row.text(QStringLiteral("GADI"));
    m_old.opened = row.value(QStringLiteral("ASAATI")).toDateTime();
    m_old.lines = m_bill.lines();
    m_old.total = netTotal(m_old.lines);
    try {
        m_new.lines = m_new.fisCounter == 0 ? QList<CheckLine>()
                                            : LineStore(m_sys.DB()).visibleLines(m_new.fisCounter);
    } catch (const DbError& e) {
        m_sys.messages().ReportError(e.message());
        m_new.lines.clear();
    }
    m_new.total = netTotal(m_new.lines);
    changed();
}

void SplitDesk::closeDesk()
{
    m_open = false;
    m_awaitingPayment = false;
    m_new = Side();
}

bool SplitDesk::MoveRight(int index, bool whole)
{
    return move(true, index, whole);
}

bool SplitDesk::MoveBack(int index, bool whole)
{
    return move(false, index, whole);
}

bool SplitDesk::move(bool right, int index, bool whole)
{
    if (!m_open || m_awaitingPayment)
        return false;
    const QList<CheckLine>& from = right ? m_old.lines : m_new.lines;
    if (index < 0 || index >= from.size())
        return false;
    const CheckLine line = from.at(index);
    CheckSplit split(m_sys.DB(), m_bill.decimals());
    const bool moved = attempt([&] {
        if (right) {
            CheckSplit::NewCheck values;
            values.splitNumber = m_splitNumber;
            values.programDate = m_sys.programDate();
            values.now = m_state.now();
            values.cashier = m_state.cashierCode;
            const CheckSplit::Moved moved =
                split.move(m_old.fisCounter, line.counter, m_new.fisCounter, whole, values);
            if (m_new.fisCounter == 0) {
                m_new.fisCounter = moved.target;
                m_new.tableNo = moved.targetTable;
                m_new.waiter = m_bill.check().text(QStringLiteral("GADI"));
                m_new.opened = values.now;
            }
        } else {
            // A new check emptied again goes: the next move makes it anew.
            const CheckSplit::Moved moved =
                split.move(m_new.fisCounter, line.counter, m_old.fisCounter, whole, {}, true);
            if (moved.sourceGone)
                m_new = Side();
        }
    });
    reload();
    return moved;
}

bool SplitDesk::attempt(const std::function<void()>& work)
{
    // A refusal (a check closed elsewhere, a line gone) or a failure leaves
    // both checks as they were; the caller reads them again either way.
    try {
        work();
        return true;
    } catch (const UserRefusal& e) {
        m_bill.ShowNotice(e.message(), false, 20, kRed);
    } catch (const DbError& e) {
        m_bill.ShowNotice(e.message(), false, 20, kRed);
    }
    return false;
}

bool SplitDesk::Split()
{
    if (!m_open || m_awaitingPayment || m_new.lines.isEmpty())
        return false;
    if (m_bill.ShowNotice(printerText(), true, 20, kBlue) != 1)
        return false;
    const qint64 fresh = m_new.fisCounter;
    try {
        // The new check's own interim check prints all of its lines; what
        // went to the kitchen stays sent.
        TNorvaneDB& db = m_sys.DB();
        Transaction tx(db);
        db.execute(QStringLiteral("UPDATE ADSSATIR SET YAZ=0 WHERE FISCOUNTER=?"), {fresh});
        db.execute(QStringLiteral("UPDATE ADISYON SET YAZCOUNT=0 WHERE FISCOUNTER=?"), {fresh});
        tx.commit();
    } catch (const DbError& e) {
        m_bill.ShowNotice(e.message(), false, 20, kRed);
        reload();
        return false;
    }
    m_new = Side();
    ++m_splitNumber;
    ++m_completed;
    m_bill.OpenCheck(QString(), fresh);
    changed();
    if (m_bill.ShowNotice(paymentQuestion(), true, 20, kMaroon) == 1) {
        m_awaitingPayment = true;
        if (m_startPayment && m_startPayment()) {
            if (m_paymentWindow)
                m_paymentWindow();
            if (m_payment.isOpen())
                return true; // goes on at Resume
        }
    } else if (m_bill.hasCheck()) {
        m_printing.InterimCheck();
    }
    finishSplit();
    return true;
}

bool SplitDesk::Resume()
{
    if (!m_awaitingPayment || m_payment.isOpen())
        return false;
    return finishSplit();
}

bool SplitDesk::finishSplit()
{
    m_awaitingPayment = false;
    reload();
    if (!m_open)
        return false;
    if (!m_old.lines.isEmpty())
        return true;
    // Everything went to new checks: what is left of the old one (its
    // comment lines, or nothing) is paid and the desk closes.
    m_bill.ShowNotice(
        QStringLiteral("Adisyon %1 Adede Bölündü, Eski Çeki Takınız").arg(m_splitNumber - 1), false,
        20, kRed);
    closeDesk();
    if (m_startPayment && m_startPayment() && m_paymentWindow)
        m_paymentWindow();
    changed();
    return true;
}

bool SplitDesk::Cancel()
{
    if (!m_open)
        return true;
    if (m_awaitingPayment && !Resume())
        return false;
    if (m_new.fisCounter != 0) {
        if (m_bill.ShowNotice(cancelQuestion(), true, 20, kMaroon) != 1)
            return false;
        if (!attempt([this] {
                CheckSplit(m_sys.DB(), m_bill.decimals()).undo(m_new.fisCounter, m_old.fisCounter);
            })) {
            reload();
            return false;
        }
        m_new = Side();
    }
    closeDesk();
    // Before any completed split the waiter leaves the check as it was;
    // after one, what is left of the old check stays in front of him.
    if (m_completed == 0)
        m_bill.ReleaseCheck();
    else
        m_bill.ReloadCheck();
    changed();
    return true;
}

} // namespace kavro
