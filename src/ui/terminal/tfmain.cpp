/*
 * The terminal's main window: a stack that switches between the login page and a work area of
 * tabs, an info strip and four pages (tables, groups, products, check). Each touch goes through
 * run(), which calls the TerminalController under guardedCall, closes the window once the
 * controller has closed, and redraws only what the controller's ScreenChanges name. Dialogs are
 * reached through m_openers, a map from a target name to a function that opens the window;
 * check-page buttons, the options menu and the menu bar all open windows by that key. The menu bar
 * offers an item only if its key has an opener or its action is handled by the controller. Two
 * timers retry refused print jobs and refresh the minutes on the table page.
 */
#include "ui/terminal/tfmain.h"

#include "bill/checkmodule.h"
#include "data/systemdatamodule.h"
#include "data/terminalstate.h"
#include "data/userrights.h"
#include "terminal/mainmenu.h"
#include "ui/common/guardedcall.h"
#include "ui/common/tfconfig.h"
#include "ui/printing/prnsetupform.h"
#include "ui/printing/templateeditorwindow.h"
#include "ui/startup/tfprgtarih.h"
#include "ui/terminal/checklinesview.h"
#include "ui/terminal/checkpagewidget.h"
#include "ui/terminal/checksummarypanel.h"
#include "ui/terminal/extrasdialog.h"
#include "ui/terminal/grouppagewidget.h"
#include "ui/terminal/invoicedialog.h"
#include "ui/terminal/pagestack.h"
#include "ui/terminal/productpagewidget.h"
#include "ui/terminal/roomenquirydialog.h"
#include "ui/terminal/roomsearchdialog.h"
#include "ui/terminal/tablepagewidget.h"
#include "ui/terminal/terminalstyle.h"
#include "ui/terminal/tfadisyonbol.h"
#include "ui/terminal/tfadsyazdir.h"
#include "ui/terminal/tfaliste.h"
#include "ui/terminal/tfcektransfer.h"
#include "ui/terminal/tfgarsonsec.h"
#include "ui/terminal/tfkisi.h"
#include "ui/terminal/tfmasagk.h"
#include "ui/terminal/tfmasaislem.h"
#include "ui/terminal/tfodano.h"
#include "ui/terminal/tfopsiyonlar.h"
#include "ui/terminal/tftslogin.h"
#include "ui/terminal/xreporttimedialog.h"
#include "ui/terminal/xreportwindow.h"
#include "ui/touch/cachedlabel.h"
#include "ui/touch/touchtile.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kavro {

namespace {

// Targets of the check page buttons whose windows come from elsewhere.
const QString kExtras = QStringLiteral("Ek");
// These keys both register and open their windows. redraw() also uses them to enable or disable
// the matching check-page buttons.
const QString kInvoice = QStringLiteral("Fatura");
const QString kPayment = QStringLiteral("Ödeme");
const QString kOptions = QStringLiteral("Opsiyonlar");

// The order of the page stack follows the controller's pages.
constexpr int kWorkPages = 4;

} // namespace

// Every opener is registered before buildMenuBar() runs. setWindowOpener rebuilds the menu bar
// only once menus exist, so registration here causes no repeated rebuilds.
TFMain::TFMain(TFSDM& sys, TerminalController& terminal, QWidget* parent)
    : QMainWindow(parent, Qt::FramelessWindowHint)
    , m_sys(sys)
    , m_terminal(terminal)
    , m_retryTimer(new QTimer(this))
    , m_minuteTimer(new QTimer(this))
    , m_baseFont(QApplication::font())
{
    setWindowTitle(QStringLiteral("Norvane POS"));
    setObjectName(QStringLiteral("terminalRoot"));
    setStyleSheet(TerminalStyle::styleSheet());
    resize(TerminalStyle::WindowWidth, TerminalStyle::WindowHeight);

    // Index 0 is the login page and index 1 the work area. redraw() and loginInFront() rely on
    // this order.
    m_gate = new QStackedWidget(this);
    m_login = new TFTSLogin(terminal, m_gate);
    m_gate->addWidget(m_login);
    m_gate->addWidget(buildWorkArea());
    setCentralWidget(m_gate);
    connect(m_login, &TFTSLogin::loggedIn, this, &TFMain::refresh);
    // m_closing is set before close() so the close is known to be intended.
    connect(m_login, &TFTSLogin::exitRequested, this, [this] {
        m_closing = true;
        close();
    });

    // The windows the terminal itself brings.
    setWindowOpener(kInvoice, [this](QWidget* parent) {
        // The invoice is issued only when the dialog is accepted, with the fields the waiter
        // typed.
        InvoiceDialog dialog(m_terminal.invoice(), parent);
        if (dialog.exec() == QDialog::Accepted)
            m_terminal.IssueInvoice(dialog.typedFields());
    });
    setWindowOpener(kPayment, [this](QWidget* parent) {
        // The controller starts the payment and asks its right. A refusal opens no dialog.
        if (!m_terminal.StartPayment())
            return;
        TFOdaNo dialog(m_sys, m_terminal, parent);
        dialog.exec();
    });
    setWindowOpener(QStringLiteral("Çek Böl"), [this](QWidget* parent) {
        if (!m_terminal.split().Start())
            return;
        TFAdisyonBol dialog(m_sys, m_terminal, parent);
        dialog.exec();
    });
    // --- check operations: new check, transfer, covers / waiter / table ---
    setWindowOpener(QStringLiteral("Yeni Çek Aç"), [this](QWidget* parent) {
        TableDialog& tables = m_terminal.tableDialog();
        // tables.Start() opens the table desk, and tables.Close() below runs after the dialog
        // whatever its result.
        if (!tables.Start())
            return;
        TFMasaIslem dialog(tables, m_terminal.state().presetTableNo, parent);
        // The products page follows only an accepted dialog that asks for products next.
        if (dialog.exec() == QDialog::Accepted && dialog.productsNext())
            m_terminal.ChangePage(Page::Products);
        tables.Close();
    });
    setWindowOpener(QStringLiteral("Çek Transfer"), [this](QWidget* parent) {
        TransferDesk& desk = m_terminal.transfer();
        if (!desk.Start())
            return;
        TFCekTransfer dialog(desk, parent);
        dialog.exec();
        // Each successful Start is paired with Close after the dialog, whether or not the transfer
        // was confirmed.
        desk.Close();
    });
    setWindowOpener(QStringLiteral("Kişi Sayı Değiştir"), [this](QWidget* parent) {
        // Covers and waiter changes need a check that is open and not closed; otherwise the touch
        // does nothing.
        if (!m_terminal.bill().hasCheck() || m_terminal.bill().isClosed())
            return;
        TFKisi dialog(parent);
        if (dialog.exec() == QDialog::Accepted)
            m_terminal.checkChanges().ChangeCovers(dialog.text());
    });
    setWindowOpener(QStringLiteral("Garson Değiştir"), [this](QWidget* parent) {
        if (!m_terminal.bill().hasCheck() || m_terminal.bill().isClosed())
            return;
        TFgarsonSec dialog(m_terminal.checkChanges().waiters(), parent);
        if (dialog.exec() == QDialog::Accepted)
            m_terminal.checkChanges().ChangeWaiter(dialog.chosenCode());
    });
    setWindowOpener(QStringLiteral("Kişi / Garson / Masa Değiştir"), [this](QWidget* parent) {
        if (!m_terminal.checkChanges().Start())
            return;
        TFMasaGK dialog(m_terminal.checkChanges(), parent);
        dialog.exec();
    });
    // The operations menu and the windows of the buttons it does not leave
    // to a desk of their own: each asks its right when it starts.
    setWindowOpener(kOptions, [this](QWidget* parent) {
        if (!m_terminal.OpenOptions())
            return;
        TFOpsiyonlar::Windows windows;
        // The options menu gets two callbacks: one asks whether an opener exists for a caption,
        // the other opens it without a rights check.
        windows.has = [this](const QString& caption) { return m_openers.contains(caption); };
        windows.open = [this](const QString& caption) { openWindow(caption, false); };
        TFOpsiyonlar menu(
            m_terminal, windows, [this](const auto& touch) { run(touch); }, parent);
        menu.exec();
    });
    // Each caption gets its own opener, capturing the caption by value, so the controller is asked
    // for that option alone.
    for (const QString& caption : {QStringLiteral("Çek Çağır"), QStringLiteral("Kapalı Çek")}) {
        setWindowOpener(caption, [this, caption](QWidget* parent) {
            if (!m_terminal.StartOption(caption))
                return;
            TFAListe list(
                m_terminal, [this](const auto& touch) { run(touch); }, parent);
            list.exec();
            // The check list is hidden after the dialog closes, whatever it returned.
            m_terminal.checkList().Hide();
        });
    }
    setWindowOpener(QStringLiteral("Baştan Yazdır"), [this](QWidget* parent) {
        if (!m_terminal.StartOption(QStringLiteral("Baştan Yazdır")))
            return;
        TFAdsYazdir dialog(
            m_sys, m_terminal, [this](const auto& touch) { run(touch); }, parent);
        dialog.exec();
    });
    setWindowOpener(QStringLiteral("Oda Sorgula"), [this](QWidget* parent) {
        if (!m_terminal.StartOption(QStringLiteral("Oda Sorgula")))
            return;
        // The room search object lives on the stack for the dialog's whole lifetime.
        TFodaSor2 search(m_sys.DB());
        RoomSearchDialog dialog(m_sys, search, parent);
        dialog.exec();
    });
    setWindowOpener(QStringLiteral("Kart Oku"), [this](QWidget* parent) {
        if (!m_terminal.StartOption(QStringLiteral("Kart Oku")))
            return;
        RoomEnquiryDialog dialog(
            m_sys, m_terminal.enquiry(), [this](const auto& touch) { run(touch); }, parent);
        dialog.exec();
    });
    setWindowOpener(kExtras, [this](QWidget* parent) {
        ExtrasDialog dialog(m_terminal, parent);
        dialog.exec();
    });
    // The X report: the operations menu's button asks its right; the main
    // menu's items have set the scope already. The time window first, the
    // window only when it is confirmed.
    setWindowOpener(QStringLiteral("X Raporu"), [this](QWidget* parent) {
        if (m_terminal.xReport().StartFromOptions())
            openXReport(parent);
    });
    // Every main-menu item with an X report action gets an opener under its key. These go straight
    // to the time window, since choosing the item has set the scope already.
    for (const MainMenu::Item& item : MainMenu::items()) {
        if (item.action == MainMenu::Action::XReport ||
            item.action == MainMenu::Action::GeneralXReport)
            setWindowOpener(openerKey(item), [this](QWidget* parent) { openXReport(parent); });
    }
    setWindowOpener(QStringLiteral("Program Tarihi"), [this](QWidget* parent) {
        ui::TFPrgTarih form(m_sys, parent);
        form.exec();
    });
    // The two configuration editors share one opener body and differ only in the scope they pass.
    for (const auto& [caption, scope] :
         {std::pair{QStringLiteral("Çalışma Paremetreleri"), ConfigEditorRows::Scope::Programme},
          std::pair{QStringLiteral("Terminal Özellikleri"), ConfigEditorRows::Scope::Computer}}) {
        setWindowOpener(caption, [this, scope](QWidget* parent) {
            TFConfig editor(m_sys, scope, parent);
            editor.exec();
        });
    }
    for (const MainMenu::Item& item : MainMenu::items()) {
        if (item.action != MainMenu::Action::TemplateEditor)
            continue;
        // One template editor opener is registered per menu item, keyed by its target. It runs the
        // editor only if the template loaded.
        setWindowOpener(item.target, [this, name = item.target](QWidget* parent) {
            ui::TemplateEditorWindow editor(m_sys, name, parent);
            if (editor.loaded())
                editor.exec();
        });
    }
    setWindowOpener(QStringLiteral("Yazıcı Ayarları"), [this](QWidget* parent) {
        ui::TFPrnSetup form(m_sys, parent);
        form.exec();
    });
    // The menu bar is built after all openers, since it leaves out items that have none.
    buildMenuBar();

    // Tickets a printer refused go out when it is back, without a waiter
    // having to send anything.
    connect(m_retryTimer, &QTimer::timeout, this, [this] {
        // Any exception from a retry is swallowed and the next tick tries again.
        try {
            m_terminal.RetryPrintJobs();
        } catch (...) {
            // The next round tries again; a timer has nobody to tell.
        }
    });
    // Retries run every 60 seconds; setRetryInterval(0) or less stops them.
    setRetryInterval(60 * 1000);
    // The minutes on the occupied tables move on even when nobody touches.
    connect(m_minuteTimer, &QTimer::timeout, this, &TFMain::refreshMinutes);
    // Table minutes refresh every 30 seconds, but refreshMinutes() draws only when the table page
    // is in front.
    m_minuteTimer->start(30 * 1000);
}

TFMain::~TFMain() = default;

QWidget* TFMain::buildWorkArea()
{
    auto* work = new QWidget(m_gate);
    auto* layout = new QVBoxLayout(work);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* tabRow = new QHBoxLayout;
    tabRow->setSpacing(1);
    auto* tabs = new QButtonGroup(this);
    tabs->setExclusive(true);
    const QStringList captions = {QStringLiteral("Masa"), QStringLiteral("Menü"),
                                  QStringLiteral("Ürün"), QStringLiteral("Adisyon"),
                                  QStringLiteral("Çık")};
    // There are five tabs. The first kWorkPages (4) are checkable and join the exclusive group
    // with their page index as id. "Çık" is a plain button that still sends Page(4) to ChangePage
    // like the others.
    for (int i = 0; i < captions.size(); ++i) {
        auto* tab = new TouchTile(captions[i], work);
        TerminalStyle::apply(tab, TerminalStyle::Role::Tab);
        tab->setCheckable(i < kWorkPages);
        tab->setMinimumSize(TerminalStyle::TabWidth, TerminalStyle::TabHeight);
        tab->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        if (i < kWorkPages)
            tabs->addButton(tab, i);
        const Page page = Page(i);
        connect(tab, &TouchTile::clicked, this,
                [this, page] { run([this, page] { m_terminal.ChangePage(page); }); });
        // m_tabs is keyed by index, and redraw() checks the tab whose key is the current page.
        m_tabs.insert(i, tab);
        tabRow->addWidget(tab);
    }
    // The unscaled tab height is recorded here; applyScale() multiplies it by the scale factor.
    m_tabHeight = m_tabs.first()->sizeHint().height();
    layout->addLayout(tabRow);

    // Who works where; on the group and product pages also the table and
    // the check's total, so that the waiter need not turn to the check.
    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(6, 1, 6, 1);
    m_department = new CachedLabel(work);
    m_department->setColors(TerminalStyle::captionInk());
    m_checkInfo = new CachedLabel(work);
    m_checkInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_checkInfo->setColors(TerminalStyle::ink());
    strip->addWidget(m_department, 3);
    strip->addWidget(m_checkInfo, 2);
    layout->addLayout(strip);

    // Pages are added in Page order, since redraw() uses the page number as the stack index.
    m_pages = new PageStack(work);
    m_tablePage = new TablePageWidget(m_pages);
    m_groupPage = new GroupPageWidget(m_pages);
    m_productPage = new ProductPageWidget(m_pages);
    m_checkPage = new CheckPageWidget(m_pages);
    m_pages->addPage(m_tablePage);
    m_pages->addPage(m_groupPage);
    m_pages->addPage(m_productPage);
    m_pages->addPage(m_checkPage);
    layout->addWidget(m_pages, 1);

    connect(m_tablePage, &TablePageWidget::tableTapped, this,
            [this](const QString& table) { run([this, table] { m_terminal.TapTable(table); }); });
    connect(m_groupPage, &GroupPageWidget::groupTapped, this,
            [this](const QString& code) { run([this, code] { m_terminal.TapGroup(code); }); });
    wireProductPage();
    wireCheckPage();
    return work;
}

void TFMain::wireProductPage()
{
    ProductPageWidget* page = m_productPage;
    connect(page, &ProductPageWidget::productTapped, this, [this, page](const QString& code) {
        // Digits typed on the keypad and not confirmed are the quantity of
        // this product: "3", then the product, is two touches less.
        const QString typed = page->pendingQuantity();
        // The keypad entry is closed before the action runs, so the digits are not reused as the
        // next product's quantity.
        page->closeEntry();
        run([this, code, typed] {
            // A typed quantity the controller refuses stops the product from being added. For
            // example, "3" then a product tap calls TypeQuantity("3") and then TapProduct.
            if (!typed.isEmpty() && !m_terminal.TypeQuantity(typed))
                return;
            m_terminal.TapProduct(code);
            afterProductTap();
        });
    });
    connect(page, &ProductPageWidget::searchTyped, this, [this](const QString& text) {
        run([this, text] { m_terminal.SearchProducts(text); });
    });
    connect(page, &ProductPageWidget::quantityTyped, this, [this](const QString& text) {
        run([this, text] {
            // An empty entry clears the quantity instead of typing one.
            if (text.isEmpty())
                m_terminal.ClearQuantity();
            else
                m_terminal.TypeQuantity(text);
        });
    });
    connect(page->summary()->interimButton(), &QAbstractButton::clicked, this,
            [this] { run([this] { m_terminal.InterimCheck(); }); });
}

void TFMain::wireCheckPage()
{
    CheckPageWidget* page = m_checkPage;
    // The helper connects the check-page button with this caption so that its action runs through
    // run().
    const auto wire = [this, page](const QString& caption, std::function<void()> action) {
        connect(page->button(caption), &QAbstractButton::clicked, this,
                [this, action = std::move(action)] { run(action); });
    };
    // The line buttons go through the controller, which then knows that the
    // check is to be drawn again.
    const auto line = [this](void (*operation)(LineOperations&)) {
        return [this, operation] { m_terminal.RunLineOperation(operation); };
    };
    wire(QStringLiteral("Sil / İade"), line([](LineOperations& o) { o.DeleteOrReturn(); }));
    wire(QStringLiteral("−"), line([](LineOperations& o) { o.Decrease(); }));
    wire(QStringLiteral("+"), line([](LineOperations& o) { o.Increase(); }));
    wire(QStringLiteral("Ek"), [this] { openWindow(kExtras, false); });
    wire(QStringLiteral("Ara Hesap"), [this] { m_terminal.InterimCheck(); });
    // The controller asks the right and opens the desk; the dialog follows.
    wire(QStringLiteral("Çek &Kapat"), [this] { openWindow(kPayment, false); });
    wire(QStringLiteral("Vazgeç"), line([](LineOperations& o) { o.Discard(); }));
    wire(QStringLiteral("Satır Sil"), line([](LineOperations& o) { o.DeleteLine(); }));
    wire(QStringLiteral("Adisyon"), [this] { m_terminal.SendAndFinish(); });
    // The controller asks the menu's right; the dialog follows.
    wire(QStringLiteral("Opsiyonlar"), [this] { openWindow(kOptions, false); });
    wire(QStringLiteral("Fatura"), [this] { openWindow(kInvoice, false); });
    wire(QStringLiteral("Happy Hour"), line([](LineOperations& o) { o.ManualHappyHour(); }));
    wire(QStringLiteral("HH İkram"), line([](LineOperations& o) { o.HappyHourComplimentary(); }));
    // Tapping a line selects it through RunLineOperation as well, so the controller can mark the
    // check for redrawing.
    connect(page, &CheckPageWidget::lineTapped, this, [this](int index) {
        run([this, index] {
            m_terminal.RunLineOperation([index](LineOperations& o) { o.select(index); });
        });
    });
    connect(page, &CheckPageWidget::complimentaryChosen, this,
            [this, line] { run(line([](LineOperations& o) { o.Complimentary(); })); });
    connect(page, &CheckPageWidget::accountLabelTapped, this,
            [this] { run([this] { m_terminal.TapAccountLabel(); }); });
}

void TFMain::afterProductTap()
{
    // A product with extras opens their dialog on the new line at once.
    LineOperations& ops = m_terminal.lines();
    // The flag is cleared before the dialog opens, so each request opens the extras dialog only
    // once.
    if (!ops.extrasDialogRequested())
        return;
    ops.clearExtrasRequest();
    openWindow(kExtras, false);
}

// --- the menu bar ---------------------------------------------------------------------

QString TFMain::openerKey(const MainMenu::Item& item)
{
    // A form or a file is known by its target; the editors by their caption.
    return item.target.isEmpty() ? item.caption : item.target;
}

void TFMain::buildMenuBar()
{
    QMenuBar* bar = menuBar();
    // The bar, menus and actions are cleared first, so the bar can be rebuilt at any time without
    // duplicates.
    bar->clear();
    m_menus.clear();
    m_menuActions.clear();
    for (const MainMenu::Item& item : MainMenu::items()) {
        // Only what can be done by now is offered; the rest arrives with its
        // windows.
        const bool ownAction = item.action == MainMenu::Action::DepartmentChoice ||
                               item.action == MainMenu::Action::RepairCheckTables ||
                               item.action == MainMenu::Action::OldXReports ||
                               item.action == MainMenu::Action::CloseProgram;
        // Items outside those four actions are offered only when an opener exists under their key.
        if (!ownAction && !m_openers.contains(openerKey(item)))
            continue;
        // An item with no menu path goes on the bar itself; otherwise it goes into the menu its
        // path names.
        QAction* action = item.menu.isEmpty() ? bar->addAction(item.caption)
                                              : menuFor(item.menu)->addAction(item.caption);
        const QString caption = item.caption;
        connect(action, &QAction::triggered, this, [this, caption] { menuItemChosen(caption); });
        m_menuActions.insert(caption, action);
    }
    refreshMenuBar();
}

// Menus are built and cached by full path. For "A/B", cut is 1 and the title is "B". menuFor("A")
// makes the top-level "A", and "B" is added under it and cached as "A/B".
QMenu* TFMain::menuFor(const QString& path)
{
    if (QMenu* menu = m_menus.value(path))
        return menu;
    const int cut = path.lastIndexOf(QLatin1Char('/'));
    const QString title = path.mid(cut + 1);
    QMenu* menu = cut < 0 ? menuBar()->addMenu(title) : menuFor(path.left(cut))->addMenu(title);
    m_menus.insert(path, menu);
    return menu;
}

void TFMain::refreshMenuBar()
{
    // The bar shows only after login and only while the controller attaches the main menu.
    const bool attached = !m_terminal.loginShown() && m_terminal.mainMenuAttached();
    menuBar()->setVisible(attached);
    // The "Sistem" menu exists only if some item listed it, and its visibility follows the
    // controller.
    if (QMenu* system = m_menus.value(QStringLiteral("Sistem")))
        system->menuAction()->setVisible(m_terminal.systemMenuShown());
}

void TFMain::menuItemChosen(const QString& caption)
{
    run([this, caption] {
        // The controller decides first. A window opens only if it agrees, and a rights check is
        // asked only for Form items.
        if (!m_terminal.ChooseMenuItem(caption))
            return;
        if (const MainMenu::Item* item = MainMenu::find(caption))
            openWindow(openerKey(*item), item->action == MainMenu::Action::Form);
    });
}

void TFMain::setWindowOpener(const QString& target, WindowOpener opener)
{
    m_openers.insert(target, std::move(opener));
    // Once the menus exist, a new opener rebuilds the bar so its item appears.
    if (!m_menus.isEmpty() || !m_menuActions.isEmpty())
        buildMenuBar();
}

void TFMain::openXReport(QWidget* parent)
{
    XReportDesk& desk = m_terminal.xReport();
    XReportTimeDialog times(desk, parent);
    if (times.exec() == QDialog::Accepted) {
        XReportWindow window(
            desk, [this](const auto& touch) { run(touch); }, parent);
        window.exec();
    }
    // The X report desk is closed whether or not the time window was confirmed.
    desk.Close();
}

void TFMain::openWindow(const QString& target, bool checkRights)
{
    const WindowOpener opener = m_openers.value(target);
    // An unknown target opens nothing and leaves m_windowOpened unchanged.
    if (!opener)
        return;
    // This flag makes run() redraw everything after any window opens.
    m_windowOpened = true;
    if (!checkRights) {
        opener(this);
        return;
    }
    FormOpenRequest request;
    request.caption = target;
    // With a rights check, the opener runs as the rights module's callback, returning 1. Product
    // names are then reloaded only on this path.
    m_sys.rights().ShowFormModal(request, [&] {
        opener(this);
        return 1;
    });
    // A back-office form may have changed the products the screen holds.
    m_terminal.ReloadProductNames();
}

// --- running and drawing ----------------------------------------------------------------

bool TFMain::start()
{
    bool started = false;
    guardedCall(m_sys, [&] { started = m_terminal.Start(); });
    // Everything is redrawn whether or not Start succeeded.
    refresh();
    return started;
}

void TFMain::run(const std::function<void()>& action)
{
    // The flag is reset before the action, so only windows opened during this action count.
    m_windowOpened = false;
    guardedCall(m_sys, action);
    // Once the controller has closed, the window closes without a redraw.
    if (m_terminal.closed()) {
        m_closing = true;
        close();
        return;
    }
    ScreenChanges changes = m_terminal.takeChanges();
    // A dialog may have changed anything.
    changes.everything = changes.everything || m_windowOpened;
    m_windowOpened = false;
    redraw(changes);
}

void TFMain::refresh()
{
    // Pending changes are discarded, since a full redraw covers them.
    m_terminal.takeChanges();
    ScreenChanges all;
    all.everything = true;
    redraw(all);
}

void TFMain::redraw(const ScreenChanges& changes)
{
    const bool login = m_terminal.loginShown();
    // The login page and the work area share the gate, and the menu bar follows the same state.
    m_gate->setCurrentIndex(login ? 0 : 1);
    refreshMenuBar();
    if (login) {
        m_login->refresh();
        return;
    }
    const TerminalOptions& options = m_terminal.options();
    const TerminalState& state = m_terminal.state();
    TFDM& bill = m_terminal.bill();
    const int selected = m_terminal.lines().selected();
    const int decimals = bill.decimals();
    const bool all = changes.everything;

    // Layout options and the button states tied to openers change only on a full redraw.
    if (all) {
        m_groupPage->setLayoutOptions(options.groupColumns, options.groupRows,
                                      options.groupBoxHeight);
        m_productPage->setLayoutOptions(options.productColumns, options.productRows,
                                        options.productFontSize);
        m_productPage->summary()->interimButton()->setVisible(options.interimButtonShown);
        m_checkPage->setAvailable(QStringLiteral("Ek"), m_openers.contains(kExtras));
        m_checkPage->setAvailable(QStringLiteral("Çek &Kapat"), m_openers.contains(kPayment));
        m_checkPage->setAvailable(QStringLiteral("Opsiyonlar"), m_openers.contains(kOptions));
        m_checkPage->setAvailable(QStringLiteral("Fatura"), m_openers.contains(kInvoice));
        // A price-typing callback is installed only while prices are typed by hand, and is removed
        // otherwise.
        if (m_terminal.pricesTypedByHand()) {
            m_checkPage->setPriceTyping([this](int row, const QString& text) {
                run([this, row, text] { m_terminal.TypeUnitPrice(row, text); });
            });
        } else {
            m_checkPage->setPriceTyping(nullptr);
        }
        m_checkPage->button(QStringLiteral("Ara Hesap"))->setVisible(options.interimButtonShown);
        m_checkPage->button(QStringLiteral("Adisyon"))->setVisible(options.checkButtonShown);
    }
    // A full table change redraws every table; otherwise only the listed tables are redrawn.
    if (all || changes.tables.all)
        m_tablePage->showTables(m_terminal.tablePage(), state.now(), decimals);
    else if (!changes.tables.tables.isEmpty())
        m_tablePage->showTables(m_terminal.tablePage(), changes.tables.tables, state.now(),
                                decimals);
    if (all || changes.groups)
        m_groupPage->showGroups(m_terminal.productMenu());
    if (all || changes.products)
        m_productPage->showProducts(m_terminal.productMenu(), m_terminal.search());
    if (all || changes.quantity)
        m_productPage->showQuantity(m_terminal.quantityLabel());
    if (all || changes.check) {
        // The waiter serving the table's check is in the header.
        m_department->setText(state.departmentName + QStringLiteral("  ·  ") + state.waiterName);
        showCheckInfo(bill, decimals);
        m_productPage->showCheck(bill, selected, decimals);
        m_checkPage->showCheck(bill, state, selected, decimals);
    }

    // The page is clamped to the four work pages. For example, index 4 shows page 3.
    const int page = qBound(0, int(m_terminal.page()), kWorkPages - 1);
    m_pages->setCurrentIndex(page);
    // Shown by its text, not by hiding it: hiding lays the strip out again.
    const bool infoShown = page == int(Page::Menu) || page == int(Page::Products);
    // The info text is rebuilt only when its shown state flips; a check change has already redrawn
    // it.
    if (infoShown != m_checkInfoShown) {
        m_checkInfoShown = infoShown;
        showCheckInfo(bill, decimals);
    }
    // value() gives null for a page with no tab, and then no tab is checked.
    if (QAbstractButton* tab = m_tabs.value(page))
        tab->setChecked(true);
}

void TFMain::showCheckInfo(const TFDM& bill, int decimals)
{
    // The text is emptied when there is no check or the strip is hidden on this page.
    if (!bill.hasCheck() || !m_checkInfoShown) {
        m_checkInfo->setText(QString());
        return;
    }
    const CheckRow& check = bill.check();
    // For example, the text reads "Masa 12  ·  " followed by the "TOPLAM" amount formatted to the
    // bill's decimals.
    m_checkInfo->setText(
        QStringLiteral("Masa %1  ·  %2")
            .arg(check.tableNo(),
                 TerminalStyle::money(check.amount(QStringLiteral("TOPLAM")), decimals)));
}

QString TFMain::stripText() const
{
    // Both labels are joined and trimmed, so an empty check info leaves just the department text.
    return (m_department->text() + QStringLiteral("  ") + m_checkInfo->text()).trimmed();
}

void TFMain::refreshMinutes()
{
    // Nothing is drawn at the login page or when another work page is in front.
    if (m_terminal.loginShown() || m_pages->currentWidget() != m_tablePage)
        return;
    m_tablePage->showTables(m_terminal.tablePage(), m_terminal.state().now(),
                            m_terminal.bill().decimals());
}

QWidget* TFMain::currentPage() const
{
    // The login page counts as the current page whenever the gate shows it.
    return loginInFront() ? static_cast<QWidget*>(m_login) : m_pages->currentWidget();
}

bool TFMain::loginInFront() const
{
    return m_gate->currentIndex() == 0;
}

bool TFMain::isInFront(const QWidget* widget) const
{
    // A widget is in front only if it exists, is visible and the page stack reports it in front.
    return widget && widget->isVisible() && m_pages->isInFront(widget);
}

void TFMain::setRetryInterval(int milliseconds)
{
    if (milliseconds <= 0) {
        m_retryTimer->stop();
        return;
    }
    m_retryTimer->start(milliseconds);
}

void TFMain::closeEvent(QCloseEvent* event)
{
    // Closing the window releases the check; nothing of it is lost, it stays
    // on its table.
    if (!m_terminal.closed())
        guardedCall(m_sys, [this] { m_terminal.ReleaseCheck(); });
    // The retry timer stops so that no print retry runs after the check has been released.
    m_retryTimer->stop();
    event->accept();
}

void TFMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The window is centred only on its first show; showOnFullScreen() sets the flag beforehand so
    // it is not moved.
    if (!m_centred) {
        m_centred = true;
        centreOnScreen();
    }
}

void TFMain::showOnFullScreen()
{
    // Without a window manager nobody honours the request: the window is
    // given the screen's size itself.
    if (QScreen* s = screen())
        setGeometry(s->geometry());
    // Setting the flag stops showEvent() from centring a window that now fills the screen.
    m_centred = true;
    showFullScreen();
}

void TFMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Every resize recomputes the scale from the new size.
    applyScale();
}

void TFMain::applyScale()
{
    // A larger screen: larger type, larger targets, more tiles to a row.
    const TerminalStyle::Scale scale = TerminalStyle::scaleFor(size());
    // Font and style sheet are redone only when the factor changes, while the pages below get the
    // scale on every resize.
    if (!qFuzzyCompare(scale.factor, m_scale)) {
        m_scale = scale.factor;
        const QFont font = TerminalStyle::scaled(m_baseFont, scale.factor);
        setFont(font);
        setStyleSheet(TerminalStyle::styleSheet(scale.factor));
        // Under a style sheet a font set on the window does not reach the
        // widgets that already took one: the parts are given it, and each
        // page sizes its own from it.
        for (QAbstractButton* tab : std::as_const(m_tabs)) {
            tab->setFont(font);
            // Tab height is the recorded base times the factor. For example, a base of 40 at 1.25
            // gives 50.
            tab->setFixedHeight(qRound(m_tabHeight * scale.factor));
        }
        for (QWidget* part :
             std::initializer_list<QWidget*>{m_department, m_checkInfo, m_login, m_tablePage,
                                             m_groupPage, m_productPage, m_checkPage})
            part->setFont(font);
    }
    // Only the table, group and product pages are given the scale each time; the check page takes
    // just the font.
    m_tablePage->setScale(scale);
    m_groupPage->setScale(scale);
    m_productPage->setScale(scale);
}

void TFMain::centreOnScreen()
{
    // A full-screen or maximised window is left where it is.
    if (isFullScreen() || isMaximized())
        return;
    if (QScreen* s = screen()) {
        QRect frame = geometry();
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
}

} // namespace kavro
