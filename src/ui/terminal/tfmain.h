#pragma once

#include "terminal/mainmenu.h"
#include "terminal/terminalcontroller.h"

#include <QMainWindow>
#include <QMap>

#include <functional>

class QAbstractButton;
class QMenu;
class QStackedWidget;
class QTimer;

namespace kavro {

class CachedLabel;
class CheckPageWidget;
class GroupPageWidget;
class PageStack;
class ProductPageWidget;
class TablePageWidget;
class TFDM;
class TFSDM;
class TFTSLogin;

// The terminal screen "Norvane POS": a borderless touch window with the
// waiter login in front and, behind it, the pages "Masa", "Menü", "Ürün",
// "Adisyon" and "Çık". Every touch is a call of the terminal controller; the
// window then draws again what the controller says the touch changed (after
// a dialog, everything), so what it shows is what the controller holds.
class TFMain : public QMainWindow
{
    Q_OBJECT

public:
    using Page = TerminalController::Page;
    // A window a menu item or a button opens (a form, a dialog): run modally
    // by the screen. Registered by the programme, so the screen does not
    // need to know every form of the back office.
    using WindowOpener = std::function<void(QWidget* parent)>;

    TFMain(TFSDM& sys, TerminalController& terminal, QWidget* parent = nullptr);
    ~TFMain() override;

    // The first showing: the start-up steps of the terminal, then the login.
    // False when the start-up stopped (its message was shown).
    bool start();
    // Draws every page from the controller.
    void refresh();
    // Runs what a touch does: guarded, with the busy cursor, then the parts
    // it changed are redrawn. The window closes when the controller has left
    // the programme.
    void run(const std::function<void()>& action);

    // The window behind a menu item ("Yazıcı Ayarları", "Program Tarihi") or
    // a check page button ("Ek", "Fatura"); items without one are not shown.
    void setWindowOpener(const QString& target, WindowOpener opener);
    // How often the print jobs left in the queue are tried again.
    void setRetryInterval(int milliseconds);
    // The whole screen, even where no window manager would make it so.
    void showOnFullScreen();
    // The minutes of the open checks on the table page follow the clock.
    void refreshMinutes();

    // The parts of the screen, for the tests and the screenshot.
    TFSDM& system() const { return m_sys; }
    TFTSLogin* loginForm() const { return m_login; }
    TablePageWidget* tablePage() const { return m_tablePage; }
    GroupPageWidget* groupPage() const { return m_groupPage; }
    ProductPageWidget* productPage() const { return m_productPage; }
    CheckPageWidget* checkPage() const { return m_checkPage; }
    QAbstractButton* tab(Page page) const { return m_tabs.value(int(page)); }
    QWidget* currentPage() const;
    bool loginInFront() const;
    // True when `widget` can be seen: shown, and not on a page behind the
    // one in front (the pages all stay shown; the one in front covers them).
    bool isInFront(const QWidget* widget) const;
    // The line under the tabs: the department and the waiter, and on the
    // group and product pages the table and the check's total.
    QString stripText() const;
    // The menu bar's action of an item caption, nullptr when not offered.
    QAction* menuAction(const QString& caption) const { return m_menuActions.value(caption); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildWorkArea();
    void wireCheckPage();
    void buildMenuBar();
    QMenu* menuFor(const QString& path);
    static QString openerKey(const MainMenu::Item& item);
    void menuItemChosen(const QString& caption);
    void openWindow(const QString& target, bool checkRights);
    void openXReport(QWidget* parent);
    void wireProductPage();
    void afterProductTap();
    void applyScale();
    void showCheckInfo(const TFDM& bill, int decimals);
    void redraw(const ScreenChanges& changes);
    void refreshMenuBar();
    void centreOnScreen();

    TFSDM& m_sys;
    TerminalController& m_terminal;
    QStackedWidget* m_gate = nullptr;
    PageStack* m_pages = nullptr;
    TFTSLogin* m_login = nullptr;
    TablePageWidget* m_tablePage = nullptr;
    GroupPageWidget* m_groupPage = nullptr;
    ProductPageWidget* m_productPage = nullptr;
    CheckPageWidget* m_checkPage = nullptr;
    CachedLabel* m_department = nullptr;
    CachedLabel* m_checkInfo = nullptr;
    QMap<int, QAbstractButton*> m_tabs;
    QMap<QString, QMenu*> m_menus;
    QMap<QString, QAction*> m_menuActions;
    QMap<QString, WindowOpener> m_openers;
    QTimer* m_retryTimer = nullptr;
    QTimer* m_minuteTimer = nullptr;
    QFont m_baseFont;
    double m_scale = 1.0;
    int m_tabHeight = 0; // at the terminal's own size
    bool m_checkInfoShown = false;
    bool m_centred = false;
    bool m_closing = false;
    bool m_windowOpened = false; // a dialog ran during the touch
};

} // namespace kavro
