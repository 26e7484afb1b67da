#include "tables/waiterlogin.h"

#include "bill/checkmodule.h"
#include "data/dberror.h"
#include "data/systemdatamodule.h"
#include "data/terminalstate.h"

#include <QStringList>

namespace kavro {

namespace {

const QString kAllowedKey = QStringLiteral("POS un Calısabildigi Departmanlar");
const QString kAutomaticKey = QStringLiteral("POS un Otomatik Acilan Departman Kodu");

// The keys "0" to "9" and "00".
bool isKeypadDigits(const QString& caption)
{
    if (caption == u"00")
        return true;
    return caption.size() == 1 && caption.at(0) >= QLatin1Char('0') &&
           caption.at(0) <= QLatin1Char('9');
}

} // namespace

WaiterLogin::WaiterLogin(TFSDM& system, TFDM& bill, TerminalState& state)
    : m_system(system)
    , m_bill(bill)
    , m_state(state)
    , m_codes(system)
{
}

// --- the form -------------------------------------------------------------------

void WaiterLogin::clearLogin()
{
    m_state.departmentCode.clear();
    m_state.waiterCode.clear();
    m_state.waiterGroup = QStringLiteral("0");
    SessionValues& s = m_system.session();
    s.departmentCode.clear();
    s.waiterCode.clear();
    s.waiterGroup = QStringLiteral("0");
}

void WaiterLogin::Show(bool fromMenu)
{
    m_fromMenu = fromMenu;
    clearLogin();
    m_state.manualHappyHour = false;
    m_state.happyHourLabelVisible = false;
    m_secret.clear();
    m_focus = Field::Secret;
    m_listOpen = false;
    // A new database has waiters (the sample ones) but no keypad code that
    // opens the terminal: say how an outlet is set up instead of waiting for
    // a code nobody has.
    setMessage(anyKeypadCode() ? initialText() : noKeypadCodeText());
}

bool WaiterLogin::anyKeypadCode()
{
    try {
        TNorvaneDB& db = m_system.DB();
        return db.query(QStringLiteral("SELECT 1 FROM GARSON WHERE GSIFRE <> '' ") +
                        db.dialect().limit(1))
                   .size() > 0;
    } catch (const DbError& e) {
        m_system.messages().ReportError(e.message());
        return true; // the usual prompt; the error is shown
    }
}

void WaiterLogin::pressKey(const QString& caption)
{
    QString* field = m_focus == Field::Secret       ? &m_secret
                     : m_focus == Field::Department ? &m_departmentField
                                                    : nullptr;
    if (!field)
        return; // the drop-down takes no keypad input
    if (caption == u"Sil")
        field->clear();
    else if (isKeypadDigits(caption))
        field->append(caption);
}

void WaiterLogin::pressEnter()
{
    switch (m_focus) {
    case Field::Secret:
        LoginStep();
        break;
    case Field::Department:
        m_focus = Field::DepartmentList;
        break;
    case Field::DepartmentList:
        m_focus = Field::Secret;
        break;
    }
}

int WaiterLogin::indexOf(const QString& code) const
{
    const QString wanted = code.trimmed();
    if (wanted.isEmpty())
        return -1;
    for (int i = 0; i < m_departments.size(); ++i) {
        if (m_departments[i].code.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool WaiterLogin::chooseDepartment(const QString& code)
{
    const int i = indexOf(code);
    if (i < 0)
        return false;
    m_current = i;
    m_departmentField = m_departments[i].code;
    m_listOpen = false;
    return true;
}

void WaiterLogin::setMessage(const QString& text)
{
    m_message = m_system.messages().translate(text);
}

void WaiterLogin::refuse(const QString& text, Field focus)
{
    m_secret.clear();
    m_focus = focus;
    setMessage(text);
}

// --- looking things up ---------------------------------------------------------

bool WaiterLogin::listOffers(const QString& codeList, const QString& code)
{
    if (codeList.isEmpty())
        return true;
    // An empty code occurs nowhere, as in the database's own substring test.
    return !code.isEmpty() && codeList.contains(code, Qt::CaseInsensitive);
}

WaiterLogin::TerminalDepartments WaiterLogin::terminalDepartments()
{
    QStringList codes;
    try {
        m_system.DB().forEachRow(
            QStringLiteral("SELECT KODU FROM DEPART WHERE TUR='B' AND ISLEMTURU>0 ORDER BY KODU"),
            {}, [&codes](const QVariantList& row) { codes << row.value(0).toString(); });
    } catch (const DbError& e) {
        m_system.messages().ReportError(e.message());
    }
    // Per terminal, in the section named after the computer.
    ConfigStore& config = m_system.config();
    const QString section = config.computerName();
    TerminalDepartments t;
    t.allowed = config.ReadConfig(section, kAllowedKey, codes.join(QLatin1Char(',')));
    t.automatic = config.ReadConfig(section, kAutomaticKey, codes.value(0));
    return t;
}

std::optional<WaiterRecord> WaiterLogin::findWaiter(bool* wrongKey)
{
    *wrongKey = false;
    if (m_secret.isEmpty())
        return std::nullopt;
    try {
        if (!m_codes.keyReady()) {
            // No code can match with this key: say why instead of refusing
            // every waiter as an unknown card.
            *wrongKey = true;
            m_secret.clear();
            m_focus = Field::Secret;
            setMessage(initialText());
            m_bill.ShowNotice(m_codes.keyMismatchText(), false, 20, QStringLiteral("red"));
            return std::nullopt;
        }
        return m_codes.findByCode(m_secret);
    } catch (const DbError& e) {
        m_system.messages().ReportError(e.message());
    } catch (const std::runtime_error& e) {
        m_system.messages().ReportError(QString::fromUtf8(e.what()));
    }
    return std::nullopt;
}

QList<WaiterLogin::Department> WaiterLogin::offeredTo(const WaiterRecord& waiter,
                                                      const QString& allowed)
{
    // Codes are compared here rather than pasted into the statement.
    QList<Department> offered;
    try {
        m_system.DB().forEachRow(QStringLiteral("SELECT KODU,ADI FROM DEPART ORDER BY ADI"), {},
                                 [&](const QVariantList& row) {
                                     const QString code = row.value(0).toString();
                                     if (listOffers(waiter.departments, code) &&
                                         listOffers(allowed, code))
                                         offered << Department{code, row.value(1).toString()};
                                 });
    } catch (const DbError& e) {
        m_system.messages().ReportError(e.message());
    }
    return offered;
}

int WaiterLogin::levelOfRightsWord(const QString& rightsWord)
{
    // The level the menus of the rights word stand for: a waiter who sees
    // the system menu works at the top level, one with the main menu just
    // below it, everyone else at the lowest.
    if (showsSystemMenu(rightsWord))
        return 7;
    if (showsMainMenu(rightsWord))
        return 6;
    return 1;
}

bool WaiterLogin::showsMainMenu(const QString& rightsWord)
{
    return rightsWord > QLatin1String("5"); // as text: "10" is below "5"
}

bool WaiterLogin::showsSystemMenu(const QString& rightsWord)
{
    return rightsWord > QLatin1String("6");
}

int WaiterLogin::levelOf(const QString& waiterCode, const QString& rightsWord)
{
    TNorvaneDB& db = m_system.DB();
    const SqlDialect& d = db.dialect();
    const QVariant stored =
        db.scalar(QStringLiteral("SELECT YETKISI FROM %1 WHERE %2")
                      .arg(d.id(QStringLiteral("USER")),
                           d.ciEquals(QStringLiteral("KODU"), QStringLiteral("?"))),
                  {waiterCode});
    const int level = stored.isNull() ? 0 : stored.toInt();
    if (level <= 0)
        return levelOfRightsWord(rightsWord);
    return qMin(level, 7);
}

// --- the operations -----------------------------------------------------------------

bool WaiterLogin::LoginStep()
{
    return runLoginStep(true);
}

bool WaiterLogin::runLoginStep(bool mayConfirm)
{
    const TerminalDepartments t = terminalDepartments();
    bool wrongKey = false;
    const std::optional<WaiterRecord> waiter = findWaiter(&wrongKey);
    if (!waiter) {
        if (!wrongKey)
            refuse(unknownCardText(), Field::Secret);
        return false;
    }
    m_departments = offeredTo(*waiter, t.allowed);
    // A department left in the field by an earlier login that this waiter
    // may not work in would only be refused at the confirmation.
    if (indexOf(m_departmentField) < 0)
        m_departmentField.clear();
    m_current = indexOf(t.automatic);
    // Preselected only where both the waiter and the terminal name it.
    if (m_current >= 0 && !waiter->departments.isEmpty() && !t.allowed.isEmpty())
        m_departmentField = m_departments[m_current].code;

    setMessage(chooseDepartmentText());
    m_focus = Field::DepartmentList;
    m_listOpen = true;
    if (mayConfirm && !m_fromMenu && !m_departmentField.isEmpty())
        Confirm();
    return true;
}

bool WaiterLogin::ChooseDepartment()
{
    // The person asked to choose: no department is confirmed on its own.
    if (!runLoginStep(false))
        return false;
    Interaction* ui = m_system.interaction();
    if (!ui)
        return false;
    QStringList names;
    for (const Department& d : m_departments)
        names << d.name;
    const std::optional<int> chosen =
        ui->chooseItem(m_system.messages().translate(pickerCaption()), names, m_current);
    if (!chosen || *chosen < 0 || *chosen >= m_departments.size())
        return false;
    return chooseDepartment(m_departments[*chosen].code);
}

bool WaiterLogin::Confirm()
{
    if (m_departmentField.trimmed().isEmpty()) {
        m_focus = Field::Department;
        return false;
    }
    if (m_secret.isEmpty()) {
        m_focus = Field::Secret;
        return false;
    }
    bool wrongKey = false;
    const std::optional<WaiterRecord> waiter = findWaiter(&wrongKey);
    if (!waiter) {
        if (!wrongKey)
            refuse(unknownSecretText(), Field::Secret);
        return false;
    }
    // The list is made again for the waiter of the secret now in the field:
    // another code may have been typed since the login step.
    m_departments = offeredTo(*waiter, terminalDepartments().allowed);
    const int index = indexOf(m_departmentField);
    if (index < 0) {
        refuse(invalidDepartmentText(), Field::Department);
        return false;
    }
    m_current = index;
    int level = 1;
    try {
        level = levelOf(waiter->code, waiter->rightsWord);
    } catch (const DbError& e) {
        m_system.messages().ReportError(e.message());
        level = levelOfRightsWord(waiter->rightsWord);
    }
    publish(*waiter, m_departments[index], level);
    m_listOpen = false;
    m_secret.clear();

    if (m_enterDepartment)
        m_enterDepartment();
    // The waiter's own check: the open check of the department on the table
    // numbered with the waiter code, made when there is none.
    if (loggedIn())
        m_bill.OpenOrCreateCheck(m_state.waiterCode);
    return true;
}

void WaiterLogin::publish(const WaiterRecord& waiter, const Department& department, int level)
{
    TerminalState& t = m_state;
    t.selectedAccountCode.clear();
    t.selectedAccountName.clear();
    t.selectedAccountLimit1 = 0;
    t.selectedAccountLimit2 = 0;
    t.departmentCode = department.code;
    t.departmentName = department.name;
    t.waiterCode = waiter.code;
    t.cashierCode = waiter.code;
    t.waiterGroup = waiter.group;
    t.waiterName = waiter.name;
    t.rightsWord = waiter.rightsWord;
    t.mainMenuVisible = showsMainMenu(waiter.rightsWord);
    t.systemMenuVisible = showsSystemMenu(waiter.rightsWord);

    // The audit log and the form rights know the waiter by name.
    SessionValues& s = m_system.session();
    s.userCode = waiter.name;
    s.userGroup = waiter.name;
    s.userName = waiter.name;
    s.userLevel = level;
    s.departmentCode = department.code;
    s.departmentName = department.name;
    s.waiterCode = waiter.code;
    s.waiterGroup = waiter.group;
    s.cashierCode = waiter.code;
    s.rightsWord = waiter.rightsWord;
}

bool WaiterLogin::loggedIn() const
{
    return m_state.loggedIn();
}

} // namespace kavro
