/*
 * Moves an open check to another table or waiter, or into the terminal's department, or adds its
 * lines to the check already on the chosen table. Start takes the bill's current open check as the
 * source. The Choose methods record the waiter's choices, and summary and lines feed the confirm
 * page. Confirm reads the source again, describes the changes, asks what to do when the table is
 * taken, and runs one CheckTransfer move or merge. An empty m_table or m_waiter means the check
 * keeps its own value, and Close clears every choice and the source.
 */
#include "terminal/transferdesk.h"

#include "bill/checkmodule.h"
#include "bill/checkrow.h"
#include "bill/checktransfer.h"
#include "bill/extrachecknumber.h"
#include "data/configstore.h"
#include "data/dberror.h"
#include "data/interaction.h"
#include "data/norvanedb.h"
#include "data/systemdatamodule.h"
#include "data/terminalstate.h"
#include "data/userrefusal.h"
#include "terminal/tabledialog.h"
#include "terminal/turkishorder.h"

namespace kavro {

namespace {

const QString kBlack = QStringLiteral("black");
const QString kRed = QStringLiteral("red");

// Another terminal may take the chosen table between the question and the
// unit of work; the waiter is asked again, a few times at most.
constexpr int kAttempts = 3;

} // namespace

TransferDesk::TransferDesk(TFSDM& sys, TerminalState& state, TFDM& bill, CheckDeskHooks hooks)
    : m_sys(sys)
    , m_state(state)
    , m_bill(bill)
    , m_hooks(std::move(hooks))
{
}

// Without the right it returns false and leaves any earlier state untouched.
bool TransferDesk::Start()
{
    if (!m_hooks.allowed(QStringLiteral("CEK TRANSFER")))
        return false;
    // Clears the choices of an earlier session so they do not carry into this one.
    Close();
    m_open = true;
    // With no open check on the bill, m_source stays empty until ChooseCheck succeeds. It also
    // stays empty when the database no longer holds the check as open.
    if (m_bill.hasCheck() && !m_bill.isClosed())
        m_source = readSource(m_bill.fisCounter());
    return true;
}

void TransferDesk::Close()
{
    m_open = false;
    m_source.reset();
    m_table.clear();
    m_waiter.clear();
    m_waiterName.clear();
}

const QString& TransferDesk::department() const
{
    return m_state.departmentCode;
}

// Only a check that meets CheckRow::openCondition is returned, so a check closed meanwhile reads
// as nullopt.
std::optional<TransferDesk::Source> TransferDesk::readSource(qint64 fisCounter)
{
    const SqlResult rows =
        m_sys.DB().query(QStringLiteral("SELECT FISCOUNTER,DEPKODU,MASANO,GARSONKODU FROM ADISYON "
                                        "WHERE FISCOUNTER=? AND %1")
                             .arg(CheckRow::openCondition()),
                         {fisCounter});
    if (rows.isEmpty())
        return std::nullopt;
    return Source{rows.value(0, 0).toLongLong(), rows.value(0, 1).toString(),
                  rows.value(0, 2).toString(), rows.value(0, 3).toString()};
}

QList<TransferDesk::Department> TransferDesk::departments()
{
    QList<Department> out;
    // Sorted by name and then by code, so departments with the same name keep a fixed order.
    m_sys.DB().forEachRow(QStringLiteral("SELECT KODU,ADI FROM DEPART WHERE ISLEMTURU>0 AND "
                                         "ISLEMTURU<3 ORDER BY ADI,KODU"),
                          {}, [&out](const QVariantList& row) {
                              out << Department{row.value(0).toString(), row.value(1).toString()};
                          });
    return out;
}

QList<TransferDesk::OpenCheck> TransferDesk::openChecks(const QString& department)
{
    QList<OpenCheck> out;
    m_sys.DB().forEachRow(
        QStringLiteral("SELECT FISCOUNTER,MASANO,GARSONKODU FROM ADISYON WHERE DEPKODU=? AND %1 "
                       "ORDER BY MASANO")
            .arg(CheckRow::openCondition()),
        {department}, [&out](const QVariantList& row) {
            out << OpenCheck{row.value(0).toLongLong(), row.value(1).toString(),
                             row.value(2).toString()};
        });
    return out;
}

QList<TransferDesk::Table> TransferDesk::tables()
{
    // One statement through the open-check index, however many tables and
    // closed checks the department has.
    QList<Table> out;
    // The open condition sits in the join and not in WHERE, so free tables still come out. Their
    // MAX is NULL, which becomes checkNo 0. When several open checks share a table, the highest
    // FISCOUNTER is shown.
    m_sys.DB().forEachRow(
        QStringLiteral("SELECT M.MASANO,MAX(A.FISCOUNTER) FROM MASALAR M LEFT JOIN ADISYON A ON "
                       "A.DEPKODU=M.DEPART AND A.MASANO=M.MASANO AND %1 WHERE M.DEPART=? "
                       "GROUP BY M.MASANO")
            .arg(CheckRow::openCondition(QStringLiteral("A"))),
        {m_state.departmentCode}, [&out](const QVariantList& row) {
            out << Table{row.value(0).toString(), row.value(1).toLongLong()};
        });
    // The statement has no ORDER BY; the rows are sorted here by table number with TurkishOrder.
    TurkishOrder::sort(out, [](const Table& t) -> const QString& { return t.tableNo; });
    return out;
}

QList<WaiterEntry> TransferDesk::waiters()
{
    return WaiterChoice::byName(m_sys.DB(), m_state.departmentCode);
}

bool TransferDesk::ChooseCheck(qint64 fisCounter)
{
    if (!m_open)
        return false;
    // A failed choice keeps the source chosen before.
    std::optional<Source> source = readSource(fisCounter);
    if (!source)
        return false;
    m_source = source;
    return true;
}

bool TransferDesk::ChooseTable(const QString& tableNo)
{
    if (!m_open)
        return false;
    // The table must be defined in the terminal's department; otherwise a notice is shown and the
    // earlier choice stays.
    if (!TableDialog::tableDefined(m_sys.DB(), m_state.departmentCode, tableNo)) {
        m_bill.ShowNotice(TableDialog::unknownTableText(), false, 20, QStringLiteral("maroon"));
        return false;
    }
    m_table = tableNo;
    return true;
}

bool TransferDesk::ChooseWaiter(const QString& code)
{
    if (!m_open)
        return false;
    // The check comes into this department: its waiter must work here.
    const std::optional<WaiterEntry> waiter =
        WaiterChoice::find(m_sys.DB(), code, m_state.departmentCode);
    if (!waiter) {
        m_bill.ShowNotice(WaiterChoice::unknownText(), false, 20, kRed);
        return false;
    }
    // Only the code takes part in Confirm. The name is kept alongside it.
    m_waiter = waiter->code;
    m_waiterName = waiter->name;
    return true;
}

// Without a source there is nothing to confirm. Each new value falls back to the check's own value
// when none was chosen.
std::optional<TransferDesk::Summary> TransferDesk::summary() const
{
    if (!m_source)
        return std::nullopt;
    Summary s;
    s.oldDepartment = m_source->department;
    s.oldDepartmentName = m_source->departmentName;
    s.oldTable = m_source->tableNo;
    s.oldWaiter = m_source->waiterCode;
    s.checkNo = m_source->fisCounter;
    s.newDepartment = m_state.departmentName;
    s.newTable = m_table.isEmpty() ? m_source->tableNo : m_table;
    s.newWaiter = m_waiter.isEmpty() ? m_source->waiterCode : m_waiter;
    return s;
}

QList<CheckLine> TransferDesk::lines()
{
    if (!m_source)
        return {};
    return m_bill.store().visibleLines(m_source->fisCounter);
}

// The source check is skipped, so a check that stays on its own table never counts as its own
// occupant. The first other open check in row order is returned.
std::optional<TransferDesk::OpenCheck> TransferDesk::occupant(const QString& tableNo, qint64 except)
{
    const SqlResult rows = m_sys.DB().query(
        QStringLiteral("SELECT FISCOUNTER,MASANO,GARSONKODU FROM ADISYON WHERE DEPKODU=? AND "
                       "MASANO=? AND %1")
            .arg(CheckRow::openCondition()),
        {m_state.departmentCode, tableNo});
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.value(i, 0).toLongLong() != except)
            return OpenCheck{rows.value(i, 0).toLongLong(), rows.value(i, 1).toString(),
                             rows.value(i, 2).toString()};
    }
    return std::nullopt;
}

void TransferDesk::printOldCheck(qint64 source, qint64 target)
{
    // The old check goes out once more before it is emptied, so the guest's
    // paper and the table agree.
    if (!m_sys.config().readSwitch(QStringLiteral("Transfer"),
                                   QStringLiteral("Transfer Edilen Ceke Yaz"), QStringLiteral("0")))
        return;
    // If the source cannot be opened, nothing is printed and the merge still goes ahead.
    if (!m_bill.OpenCheck(QString(), source))
        return;
    m_bill.ShowNotice(
        QStringLiteral("Transfer Edilen Eski Cek Kapanacak\r Lütfen Eski Ceki Yazıcıya Takınız"),
        true, 20, kBlack);
    m_bill.ShowNotice(QString::number(target) +
                          QStringLiteral(" Nolu Yeni Cek Değil \rÖnce Eski Cek Lütfen :) "),
                      true, 20, kBlack);
    if (m_hooks.interim)
        m_hooks.interim();
}

void TransferDesk::restore(qint64 current)
{
    // Reopens the check that was current before Confirm. When there was none (0), or it cannot be
    // reopened, the bill drops its check instead.
    if (current == 0 || !m_bill.OpenCheck(QString(), current))
        m_bill.ReleaseCheck();
    if (m_hooks.changed)
        m_hooks.changed();
}

void TransferDesk::finish()
{
    Close();
    if (m_hooks.changed)
        m_hooks.changed();
}

TransferDesk::Result TransferDesk::Confirm()
{
    if (!m_open)
        return Result::Refused;
    TNorvaneDB& db = m_sys.DB();
    const QString department = m_state.departmentCode;
    // Noted before anything changes the bill, so that restore can bring it back after a failure.
    const qint64 current = m_bill.hasCheck() ? m_bill.fisCounter() : 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Read again on every attempt, because another terminal may have moved, merged or closed
        // the check meanwhile.
        const std::optional<Source> s = m_source ? readSource(m_source->fisCounter) : std::nullopt;
        if (!s) {
            m_bill.ShowNotice(CheckTransfer::notOpenText(), false, 20, kRed);
            return Result::Refused;
        }
        const QString waiter = m_waiter.isEmpty() ? s->waiterCode : m_waiter;
        const QString wanted = m_table.isEmpty() ? s->tableNo : m_table;
        // text gathers the description of the changes. For example, waiter "03" chosen against
        // "01", in the same department, onto free table "12", gives "Grs:03/Masa:12".
        QString text;
        QString table = s->tableNo;
        qint64 target = 0;
        if (waiter != s->waiterCode)
            text += QStringLiteral("Grs:") + waiter;
        if (s->department != department)
            text += QStringLiteral("/Dept:") + department;
        // A check that changes department lands on its table number there,
        // which may be taken just as well as a new table.
        if (s->department != department || wanted != s->tableNo) {
            if (const std::optional<OpenCheck> taken = occupant(wanted, s->fisCounter)) {
                Interaction* ui = m_sys.interaction();
                // With no interaction available there is no answer, and that counts as cancelling.
                const std::optional<int> choice =
                    ui ? ui->chooseButton(mergeCaption(), occupiedText(), mergeButtons())
                       : std::nullopt;
                // The buttons follow mergeButtons: 0 opens an extra check, 1 merges into the taken
                // check, and 2 gives up.
                if (!choice || *choice == 2)
                    return Result::Cancelled;
                if (*choice == 0) {
                    // The check keeps its own number but moves to the extra-check table number
                    // that ExtraCheckNumber gives for the wanted table.
                    table = ExtraCheckNumber::next(db, department, wanted);
                    text += QStringLiteral("/Masa:") + table;
                } else {
                    target = taken->fisCounter;
                    text += taken->tableNo + QStringLiteral(" Nolu Masayla Birles");
                }
            } else if (wanted != s->tableNo) {
                table = wanted;
                text += QStringLiteral("/Masa:") + table;
            }
        }
        // Nothing differs from the check, so no question is asked and nothing is written.
        if (text.isEmpty())
            return Result::Unchanged;
        // Any answer other than 1 cancels before anything is printed or written.
        if (m_bill.ShowNotice(confirmText() + text, true, 20, kBlack) != 1)
            return Result::Cancelled;
        // Only a merge prints the old check first.
        if (target != 0)
            printOldCheck(s->fisCounter, target);
        try {
            CheckTransfer transfer(m_sys, m_bill);
            if (target != 0) {
                transfer.merge(s->fisCounter, target);
            } else {
                // After a move, the moved check is opened on the bill so it becomes current. A
                // merge leaves the bill as CheckTransfer left it.
                transfer.move({s->fisCounter, department, table, waiter});
                m_bill.OpenCheck(QString(), s->fisCounter);
            }
        } catch (const DbError& e) {
            // The screen shows what the database holds again.
            restore(current);
            // A unique violation means another terminal took the table. The loop reads the source
            // again and asks again, up to kAttempts times.
            if (e.isUniqueViolation())
                continue; // another terminal took the table: ask again
            m_sys.messages().ReportError(e.message());
            return Result::Refused;
        } catch (const UserRefusal& e) {
            restore(current);
            m_bill.ShowNotice(e.message(), false, 20, kRed);
            return Result::Refused;
        }
        if (target != 0)
            m_bill.ShowNotice(QString::number(target) + mergedSuffix(), true, 20, kBlack);
        else
            m_bill.ShowNotice(movedText(), true, 20, kBlack);
        // Closes the desk and tells the hook that things changed. Then the interim hook runs for
        // the check that now holds the lines.
        finish();
        if (m_hooks.interim)
            m_hooks.interim();
        return target != 0 ? Result::Merged : Result::Moved;
    }
    // Reached only after every attempt ended in a unique violation.
    m_bill.ShowNotice(occupiedText(), false, 20, kRed);
    return Result::Refused;
}

} // namespace kavro
