/*
 * Opens a check on a typed table, or the check already open there, and sets a table's state; each
 * is guarded by a right that the hooks allow. OpenCheck checks the fields in order: table, covers,
 * whether the table is defined, then the waiter. It tries the table's open check first and creates
 * one only when there is none. It writes the document number and waiter only onto a check that
 * looks freshly made by this call. The changed hook runs after each outcome that touches the
 * current check, and SetState also runs tablesChanged.
 */
#include "terminal/tabledialog.h"

#include "bill/checkmodule.h"
#include "bill/extrachecknumber.h"
#include "bill/rowshape.h"
#include "data/configstore.h"
#include "data/dberror.h"
#include "data/interaction.h"
#include "data/norvanedb.h"
#include "data/systemdatamodule.h"
#include "data/terminalstate.h"

namespace kavro {

namespace {

const QString kMaroon = QStringLiteral("maroon");
const QString kRed = QStringLiteral("red");

} // namespace

TableDialog::TableDialog(TFSDM& sys, TerminalState& state, TFDM& bill, CheckDeskHooks hooks)
    : m_sys(sys)
    , m_state(state)
    , m_bill(bill)
    , m_hooks(std::move(hooks))
{
}

bool TableDialog::Start()
{
    // Without the right the dialog stays closed.
    if (!m_hooks.allowed(QStringLiteral("CEK ACMA")))
        return false;
    m_open = true;
    return true;
}

QList<WaiterEntry> TableDialog::waiters()
{
    return WaiterChoice::of(m_sys.DB(), m_state.departmentCode);
}

bool TableDialog::tableDefined(TNorvaneDB& db, const QString& department, const QString& tableNo)
{
    // True when the department has at least one table with that number.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM MASALAR WHERE MASANO=? AND DEPART=?"),
                     {tableNo, department})
               .toLongLong() > 0;
}

std::optional<int> TableDialog::readCovers(const QString& text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // Zero, negatives, values over 999 and anything that is not a whole number give nothing: " 12
    // " reads as 12, while "0" and "1000" read as nothing.
    if (!ok || n < 1 || n > 999)
        return std::nullopt;
    return n;
}

TableDialog::Result TableDialog::OpenCheck(const Fields& f)
{
    // Table numbers are trimmed and upper-cased, so " 12a" opens table 12A.
    const QString tableNo = f.tableNo.trimmed().toUpper();
    if (tableNo.isEmpty())
        return Result::TableWanted;
    ConfigStore& config = m_sys.config();
    const QString department = m_state.departmentCode;
    // Whether covers must be typed is a per-department switch, which is on unless configured off.
    const bool coversRequired =
        config.readSwitch(QStringLiteral("Adisyon"),
                          department + QStringLiteral(" Kişi Sayısı Zorunlu"), QStringLiteral("1"));
    const QString coversText = f.covers.trimmed();
    if (coversRequired && coversText.isEmpty())
        return Result::CoversWanted;
    // Empty covers, when they are optional, count as 1; typed covers must still be valid.
    std::optional<int> covers =
        coversText.isEmpty() ? std::optional<int>(1) : readCovers(coversText);
    if (!covers) {
        m_bill.ShowNotice(TableDialog::coversText(), false, 20, kRed);
        return Result::Refused;
    }
    TNorvaneDB& db = m_sys.DB();
    // An additional check ("12/1") needs no table of its own.
    if (!tableNo.contains(QLatin1Char('/')) && !tableDefined(db, department, tableNo)) {
        m_bill.ShowNotice(unknownTableText(), false, 20, kMaroon);
        return Result::UnknownTable;
    }
    // Reset before any outcome, so a table that only opened its existing check never leads to the
    // product page.
    m_productsNext = false;
    // An open check on the table wins: it becomes current, and none of the typed covers, document
    // number or waiter is applied.
    if (m_bill.OpenCheck(tableNo)) {
        m_state.presetTableNo = tableNo;
        m_open = false;
        if (m_hooks.changed)
            m_hooks.changed();
        return Result::Opened;
    }
    // The waiter is known before anything is written.
    QString waiter;
    // A typed waiter must exist in the department. With none typed and the waiter-choice switch
    // under "Garson" off, "0" is used; otherwise the waiter stays empty.
    const QString typed = WaiterChoice::codeOf(f.waiter);
    if (!typed.isEmpty()) {
        const std::optional<WaiterEntry> found = WaiterChoice::find(db, typed, department);
        if (!found) {
            m_bill.ShowNotice(WaiterChoice::unknownText(), false, 20, kRed);
            return Result::Refused;
        }
        waiter = found->code;
    } else if (!config.readSwitch(QStringLiteral("Garson"),
                                  QStringLiteral("Yeni Adisyon Açarken Garson Seç"),
                                  QStringLiteral("1"))) {
        waiter = QStringLiteral("0");
    }
    // With no waiter named the check is the working waiter's, and the
    // product page follows so that the order is taken at once.
    m_productsNext = waiter.isEmpty();
    m_state.presetTableNo = tableNo;
    // A failed creation returns Refused, but the screen is still told to redraw.
    if (!m_bill.CreateCheck(tableNo, *covers)) {
        if (m_hooks.changed)
            m_hooks.changed();
        return Result::Refused;
    }
    // Another terminal may have opened the table a moment earlier: its check
    // is current now and stays as it is.
    const bool mine = m_bill.check().text(QStringLiteral("ADISYONNO")).isEmpty() &&
                      m_bill.lineCount() == 0 &&
                      m_bill.check().value(QStringLiteral("KISI")).toInt() == *covers;
    // Only a check that looks new gets the typed document number and waiter; an existing check
    // keeps its own. Example: 4 covers are typed but the current check has KISI 2, so no change is
    // written.
    QVariantMap changes;
    if (mine && !f.documentNo.trimmed().isEmpty())
        changes.insert(QStringLiteral("ADISYONNO"), f.documentNo.trimmed());
    if (mine && !waiter.isEmpty() && waiter != m_bill.check().text(QStringLiteral("GARSONKODU")))
        changes.insert(QStringLiteral("GARSONKODU"), waiter);
    // UpdateCheck runs even with no changes. A failure is reported, but the check exists, so the
    // result stays Created.
    try {
        m_bill.UpdateCheck(changes);
    } catch (const DbError& e) {
        m_sys.messages().ReportError(e.message());
    }
    m_open = false;
    if (m_hooks.changed)
        m_hooks.changed();
    return Result::Created;
}

QString TableDialog::stateRight(State state)
{
    // Maps each state to the right that guards it; a value outside the enum gives an empty right.
    switch (state) {
    case State::Reserved:
        return QStringLiteral("MASA REZERV");
    case State::Clean:
        return QStringLiteral("MASA TEMIZLE");
    case State::Closed:
        return QStringLiteral("MASA KAPATMA");
    }
    return QString();
}

bool TableDialog::SetState(State state, const QString& tableNo)
{
    if (!m_hooks.allowed(stateRight(state)))
        return false;
    // An additional check's number such as "12/1" sets the state of its base table.
    const QString table = ExtraCheckNumber::baseTable(tableNo.trimmed().toUpper());
    try {
        // The enum values are what STATU stores: 4 for reserved, 0 for clean, 5 for closed.
        m_sys.DB().execute(QStringLiteral("UPDATE MASALAR SET STATU=? WHERE MASANO=? AND DEPART=?"),
                           {int(state), table, m_state.departmentCode});
    } catch (const DbError& e) {
        m_sys.messages().ReportError(e.message());
        return false;
    }
    m_open = false;
    // After a state change no check is current, and both the check screen and the table tiles are
    // told.
    m_bill.ReleaseCheck();
    if (m_hooks.changed)
        m_hooks.changed();
    if (m_hooks.tablesChanged)
        m_hooks.tablesChanged();
    return true;
}

} // namespace kavro
