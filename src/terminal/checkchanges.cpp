/*
 * Changes the covers, the waiter and the table of the check open in the bill module. Each
 * operation first requires a loaded check that is not closed, and changes are confirmed through
 * ShowNotice questions. All of them then go through write(), which updates ADISYON and, for a
 * table move, the MASALAR states in one unit of work. After writing, write() reloads the check and
 * calls the changed hook; an interim print follows when the operation's "Aksiyon" switch is on.
 * Apply only works between Start and its own end, and it asks again when another terminal takes
 * the chosen table meanwhile.
 */
#include "terminal/checkchanges.h"

#include "bill/checkmodule.h"
#include "bill/checkrow.h"
#include "bill/extrachecknumber.h"
#include "bill/rowshape.h"
#include "data/configstore.h"
#include "data/dberror.h"
#include "data/norvanedb.h"
#include "data/systemdatamodule.h"
#include "data/terminalstate.h"
#include "data/transaction.h"
#include "data/userrefusal.h"
#include "terminal/tabledialog.h"
#include "terminal/turkishorder.h"

namespace kavro {

namespace {

const QString kBlack = QStringLiteral("black");
const QString kMaroon = QStringLiteral("maroon");
const QString kRed = QStringLiteral("red");
// The config section that holds the switches read by interimIf.
const QString kAction = QStringLiteral("Aksiyon");

// Another terminal may take the chosen table between the question and the
// unit of work; the waiter is asked again, a few times at most.
constexpr int kAttempts = 3;

// A unique violation on the table number: the table was taken meanwhile.
struct TableTaken
{
};

} // namespace

CheckChanges::CheckChanges(TFSDM& sys, TerminalState& state, TFDM& bill, CheckDeskHooks hooks)
    : m_sys(sys)
    , m_state(state)
    , m_bill(bill)
    , m_hooks(std::move(hooks))
{
}

// Every operation returns at once unless this holds.
bool CheckChanges::checkOpen() const
{
    return m_bill.hasCheck() && !m_bill.isClosed();
}

void CheckChanges::changed()
{
    if (m_hooks.changed)
        m_hooks.changed();
}

// The switch is read with its own default per operation, and nothing is printed when no interim
// hook is set.
void CheckChanges::interimIf(const QString& key, const QString& defaultValue)
{
    if (m_sys.config().readSwitch(kAction, key, defaultValue) && m_hooks.interim)
        m_hooks.interim();
}

QList<WaiterEntry> CheckChanges::waiters()
{
    return WaiterChoice::byName(m_sys.DB(), m_state.departmentCode);
}

// The SET list follows the map's key order, each value cut to its ADISYON column by RowShape.
bool CheckChanges::write(const QVariantMap& changes, bool tables, const QString& oldDepartment,
                         const QString& oldTable, const QString& newTable)
{
    TNorvaneDB& db = m_sys.DB();
    const RowShape& shape = RowShape::checks();
    QStringList sets;
    QVariantList params;
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) {
        sets << it.key() + QStringLiteral("=?"); // names from this class only
        params << shape.fitted(it.key(), it.value());
    }
    // Appended last because it fills the FISCOUNTER placeholder after all the SET ones.
    params << m_bill.fisCounter();
    try {
        Transaction tx(db);
        const int written =
            db.execute(QStringLiteral("UPDATE ADISYON SET %1 WHERE FISCOUNTER=? AND %2")
                           .arg(sets.join(QLatin1Char(',')), CheckRow::openCondition()),
                       params);
        // The open condition in the WHERE means a check that is no longer open updates no row, so
        // anything but one row is refused.
        if (written != 1)
            throw UserRefusal(QStringLiteral("Kapanmış Çekte Değişiklik Yapılamaz."));
        // The old table is freed under the check's old department, and the new one is marked taken
        // under the terminal's current department.
        if (tables) {
            // The states live on the tables themselves, never on a "/n".
            db.execute(QStringLiteral("UPDATE MASALAR SET STATU=0 WHERE MASANO=? AND DEPART=?"),
                       {ExtraCheckNumber::baseTable(oldTable), oldDepartment});
            db.execute(QStringLiteral("UPDATE MASALAR SET STATU=1 WHERE MASANO=? AND DEPART=?"),
                       {ExtraCheckNumber::baseTable(newTable), m_state.departmentCode});
        }
        tx.commit();
    } catch (const DbError& e) {
        // Reloaded so the shown check matches the database after the uncommitted unit of work.
        m_bill.ReloadCheck();
        // Only a table move turns a unique violation into TableTaken, which Apply catches to ask
        // again.
        if (tables && e.isUniqueViolation())
            throw TableTaken{};
        m_sys.messages().ReportError(e.message());
        return false;
    } catch (const UserRefusal& e) {
        m_bill.ShowNotice(e.message(), false, 20, kRed);
        m_bill.ReleaseCheck();
        changed();
        return false;
    }
    m_bill.ReloadCheck();
    // What is added to the check from now on is its new waiter's, as after a
    // tap on his table.
    if (changes.contains(QStringLiteral("GARSONKODU"))) {
        const QString waiter = changes.value(QStringLiteral("GARSONKODU")).toString();
        // Left empty when the new waiter is the logged-in one, so his own additions carry no
        // override.
        m_state.checkWaiterCode = waiter == m_state.waiterCode ? QString() : waiter;
    }
    changed();
    return true;
}

bool CheckChanges::ChangeCovers(const QString& typed)
{
    if (!checkOpen())
        return false;
    const std::optional<int> covers = TableDialog::readCovers(typed);
    if (!covers) {
        m_bill.ShowNotice(TableDialog::coversText(), false, 20, kRed);
        return false;
    }
    const QString value = QString::number(*covers);
    // With the question flag set, only answer 1 goes on; anything else leaves the check as it was.
    if (m_bill.ShowNotice(coversQuestion(value), true, 14, kBlack) != 1)
        return false;
    if (!write({{QStringLiteral("KISI"), *covers}}))
        return false;
    interimIf(QStringLiteral("Adisyonda Kişi Değiştirince Çıktı Ver"), QStringLiteral("0"));
    m_bill.ShowNotice(coversDone(value), false, 20, kRed);
    return true;
}

bool CheckChanges::ChangeWaiter(const QString& code)
{
    if (!checkOpen())
        return false;
    // Waiters are looked up only within the terminal's current department.
    const std::optional<WaiterEntry> waiter =
        WaiterChoice::find(m_sys.DB(), code, m_state.departmentCode);
    if (!waiter) {
        m_bill.ShowNotice(WaiterChoice::unknownText(), false, 20, kRed);
        return false;
    }
    if (m_bill.ShowNotice(waiterQuestion(waiter->name), true, 14, kBlack) != 1)
        return false;
    if (!write({{QStringLiteral("GARSONKODU"), waiter->code}}))
        return false;
    interimIf(QStringLiteral("Adisyonda Garson Değiştirince Çıktı Ver"), QStringLiteral("0"));
    m_bill.ShowNotice(waiterDone(waiter->name), false, 20, kRed);
    return true;
}

// Needs the "KISI-GARSON-MASA DEGISTIR" right; m_open is what Apply checks.
bool CheckChanges::Start()
{
    if (!checkOpen())
        return false;
    if (!m_hooks.allowed(QStringLiteral("KISI-GARSON-MASA DEGISTIR")))
        return false;
    m_open = true;
    return true;
}

// Covers are left empty, so Apply keeps them unless typed.
CheckChanges::Fields CheckChanges::startFields() const
{
    Fields f;
    if (!checkOpen())
        return f;
    f.tableNo = m_bill.check().tableNo();
    f.waiterCode = m_bill.check().text(QStringLiteral("GARSONKODU"));
    return f;
}

QStringList CheckChanges::tables()
{
    QStringList out;
    m_sys.DB().forEachRow(QStringLiteral("SELECT MASANO FROM MASALAR WHERE DEPART=?"),
                          {m_state.departmentCode},
                          [&out](const QVariantList& row) { out << row.value(0).toString(); });
    // Table numbers are listed in Turkish sort order, not database order.
    TurkishOrder::sort(out, [](const QString& t) -> const QString& { return t; });
    return out;
}

void CheckChanges::Cancel()
{
    m_open = false;
    m_bill.ShowNotice(cancelledText(), false, 20, kMaroon);
}

// An empty field means no change to that value; the table number is upper-cased before any
// comparison.
CheckChanges::Result CheckChanges::Apply(const Fields& f)
{
    if (!m_open || !checkOpen())
        return Result::Refused;
    const QString tableNo = f.tableNo.trimmed().toUpper();
    const QString waiterCode = f.waiterCode.trimmed();
    const QString coversText = f.covers.trimmed();
    if (tableNo.isEmpty() && waiterCode.isEmpty() && coversText.isEmpty()) {
        m_bill.ShowNotice(nothingChosenText(), false, 20, kMaroon);
        return Result::Incomplete;
    }
    TNorvaneDB& db = m_sys.DB();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Read again on each attempt, since a failed write reloads the check.
        const CheckRow check = m_bill.check();
        QString text;
        QVariantMap changes;
        const int oldCovers = check.value(QStringLiteral("KISI")).toInt();
        // Text equal to the stored number skips parsing; "04" against 4 is parsed but still not
        // counted as a change.
        if (!coversText.isEmpty() && coversText != QString::number(oldCovers)) {
            const std::optional<int> covers = TableDialog::readCovers(coversText);
            if (!covers) {
                m_bill.ShowNotice(TableDialog::coversText(), false, 20, kRed);
                return Result::Refused;
            }
            if (*covers != oldCovers) {
                changes.insert(QStringLiteral("KISI"), *covers);
                text = QStringLiteral("Kişi:") + QString::number(*covers);
            }
        }
        if (!waiterCode.isEmpty() && waiterCode != check.text(QStringLiteral("GARSONKODU"))) {
            const std::optional<WaiterEntry> waiter =
                WaiterChoice::find(db, waiterCode, m_state.departmentCode);
            if (!waiter) {
                m_bill.ShowNotice(WaiterChoice::unknownText(), false, 20, kRed);
                return Result::Refused;
            }
            changes.insert(QStringLiteral("GARSONKODU"), waiter->code);
            text += QStringLiteral("/Grs:") + waiter->name;
        }
        const QString oldTable = check.tableNo();
        const QString oldDepartment = check.departmentCode();
        QString newTable;
        // A number with '/' is an extra check number and is not looked up among the defined
        // tables.
        if (!tableNo.isEmpty() && tableNo != oldTable) {
            if (!tableNo.contains(QLatin1Char('/')) &&
                !TableDialog::tableDefined(db, m_state.departmentCode, tableNo)) {
                m_bill.ShowNotice(TableDialog::unknownTableText(), false, 20, kMaroon);
                return Result::Refused;
            }
            // Only other open checks on the same table in this department count as occupying it.
            const bool occupied =
                db.scalar(QStringLiteral("SELECT COUNT(*) FROM ADISYON WHERE DEPKODU=? AND "
                                         "MASANO=? AND FISCOUNTER<>? AND %1")
                              .arg(CheckRow::openCondition()),
                          {m_state.departmentCode, tableNo, check.fisCounter()})
                    .toLongLong() > 0;
            newTable = tableNo;
            if (occupied) {
                if (m_bill.ShowNotice(occupiedQuestion(), true, 20, kBlack) != 1) {
                    Cancel();
                    return Result::Cancelled;
                }
                // On yes, the check moves to a new extra check number on that table instead.
                newTable = ExtraCheckNumber::next(db, m_state.departmentCode, tableNo);
            }
            // The table number must fit in one less than the MASANO width.
            if (const auto refusal = CheckRow::tableNoRefusal(
                    newTable, RowShape::checks().width(QStringLiteral("MASANO")) - 1)) {
                m_bill.ShowNotice(*refusal, false, 20, kRed);
                return Result::Refused;
            }
            // The department is written too, so a check from another department moves into the
            // current one.
            changes.insert(QStringLiteral("DEPKODU"), m_state.departmentCode);
            changes.insert(QStringLiteral("MASANO"), newTable);
            text += QStringLiteral("/Masa:") + newTable;
        }
        // Cleared before writing, so a refused write ends the change; only TableTaken reopens it
        // for another attempt.
        m_open = false;
        if (changes.isEmpty())
            return Result::Unchanged;
        try {
            if (!write(changes, !newTable.isEmpty(), oldDepartment, oldTable, newTable))
                return Result::Refused;
        } catch (const TableTaken&) {
            m_open = true;
            continue;
        }
        if (!newTable.isEmpty()) {
            m_state.presetTableNo.clear();
            if (m_hooks.tablesChanged)
                m_hooks.tablesChanged();
        }
        m_bill.ShowNotice(text, false, 20, kMaroon);
        interimIf(QStringLiteral("Adisyonda MasaKisiGarson Değiştirince Çıktı Ver"),
                  QStringLiteral("1"));
        return Result::Changed;
    }
    // Reached only after every attempt lost its table to another terminal.
    m_open = false;
    m_bill.ShowNotice(QStringLiteral("Seçilen Masa Dolu"), false, 20, kRed);
    return Result::Refused;
}

} // namespace kavro
