/*
 * A main window holding an MDI area whose child windows are the back-office forms, with a tab bar
 * created under the area when the first form opens. m_open maps each form name to its child window
 * and each tab's data holds the same name, so tabs, windows and menu choices are matched by name.
 * Choosing a menu entry either brings an open form forward or checks the user's right, creates the
 * form through BackOfficeForms and shows it. Closing a child deletes it, and its destroyed signal
 * removes both its entry and its tab. Tab changes made in code are done with signals blocked so
 * tabChosen never re-enters.
 */
#include "ui/backoffice/backofficewindow.h"

#include "data/dberror.h"
#include "data/messenger.h"
#include "data/systemdatamodule.h"
#include "ui/backoffice/backofficeforms.h"
#include "ui/common/guardedcall.h"

#include <QAction>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>

namespace kavro {

namespace {

constexpr int kTabBarHeight = 25;
// A form without a size of its own opens at least this large.
constexpr QSize kFormSize(760, 480);

} // namespace

BackOfficeWindow::BackOfficeWindow(TFSDM& system, const BackOfficeForms& forms, QWidget* parent)
    : QMainWindow(parent)
    , m_system(system)
    , m_forms(forms)
    , m_menu(system)
{
    setWindowTitle(title());
    auto* centre = new QWidget(this);
    auto* layout = new QVBoxLayout(centre);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_area = new QMdiArea(centre);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(m_area);
    setCentralWidget(centre);
    // Calling statusBar creates the empty status bar so the window has one from the start.
    statusBar();
    connect(m_area, &QMdiArea::subWindowActivated, this, &BackOfficeWindow::windowActivated);
    resize(1024, 700);
    // The menu reflects whoever is logged in when the window is built; a later login needs
    // rebuildMenu.
    rebuildMenu();
}

BackOfficeWindow::~BackOfficeWindow()
{
    // The forms go with the window; nothing of it is kept up to date then.
    disconnect(m_area, nullptr, this, nullptr);
    // Children are destroyed after this body, by the base class, so their destroyed signals would
    // otherwise reach formClosed on a half-destroyed window.
    for (QMdiSubWindow* window : m_area->subWindowList())
        disconnect(window, nullptr, this, nullptr);
}

void BackOfficeWindow::rebuildMenu()
{
    QMenuBar* bar = menuBar();
    // Clearing the bar deletes the old actions, so m_actions is emptied with it.
    bar->clear();
    m_actions.clear();
    QMap<QString, QMenu*> menus;
    for (const QString& group : BackOfficeMenu::groups())
        menus.insert(group, bar->addMenu(group));
    const auto hasWindow = [this](const QString& form) { return m_forms.has(form); };
    for (const BackOfficeMenu::Item& item : m_menu.items(hasWindow)) {
        const BackOfficeMenu::Entry& entry = *item.entry;
        QAction* action = menus.value(entry.group)->addAction(entry.caption);
        action->setEnabled(item.enabled());
        // A form with no window is reported before a missing right.
        if (!item.available)
            action->setToolTip(QStringLiteral("Bu form henüz yok"));
        else if (!item.allowed)
            action->setToolTip(QStringLiteral("Bu formu açma yetkiniz yok"));
        const QString caption = entry.caption;
        connect(action, &QAction::triggered, this, [this, caption] { choose(caption); });
        m_actions.insert(caption, action);
    }
    for (QMenu* menu : menus)
        menu->setToolTipsVisible(true);
    QAction* quit = bar->addAction(QStringLiteral("Çık"));
    connect(quit, &QAction::triggered, this, &QWidget::close);
    // Quit is stored under its own text so menuAction can find it like any form entry.
    m_actions.insert(quit->text(), quit);
}

QWidget* BackOfficeWindow::openForm(const QString& form) const
{
    const QPointer<QMdiSubWindow> window = m_open.value(form);
    return window ? window->widget() : nullptr;
}

bool BackOfficeWindow::choose(const QString& captionOrForm)
{
    const BackOfficeMenu::Entry* entry = BackOfficeMenu::find(captionOrForm);
    // An unknown caption, or a form without an opener, returns false before any password is asked.
    if (!entry || !m_forms.has(entry->form))
        return false;
    bool shown = false;
    // shown is set only when open returns, so it stays false if the guarded call does not get that
    // far.
    guardedCall(m_system, [&] { shown = open(*entry); });
    return shown;
}

bool BackOfficeWindow::open(const BackOfficeMenu::Entry& entry)
{
    // An open form comes forward; its password and right were asked when
    // it opened.
    if (QMdiSubWindow* already = m_open.value(entry.form)) {
        bringToFront(already);
        return true;
    }
    // The right is checked only for a form not yet open.
    if (!m_menu.MayOpen(entry))
        return false;
    QWidget* form = m_forms.create(entry.form, nullptr);
    if (!form)
        return false;
    showForm(entry.form, form);
    return true;
}

bool BackOfficeWindow::bringForward(const QString& form)
{
    QMdiSubWindow* window = m_open.value(form);
    if (!window)
        return false;
    bringToFront(window);
    return true;
}

void BackOfficeWindow::showForm(const QString& name, QWidget* form)
{
    QMdiSubWindow* window = m_area->addSubWindow(form);
    // Closing the child deletes it, which fires the destroyed connection below.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(name);
    window->setWindowTitle(form->windowTitle().isEmpty() ? name : form->windowTitle());
    // A dialog inside the window closes it when it is done.
    if (auto* dialog = qobject_cast<QDialog*>(form))
        connect(dialog, &QDialog::finished, window, &QMdiSubWindow::close);
    connect(window, &QObject::destroyed, this, [this, name] { formClosed(name); });
    m_open.insert(name, window);

    QTabBar* bar = tabs();
    {
        // Known by its form before anybody hears of the new tab.
        const QSignalBlocker quiet(bar);
        bar->setTabData(bar->addTab(window->windowTitle()), name);
    }
    // A 500x300 hint grows to 760x480, then is cut to the area, e.g. 700x600 gives 700x480.
    window->resize(window->sizeHint().expandedTo(kFormSize).boundedTo(m_area->size()));
    window->show();
    bringToFront(window);
}

void BackOfficeWindow::bringToFront(QMdiSubWindow* window)
{
    if (window->isMinimized())
        window->showNormal();
    window->show();
    m_area->setActiveSubWindow(window);
    window->raise();
    const int tab = tabOf(window->objectName());
    if (m_tabs && tab >= 0) {
        // Blocked so selecting the tab does not call tabChosen and bring the window forward again.
        const QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(tab);
    }
}

QTabBar* BackOfficeWindow::tabs()
{
    if (m_tabs)
        return m_tabs;
    m_tabs = new QTabBar(centralWidget());
    m_tabs->setObjectName(QStringLiteral("PCForms"));
    m_tabs->setShape(QTabBar::RoundedSouth);
    m_tabs->setDocumentMode(true);
    m_tabs->setExpanding(false);
    m_tabs->setFixedHeight(kTabBarHeight);
    // A click on the tab already current emits no currentChanged, so both signals are connected.
    connect(m_tabs, &QTabBar::tabBarClicked, this, &BackOfficeWindow::tabChosen);
    connect(m_tabs, &QTabBar::currentChanged, this, &BackOfficeWindow::tabChosen);
    // Added after the MDI area in the vertical layout, so the bar sits below it.
    static_cast<QVBoxLayout*>(centralWidget()->layout())->addWidget(m_tabs);
    return m_tabs;
}

int BackOfficeWindow::tabOf(const QString& form) const
{
    if (!m_tabs)
        return -1;
    for (int i = 0; i < m_tabs->count(); ++i) {
        // Indexes shift when tabs are removed, so a tab is always found by its stored form name.
        if (m_tabs->tabData(i).toString() == form)
            return i;
    }
    return -1;
}

void BackOfficeWindow::formClosed(const QString& form)
{
    m_open.remove(form);
    const int tab = tabOf(form);
    if (tab >= 0) {
        const QSignalBlocker quiet(m_tabs);
        m_tabs->removeTab(tab);
        // No tab stays chosen once its form is gone.
        m_tabs->setCurrentIndex(-1);
    }
}

void BackOfficeWindow::tabChosen(int index)
{
    if (index < 0)
        return;
    // A window that was destroyed reads as null through its QPointer, so its leftover tab is
    // removed instead.
    const QString form = m_tabs->tabData(index).toString();
    if (QMdiSubWindow* window = m_open.value(form))
        bringToFront(window);
    else
        formClosed(form); // its form went without telling
}

void BackOfficeWindow::windowActivated(QMdiSubWindow* window)
{
    if (!window || !m_tabs)
        return;
    // Activation inside the area, by click or keyboard, moves the tab selection to match.
    const int tab = tabOf(window->objectName());
    if (tab >= 0) {
        const QSignalBlocker quiet(m_tabs);
        m_tabs->setCurrentIndex(tab);
    }
}

} // namespace kavro
