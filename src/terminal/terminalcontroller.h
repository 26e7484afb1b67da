#pragma once

#include "terminal/checkchanges.h"
#include "terminal/checklist.h"
#include "terminal/checkprinting.h"
#include "terminal/checkreprint.h"
#include "terminal/invoicedetails.h"
#include "terminal/lineoperations.h"
#include "terminal/operationsmenu.h"
#include "terminal/paymentdesk.h"
#include "terminal/productmenu.h"
#include "terminal/productsearch.h"
#include "terminal/screenchanges.h"
#include "terminal/splitdesk.h"
#include "terminal/tabledialog.h"
#include "terminal/tablepage.h"
#include "terminal/terminaloptions.h"
#include "terminal/transferdesk.h"
#include "terminal/xreportdesk.h"

#include <QSet>
#include <QString>

#include <functional>
#include <memory>

namespace kavro {

class ActionRights;
class TFDM;
class TFOdaNoSorgu;
class TFSDM;
class WaiterLogin;
struct TerminalState;

// The terminal screen without its widgets: the start-up, the department set
// up after the login, the pages and what each touch does. The touch screen
// shows this object's state and calls its methods; session scripts and tests
// drive the same methods.
class TerminalController
{
public:
    enum class Page { Tables = 0, Menu = 1, Products = 2, Check = 3, Exit = 4 };

    TerminalController(TFSDM& sys, TerminalState& state);
    ~TerminalController();
    TerminalController(const TerminalController&) = delete;
    TerminalController& operator=(const TerminalController&) = delete;

    // --- start-up and the department -------------------------------------------
    // The start-up steps of the first showing: the options, the sample
    // waiters, the revenue-group warning, the staff folio and the display
    // rates. False when a setting that must be a number is not one: the
    // conversion message is shown and the remaining steps do not run.
    bool Start();
    bool started() const { return m_started; }
    // Sends the print jobs still waiting in the queue (at start, and from the
    // screen's timer). How many were printed.
    int RetryPrintJobs();
    const TerminalOptions& options() const { return m_options; }
    // Who works where, as the screen shows it.
    const TerminalState& state() const { return m_state; }
    TFSDM& sys() { return m_sys; }

    // Sets the screen up for the department of the login: buttons, table
    // page, standard rates, product groups. False (and the login is wanted
    // again) when the department code is empty.
    bool EnterDepartment();
    // True while no waiter works in a department: the login is in front.
    bool loginShown() const { return m_loginShown; }
    // Back to the waiter login: the check is released and the login values
    // cleared. `fromMenu` ("Departman Seç"): a preselected department is not
    // confirmed on its own.
    void ShowLogin(bool fromMenu = false);
    // The login form, whose fields and message line the screen shows.
    WaiterLogin& login() { return *m_login; }
    // A code typed on the login keypad, then confirmed. True when a waiter
    // works in a department afterwards (the department may still have to be
    // chosen: see ChooseLoginDepartment).
    bool Login(const QString& keypadCode);
    // A department picked in the login's department list (or typed into its
    // field), then confirmed.
    bool ChooseLoginDepartment(const QString& code);

    // The right of the waiter's group for a guarded operation, or another
    // waiter's code ("Kasiyer Şifre"), whose use is logged.
    bool CheckActionRight(const QString& action);
    // Replaces how guarded operations ask for their right (tests).
    void setActionRightCheck(LineOperations::RightCheck check);

    // --- pages ------------------------------------------------------------------
    Page page() const { return m_page; }
    // A tap on a page tab. "Masa" and "Menü" read the department's open
    // checks again, so that checks of other terminals show.
    void ChangePage(Page page);
    // Shows the table page after the terminal's own work on a check (a
    // print, a close): only the tiles of the tables whose check this
    // terminal touched are read again.
    void ShowTablePage();
    void ShowMenuPage() { m_page = Page::Menu; }
    // A back-office window may have changed groups, products or prices:
    // the menu is read again, the open group's products with it.
    void ReloadProductNames();

    // What the touches since the last call changed, for the screen.
    ScreenChanges takeChanges();
    // Runs an operation of the line buttons, whose effect on the check the
    // screen draws afterwards.
    void RunLineOperation(const std::function<void(LineOperations&)>& operation);

    // --- tables -----------------------------------------------------------------
    const TablePage& tablePage() const { return m_tables; }
    // Builds the table page anew: the department's tables and their checks.
    void RebuildTablePage();
    // A tap on a table of the page: its open check, or a new one. False when
    // the table is not on the page or no check could be had; the check that
    // was current is released then, and products are refused until a table
    // opens (or the next login), so that they land on no other check.
    bool TapTable(const QString& tableNo);
    static QString tableRefusedText()
    {
        return QStringLiteral("Masa Açılamadı; Ürün Hiçbir Adisyona Eklenmedi.\rÖnce Masayı "
                              "Yeniden Seçiniz.");
    }

    // --- products ----------------------------------------------------------------
    ProductMenu& productMenu() { return m_menu; }
    // A tap on a group of the group page. False for a group not listed.
    bool TapGroup(const QString& code);
    // A tap on a product of the product page (or of the search's list).
    // False when it is not there. The quantity typed before it is added at
    // once and then forgotten.
    bool TapProduct(const QString& productCode);
    // The quantity keypad before a product tap ("3 ×"): a whole or decimal
    // number above 0 and at most 999. False, with a notice, for anything else.
    bool TypeQuantity(const QString& typed);
    void ClearQuantity();
    // What the keypad holds, for the screen ("" when nothing was typed).
    QString quantityLabel() const;
    // The product search: products whose name has a word starting with the
    // text; a found product can then be tapped by its code. The products
    // found show on the product page (empty text: the group's again).
    const QList<ProductTile>& SearchProducts(const QString& text);
    const ProductSearch& search() const { return m_search; }

    // --- the check and its lines -------------------------------------------------
    TFDM& bill() { return *m_bill; }
    LineOperations& lines() { return m_lines; }
    // "Vazgeç", "Ara Hesap", "Adisyon" and "Çek Kapat" work only with a check.
    bool checkButtonsEnabled() const;
    // A price typed into the line grid: only in a department whose prices
    // may be typed by hand.
    bool pricesTypedByHand() const { return m_options.manualPriceEntry; }
    bool TypeUnitPrice(int index, const QString& text);
    void ReleaseCheck();

    // --- printing the check --------------------------------------------------------
    // "Ara Hesap" (right "ARA HESAP"): sends the new lines, prints what is new
    // and hands the table back. Without a check the menu page shows.
    bool InterimCheck();
    // Sends the new lines of the check to their preparation places.
    bool SendOrders();
    // "Adisyon": asks first (the check closes without payment), then sends,
    // closes and prints the check, and releases it.
    bool SendAndFinish();
    static QString finishQuestion()
    {
        return QStringLiteral("Adisyon Ödeme Alınmadan Yazdırılıp Kapatılacak. Emin misiniz ?");
    }
    CheckPrinting& printing() { return *m_printing; }
    // The invoice dialog "Fatura Bilgisi" on the current check; its OK.
    InvoiceDetails& invoice() { return *m_invoice; }
    bool IssueInvoice(const InvoiceDetails::Fields& fields);

    // --- payment ------------------------------------------------------------------
    // "Çek &Kapat" (right "CEK KAPAT"): the payment desk opens on the current
    // check; without a check the menu page shows.
    bool StartPayment();
    PaymentDesk& payment() { return *m_payment; }
    // "&Odaya İşle", or "&Yazdır && Çık" (`thenLogin`): posts, then the menu
    // page or the waiter login.
    bool PostPayment(bool thenLogin = false);
    // The closed current check taken back by a negative copy; a `reason`
    // goes into the audit log with it.
    bool ReverseCheck(const QString& reason = QString());
    // "Kapalı Çek" (right "KAPALI CEK CAGIR") and "&Seç": the department's
    // closed check `fisCounter` becomes current. False when refused or there
    // is none.
    bool RecallClosedCheck(qint64 fisCounter);
    // "Kapalı Çek İptal" (right "KAPALI CEK IPTAL") on the current closed
    // check: the refusals, the question and the reason (shown as tiles
    // unless `reason` names one), then ReverseCheck.
    bool CancelClosedCheck(const QString& reason = QString());

    // --- check operations: split ---
    // "Çek Böl": the split desk, on the current check.
    SplitDesk& split() { return *m_split; }

    // --- the main menu -----------------------------------------------------------
    bool mainMenuAttached() const;
    bool systemMenuShown() const;
    // A tap on the label "Hesap" attaches the menu bar again, for a waiter
    // whose rights word shows it at all.
    void TapAccountLabel();
    // A tap on an item of the main menu: its password first, then what the
    // terminal does itself (the department choice, leaving). True when the
    // screen should now open the item's window.
    bool ChooseMenuItem(const QString& caption);

    // --- check operations: new check, transfer, covers / waiter / table ---------
    // The table dialog ("Yeni Çek Aç"), the transfer desk ("Çek Transfer")
    // and the covers, waiter and combined changes; each asks its own right.
    TableDialog& tableDialog() { return *m_tableDialog; }
    TransferDesk& transfer() { return *m_transfer; }
    CheckChanges& checkChanges() { return *m_checkChanges; }
    // --- check operations: the menu, the check list, cancel and reprints ---
    OperationsMenu& operationsMenu() { return m_operations; }
    CheckList& checkList() { return m_checkList; }
    CheckReprint& reprint() { return *m_reprint; }
    // "Kart Oku" (started by StartOption): the room and card enquiry.
    TFOdaNoSorgu& enquiry() { return *m_enquiry; }
    // "Opsiyonlar" (right "OPSIYONLARA GIRIS"): the operations menu shows,
    // its buttons enabled for the current check.
    bool OpenOptions();
    void CloseOptions() { m_operations.Hide(); }
    // A button of the menu, enabled, after its right (none is asked here
    // for a button whose window's desk asks it). A button the menu runs
    // itself is done when this returns; for a button with a window, true
    // means the screen shows that window now.
    bool StartOption(const QString& caption);
    // After a button and its window: the menu closes as the button says
    // (`before`: the check that was current when it was tapped), or shows
    // the state of the check now.
    void AfterOption(const QString& caption, qint64 before);
    // The check list (rights "CEK CAGIR" for open checks, "KAPALI CEK
    // CAGIR" for a list that holds closed ones).
    bool ShowChecks(CheckList::Filter filter);
    // The boxes of the list; ticking closed checks into a list of open
    // ones asks "KAPALI CEK CAGIR".
    bool SetCheckBoxes(bool withReceipt, bool closedIncluded, bool closedOnly);
    // "&Seç": the check `fisCounter` of the list becomes current and the list
    // closes. False when the list does not hold it: the check that was
    // current is let go then and the list stays.
    bool RecallCheck(qint64 fisCounter);
    // The reason tiles of "Kapalı Çek İptal".
    QStringList cancelReasons();
    // "&Tekrar Yazdır" of "Baştan Yazdır" (started by StartOption, which
    // asks its right and question): the reprint by card.
    CheckReprint::Outcome ReprintByCard(const QString& cardNo);
    // The X report window ("X Raporu" of the menu, "XRaporu" and "Genel X
    // Raporu" of the main menu) and the session's time window it keeps.
    XReportDesk& xReport() { return *m_xreport; }
    // "Kur Gör": USD, Euro and GBP at their KUR3 rate of the programme date.
    struct Rates
    {
        QString usd, euro, gbp;
    };
    Rates rates();
    static QString ratesText(const Rates& rates);
    static QString closeQuestion()
    {
        return QStringLiteral("Programı Kapatmak İçin Vazgeç Tuşuna Basınız...");
    }

    // --- leaving -------------------------------------------------------------------
    // "Programı Kapat": with "Cikarken Bos Adisyonlari Sil" on, the
    // department's empty checks go first; then the question. True when the
    // programme closes.
    bool CloseProgram();
    bool closed() const { return m_closed; }

private:
    // --- check operations: the menu, the check list, cancel and reprints ---
    // The operations the menu runs, their rights asked already.
    bool runOption(const QString& caption);
    bool cancelClosed(const QString& reason);
    bool showChecks(CheckList::Filter filter);
    bool closeFromMenu();

    void close();
    void checkChanged();
    bool afterLogin();
    void refreshTouchedTables();
    // A tap on the "Masa" tab (or "Menü" without a check).
    void showTablesTab();

    TFSDM& m_sys;
    TerminalState& m_state;
    std::unique_ptr<TFDM> m_bill;
    std::unique_ptr<WaiterLogin> m_login;
    std::unique_ptr<ActionRights> m_rights;
    TerminalOptions m_options;
    TablePage m_tables;
    ProductMenu m_menu;
    ProductSearch m_search;
    std::optional<Decimal> m_quantity; // typed on the quantity keypad
    LineOperations m_lines;
    std::unique_ptr<CheckPrinting> m_printing;
    std::unique_ptr<InvoiceDetails> m_invoice;
    std::unique_ptr<PaymentDesk> m_payment;
    std::unique_ptr<SplitDesk> m_split;
    LineOperations::RightCheck m_rightCheck;
    std::unique_ptr<TableDialog> m_tableDialog;
    std::unique_ptr<TransferDesk> m_transfer;
    std::unique_ptr<CheckChanges> m_checkChanges;
    // --- check operations: the menu, the check list, cancel and reprints ---
    OperationsMenu m_operations;
    CheckList m_checkList;
    std::unique_ptr<CheckReprint> m_reprint;
    std::unique_ptr<TFOdaNoSorgu> m_enquiry;
    std::unique_ptr<XReportDesk> m_xreport;
    bool m_closedChecksGranted = false; // the list's "KAPALI CEK CAGIR"
    // The tables whose check this terminal opened, changed or let go since
    // their tiles were read, and the table of the current check.
    QSet<QString> m_touchedTables;
    QString m_checkTable;
    ScreenChanges m_changes;
    Page m_page = Page::Tables;
    bool m_started = false;
    bool m_loginShown = true;
    bool m_closed = false;
    bool m_tableRefused = false; // the last table tap opened no check
};

} // namespace kavro
