#include "terminal/terminalcontroller.h"

#include "bill/checkmodule.h"
#include "bill/checktablerepair.h"
#include "bill/currencyrates.h"
#include "bill/discountrules.h"
#include "bill/happyhour.h"
#include "bill/orderdispatch.h"
#include "data/dberror.h"
#include "data/operationpasswords.h"
#include "data/systemdatamodule.h"
#include "data/terminalstate.h"
#include "data/turkishnumber.h"
#include "data/userrefusal.h"
#include "printing/printqueue.h"
#include "tables/actionrights.h"
#include "tables/tfodanosorgu.h"
#include "tables/waiterlogin.h"
#include "terminal/emptychecks.h"
#include "terminal/mainmenu.h"
#include "terminal/terminalstartup.h"

#include <utility>

namespace kavro {

namespace {

const QString kBlack = QStringLiteral("black");
const QString kRed = QStringLiteral("red");

int wholeNumberOrZero(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

TerminalController::TerminalController(TFSDM& sys, TerminalState& state)
    : m_sys(sys)
    , m_state(state)
    , m_bill(std::make_unique<TFDM>(sys, state))
    , m_login(std::make_unique<WaiterLogin>(sys, *m_bill, state))
    , m_rights(std::make_unique<ActionRights>(sys, state, *m_bill))
    , m_menu(sys, state)
    , m_search(m_menu)
    , m_lines(sys, state, *m_bill)
    , m_printing(std::make_unique<CheckPrinting>(sys, state, *m_bill))
    , m_invoice(std::make_unique<InvoiceDetails>(sys, *m_bill))
    , m_payment(std::make_unique<PaymentDesk>(sys, state, *m_bill, *m_printing, m_options))
    , m_split(std::make_unique<SplitDesk>(sys, state, *m_bill, *m_printing, *m_payment))
    , m_operations(sys.DB(), *m_bill)
    , m_checkList(sys.DB())
    , m_reprint(std::make_unique<CheckReprint>(sys, state, *m_bill, *m_printing))
    , m_enquiry(std::make_unique<TFOdaNoSorgu>(sys, state))
    , m_xreport(std::make_unique<XReportDesk>(sys, state))
{
    m_login->setEnterDepartment([this] { EnterDepartment(); });
    // The discount rules after every payer lookup; a check closed meanwhile
    // stops the lookup with its reason like a failed statement.
    m_payment->setDiscountHook([this](TFDM& bill, const PaymentPayer& payer) {
        try {
            DiscountRules(m_sys, bill).ApplyAutomatic(payer);
        } catch (const UserRefusal& e) {
            throw DbError(e.message());
        }
    });
    setActionRightCheck([this](const QString& action) { return CheckActionRight(action); });
    m_split->setRightCheck(
        [this](const QString& action) { return !m_rightCheck || m_rightCheck(action); });
    m_split->setStartPayment([this] { return StartPayment(); });
    m_split->setChanged([this] { checkChanged(); });
    // The operations that move the check ask their rights as the line
    // buttons do, print through "Ara Hesap" and let the screen know.
    CheckDeskHooks hooks;
    hooks.right = [this](const QString& action) {
        return m_rightCheck ? m_rightCheck(action) : CheckActionRight(action);
    };
    hooks.interim = [this] { return InterimCheck(); };
    hooks.changed = [this] {
        checkChanged();
        m_page = m_bill->hasCheck() ? Page::Menu : Page::Tables;
    };
    hooks.tablesChanged = [this] { RebuildTablePage(); };
    m_tableDialog = std::make_unique<TableDialog>(sys, state, *m_bill, hooks);
    m_transfer = std::make_unique<TransferDesk>(sys, state, *m_bill, hooks);
    m_checkChanges = std::make_unique<CheckChanges>(sys, state, *m_bill, hooks);
    m_xreport->setRightCheck(hooks.right);
}

TerminalController::~TerminalController() = default;

bool TerminalController::CheckActionRight(const QString& action)
{
    return m_rights->CheckActionRight(action);
}

void TerminalController::setActionRightCheck(LineOperations::RightCheck check)
{
    m_rightCheck = check;
    m_payment->setRightCheck(check);
    m_lines.setRightCheck(std::move(check));
}

// --- start-up ------------------------------------------------------------------------

bool TerminalController::Start()
{
    m_started = false;
    m_changes.everything = true;
    // Nobody works yet: the complimentary bypass is off, the level is the
    // lowest, no department is chosen and the display rates are 1 until the
    // day's rates are read.
    m_state.complimentaryBypass = false;
    m_sys.session().userLevel = 1;
    m_state.departmentCode.clear();
    m_sys.session().departmentCode.clear();
    m_state.usdRate = 1;
    m_state.euroRate = 1;

    ConfigStore& config = m_sys.config();
    if (const auto error = m_options.loadStartupKeys(config)) {
        m_sys.messages().ShowError(*error);
        return false;
    }
    m_state.defaultRoom = m_options.defaultRoom;
    if (const auto error = m_options.loadLayout(config)) {
        m_sys.messages().ShowError(*error);
        return false;
    }
    m_menu.setGridSizes(m_options.groupColumns, m_options.groupRows, m_options.productColumns,
                        m_options.productRows);
    HappyHour::endManual(m_state);

    TerminalStartup startup(m_sys);
    startup.addSampleWaiters();
    if (const int missing = startup.productsWithoutRevenueGroup(); missing > 0)
        m_bill->ShowNotice(TerminalStartup::revenueGroupWarning(missing), false, 20, kRed);
    m_state.staffFolioStay = startup.prepareStaffFolio(m_options.staffFolioRoom);
    CurrencyRates::LoadDisplayRates(m_sys, m_state);
    // The menu bar comes back for waiters whose rights word allows it.
    m_state.mainMenuVisible = false;
    m_state.systemMenuVisible = false;
    m_started = true;
    // Tickets left waiting when the programme last closed go out now.
    RetryPrintJobs();
    ShowLogin();
    return true;
}

int TerminalController::RetryPrintJobs()
{
    try {
        return PrintQueue(m_sys).retryPending();
    } catch (const DbError& e) {
        m_sys.messages().ReportError(e.message());
    }
    return 0;
}

bool TerminalController::EnterDepartment()
{
    QString code = m_state.departmentCode;
    code.remove(QLatin1Char(' '));
    m_state.departmentCode = code;
    m_sys.session().departmentCode = code;
    if (code.isEmpty()) {
        ShowLogin();
        return false;
    }
    m_loginShown = false;
    m_changes.everything = true;
    ConfigStore& config = m_sys.config();
    m_options.loadDepartment(config, code);
    // Built once here; afterwards only the open checks are read again.
    RebuildTablePage();
    const QString rates = QStringLiteral("İndirim Oranları");
    m_state.standardDiscountRate = wholeNumberOrZero(
        config.ReadConfig(rates, code + QStringLiteral(" Kodlu Departman Standart İndirim Oranı"),
                          QStringLiteral("0")));
    m_state.standardServiceRate = wholeNumberOrZero(
        config.ReadConfig(rates, code + QStringLiteral(" Kodlu Departman Standart Servis Oranı"),
                          QStringLiteral("0")));
    m_menu.BuildGroups();
    m_search.reset();
    m_quantity.reset();
    m_page = Page::Tables;
    return true;
}

void TerminalController::ShowLogin(bool fromMenu)
{
    m_changes.everything = true;
    ReleaseCheck();
    m_loginShown = true;
    // Nobody works here until the next login: no department, no waiter, no
    // manual happy hour.
    m_login->Show(fromMenu);
    m_tables.clear();
    m_menu.clear();
    m_page = Page::Tables;
}

bool TerminalController::Login(const QString& keypadCode)
{
    m_changes.everything = true;
    if (!m_loginShown)
        ShowLogin();
    m_login->setFocus(WaiterLogin::Field::Secret);
    m_login->setSecret(keypadCode);
    const bool found = m_login->LoginStep();
    // Opened from the menu, a preselected department waits for "&Tamam".
    if (found && !m_state.loggedIn() && !m_login->departmentField().isEmpty())
        m_login->Confirm();
    return afterLogin();
}

bool TerminalController::ChooseLoginDepartment(const QString& code)
{
    if (!m_loginShown)
        return false;
    m_changes.everything = true;
    if (!m_login->chooseDepartment(code))
        m_login->setDepartmentField(code); // typed into the field instead
    m_login->Confirm();
    return afterLogin();
}

bool TerminalController::afterLogin()
{
    if (!m_state.loggedIn() || m_loginShown)
        return false;
    m_tableRefused = false;
    // The login left the waiter's own check current.
    checkChanged();
    m_lines.select(0);
    return true;
}

// --- pages ---------------------------------------------------------------------------

void TerminalController::ChangePage(Page page)
{
    switch (page) {
    case Page::Tables:
        showTablesTab();
        return;
    case Page::Menu:
        // With a check open the waiter wants its groups, not the tables
        // again; without one the group page is reached through a table.
        if (m_bill->hasCheck() && !m_bill->isClosed())
            m_page = Page::Menu;
        else
            showTablesTab();
        return;
    case Page::Products:
        m_menu.ReloadProducts();
        m_page = Page::Products;
        return;
    case Page::Check:
        m_changes.check = true;
        m_bill->RecalcTotals();
        m_page = Page::Check;
        return;
    case Page::Exit:
        if (m_bill->ShowNotice(QStringLiteral("Program Kapansın mı "), true, 20, kBlack) == 1)
            close();
        return;
    }
}

void TerminalController::showTablesTab()
{
    // The tab shows what other terminals did meanwhile: every open check of
    // the department is read again, in one statement.
    m_tables.refreshChecks(m_sys);
    m_touchedTables.clear();
    m_page = Page::Tables;
}

void TerminalController::ShowTablePage()
{
    refreshTouchedTables();
    m_page = Page::Tables;
}

void TerminalController::RebuildTablePage()
{
    // The logged-in waiter's own check has its tile beside the tables.
    m_tables.rebuild(m_sys, m_state.departmentCode, m_state.waiterCode);
    m_touchedTables.clear();
}

void TerminalController::refreshTouchedTables()
{
    // One statement per table, usually the one whose check was just printed
    // or closed; tables that are not on the page cost nothing.
    for (const QString& table : std::as_const(m_touchedTables))
        m_tables.refreshTable(m_sys, table);
    m_touchedTables.clear();
}

ScreenChanges TerminalController::takeChanges()
{
    ScreenChanges changes = std::exchange(m_changes, ScreenChanges{});
    changes.tables = m_tables.takeChanges();
    const ProductMenu::Changes menu = m_menu.takeChanges();
    changes.groups = menu.groups;
    // A search changes the product tiles without the menu.
    changes.products = changes.products || menu.products;
    return changes;
}

void TerminalController::RunLineOperation(const std::function<void(LineOperations&)>& operation)
{
    m_changes.check = true;
    operation(m_lines);
    checkChanged();
}

// --- tables and products ---------------------------------------------------------------

bool TerminalController::TapTable(const QString& tableNo)
{
    if (m_loginShown)
        return false;
    // Until a table opens, what the waiter touches belongs to no check: not
    // to the table he had before, not to his own check.
    m_tableRefused = true;
    if (!m_tables.find(tableNo)) {
        // Another terminal may have added it since the page was built.
        RebuildTablePage();
        if (!m_tables.find(tableNo)) {
            ReleaseCheck();
            m_bill->ShowNotice(QStringLiteral("Masa Bulunamadı : ") + tableNo);
            return false;
        }
    }
    if (!m_bill->OpenOrCreateCheck(tableNo)) {
        ReleaseCheck();
        return false;
    }
    m_tableRefused = false;
    // The table's waiter goes on serving it: what is added now is his. The
    // terminal is the logged-in waiter's again once the check is released.
    const QString waiter = m_bill->check().text(QStringLiteral("GARSONKODU"));
    if (!waiter.isEmpty() && waiter != m_state.waiterCode)
        m_state.checkWaiterCode = waiter;
    checkChanged();
    m_lines.select(0);
    m_page = Page::Menu;
    return true;
}

bool TerminalController::TapGroup(const QString& code)
{
    if (m_loginShown || !m_menu.findGroup(code))
        return false;
    // Choosing a group ends a search: its products are what the waiter wants.
    if (!m_search.text().isEmpty()) {
        m_search.clear();
        m_changes.products = true;
    }
    m_page = m_menu.ShowGroup(code) ? Page::Products : Page::Menu;
    return true;
}

bool TerminalController::TapProduct(const QString& productCode)
{
    if (m_loginShown)
        return false;
    const ProductTile* tile = m_menu.findProduct(productCode);
    if (!tile)
        tile = m_search.find(productCode);
    if (!tile)
        return false;
    if (m_tableRefused) {
        m_bill->ShowNotice(tableRefusedText());
        return false;
    }
    const qint64 stokId = tile->stokId;
    const Decimal quantity = m_quantity.value_or(Decimal::fromInt(1));
    if (m_quantity) {
        m_quantity.reset();
        m_changes.quantity = true;
    }
    m_changes.check = true;
    m_lines.AddProduct(stokId, quantity);
    // Without a table the product opens the waiter's own check.
    checkChanged();
    return true;
}

bool TerminalController::TypeQuantity(const QString& typed)
{
    m_changes.quantity = true;
    const TurkishNumber::Reading r = TurkishNumber::read(typed, 3);
    if (!r.ok() || r.value <= Decimal() || r.value > Decimal::fromInt(999)) {
        m_quantity.reset();
        m_bill->ShowNotice(QStringLiteral("Geçersiz Adet : ") + typed, false, 20, kRed);
        return false;
    }
    m_quantity = r.value;
    return true;
}

QString TerminalController::quantityLabel() const
{
    if (!m_quantity)
        return QString();
    return TurkishNumber::quantity(*m_quantity) + QStringLiteral(" ×");
}

void TerminalController::ClearQuantity()
{
    m_quantity.reset();
    m_changes.quantity = true;
}

const QList<ProductTile>& TerminalController::SearchProducts(const QString& text)
{
    m_changes.products = true;
    if (!m_loginShown && !text.trimmed().isEmpty())
        m_page = Page::Products;
    return m_search.Search(text);
}

// --- the check -----------------------------------------------------------------------

bool TerminalController::checkButtonsEnabled() const
{
    return m_bill->hasCheck();
}

bool TerminalController::TypeUnitPrice(int index, const QString& text)
{
    if (m_loginShown)
        return false;
    if (!m_options.manualPriceEntry) {
        m_bill->ShowNotice(QStringLiteral("Bu Departmanda Ürün Fiyatı Elle Girilemez."), false, 20,
                           kRed);
        return false;
    }
    m_changes.check = true;
    return m_lines.TypeUnitPrice(index, text);
}

void TerminalController::ReleaseCheck()
{
    m_bill->ReleaseCheck();
    checkChanged();
}

bool TerminalController::InterimCheck()
{
    if (!m_bill->hasCheck()) {
        ShowMenuPage();
        return false;
    }
    if (m_rightCheck && !m_rightCheck(QStringLiteral("ARA HESAP")))
        return false;
    const bool handedBack = m_printing->InterimCheck();
    checkChanged();
    if (handedBack)
        ShowTablePage();
    return handedBack;
}

bool TerminalController::SendOrders()
{
    if (!m_bill->hasCheck())
        return false;
    const bool sent = OrderDispatch(m_sys, *m_bill).DispatchOrders();
    m_bill->ReloadLines();
    checkChanged();
    return sent;
}

bool TerminalController::SendAndFinish()
{
    if (!m_bill->hasCheck())
        return false;
    if (m_bill->ShowNotice(finishQuestion(), true, 20, kBlack) != 1)
        return false;
    const bool finished = m_printing->SendAndFinish();
    if (finished) {
        ReleaseCheck();
        ShowTablePage();
    } else {
        checkChanged();
    }
    return finished;
}

bool TerminalController::IssueInvoice(const InvoiceDetails::Fields& fields)
{
    if (!m_bill->hasCheck())
        return false;
    m_changes.check = true;
    return m_invoice->Accept(fields, m_printing->invoicePrinter());
}

bool TerminalController::StartPayment()
{
    if (!m_bill->hasCheck()) {
        ShowMenuPage();
        return false;
    }
    if (m_rightCheck && !m_rightCheck(QStringLiteral("CEK KAPAT")))
        return false;
    m_changes.check = true;
    const bool opened = m_payment->Open();
    checkChanged();
    return opened;
}

bool TerminalController::PostPayment(bool thenLogin)
{
    m_changes.check = true;
    const bool posted = m_payment->Post();
    checkChanged();
    if (!posted)
        return false;
    if (thenLogin)
        ShowLogin();
    else
        ShowMenuPage();
    return true;
}

bool TerminalController::ReverseCheck(const QString& reason)
{
    m_changes.check = true;
    const bool reversed = m_payment->ReverseCheck(reason);
    checkChanged();
    return reversed;
}

bool TerminalController::RecallClosedCheck(qint64 fisCounter)
{
    return ShowChecks(CheckList::Filter::Closed) && RecallCheck(fisCounter);
}

bool TerminalController::CancelClosedCheck(const QString& reason)
{
    if (!m_bill->isClosed())
        return false;
    if (m_rightCheck && !m_rightCheck(QStringLiteral("KAPALI CEK IPTAL")))
        return false;
    return cancelClosed(reason);
}

void TerminalController::checkChanged()
{
    m_lines.lineListChanged();
    m_changes.check = true;
    // The tiles of the table whose check came or went (or changed hands)
    // are read again when the table page next shows.
    const QString table = m_bill->hasCheck() ? m_bill->check().tableNo() : QString();
    if (!m_checkTable.isEmpty())
        m_touchedTables.insert(m_checkTable);
    if (!table.isEmpty())
        m_touchedTables.insert(table);
    m_checkTable = table;
}

// --- main menu and leaving -------------------------------------------------------------

bool TerminalController::mainMenuAttached() const
{
    return m_state.mainMenuVisible;
}

bool TerminalController::systemMenuShown() const
{
    return m_state.mainMenuVisible && m_state.systemMenuVisible;
}

void TerminalController::TapAccountLabel()
{
    // The label is no back door: the menu bar follows the waiter's rights.
    if (!m_loginShown && MainMenu::attachedFor(m_state.rightsWord))
        m_state.mainMenuVisible = true;
}

void TerminalController::ReloadProductNames()
{
    if (m_state.departmentCode.isEmpty())
        return;
    const QString group = m_menu.currentGroup();
    const bool open = m_menu.productListOpen();
    m_menu.BuildGroups();
    if (open && m_menu.findGroup(group))
        m_menu.ShowGroup(group);
    m_changes.everything = true;
}

bool TerminalController::ChooseMenuItem(const QString& caption)
{
    const MainMenu::Item* item = MainMenu::find(caption);
    if (!item || !mainMenuAttached() || !MainMenu::shown(*item, systemMenuShown()))
        return false;
    // An item may change anything the screen shows.
    m_changes.everything = true;
    switch (item->guard) {
    case MainMenu::Guard::NamedPassword:
        if (!m_sys.passwords().AskNamedPassword(item->password))
            return false;
        break;
    case MainMenu::Guard::SystemPassword:
        if (!m_sys.passwords().AskSystemPassword())
            return false;
        break;
    case MainMenu::Guard::None:
        break;
    }
    switch (item->action) {
    case MainMenu::Action::DepartmentChoice:
        ShowLogin(true);
        return false;
    case MainMenu::Action::CloseProgram:
        CloseProgram();
        return false;
    case MainMenu::Action::RepairCheckTables: {
        BusyScope busy(m_sys.interaction());
        CheckTableRepair::Repair(m_sys);
        return false;
    }
    case MainMenu::Action::XReport:
    case MainMenu::Action::GeneralXReport:
        // The time window dialog and then the window follow.
        m_xreport->Start(item->action == MainMenu::Action::GeneralXReport);
        return true;
    case MainMenu::Action::OldXReports:
        m_xreport->ShowFiledReport();
        return false;
    case MainMenu::Action::None:
        return false;
    default:
        return true;
    }
}

bool TerminalController::CloseProgram()
{
    m_changes.everything = true;
    if (m_sys.config().readSwitch(QStringLiteral("Adisyon"),
                                  QStringLiteral("Cikarken Bos Adisyonlari Sil"),
                                  QStringLiteral("0")) &&
        !m_state.departmentCode.isEmpty()) {
        EmptyChecks empty(m_sys.DB());
        try {
            if (m_bill->hasCheck() && empty.removeIfEmpty(m_bill->fisCounter()))
                ReleaseCheck();
            // A check another terminal has just opened is spared for a while:
            // its waiter is about to fill it.
            empty.removeDepartmentChecks(m_state.departmentCode,
                                         m_state.now().addSecs(-60 * EmptyChecks::kGraceMinutes));
        } catch (const DbError& e) {
            m_sys.messages().ReportError(e.message());
        }
    }
    if (m_bill->ShowNotice(QStringLiteral("Programdan Çıkmak İstediğinize Emin misiniz?"), true, 20,
                           kBlack) != 1)
        return false;
    close();
    return true;
}

void TerminalController::close()
{
    ReleaseCheck();
    m_closed = true;
}

} // namespace kavro
