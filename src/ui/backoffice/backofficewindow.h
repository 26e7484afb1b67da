#pragma once

#include "forms/backofficemenu.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QTabBar;

namespace kavro {

class BackOfficeForms;
class TFSDM;

// The back-office window: a menu bar of the forms the logged-in user may
// list, the forms open inside it as child windows, and under them the tab
// bar "PCForms" with one tab per open form. A form opened again is brought
// to the front, never opened twice.
class BackOfficeWindow : public QMainWindow
{
    Q_OBJECT

public:
    BackOfficeWindow(TFSDM& system, const BackOfficeForms& forms, QWidget* parent = nullptr);
    ~BackOfficeWindow() override;

    static QString title() { return QStringLiteral("Norvane POS Arka Ofis"); }

    // The entry of this menu caption or form caption, as when chosen in the
    // menu: asks its password and right, then opens or brings forward its
    // window. False when nothing shows.
    bool choose(const QString& captionOrForm);
    // Draws the menu again for the logged-in user.
    void rebuildMenu();
    // A form made elsewhere (the form opener) shown as a child window under
    // its tab; the window takes it over.
    void showForm(const QString& form, QWidget* widget);
    // Brings an open form forward; false when it is not open.
    bool bringForward(const QString& form);

    // The parts of the window, for the tests and the screenshot.
    QAction* menuAction(const QString& caption) const { return m_actions.value(caption); }
    QMdiArea* area() const { return m_area; }
    // nullptr until the first form opens.
    QTabBar* formTabs() const { return m_tabs; }
    // The open window of a form (its widget), nullptr when not open.
    QWidget* openForm(const QString& form) const;

private:
    bool open(const BackOfficeMenu::Entry& entry);
    void bringToFront(QMdiSubWindow* window);
    QTabBar* tabs();
    int tabOf(const QString& form) const;
    void formClosed(const QString& form);
    void tabChosen(int index);
    void windowActivated(QMdiSubWindow* window);

    TFSDM& m_system;
    const BackOfficeForms& m_forms;
    BackOfficeMenu m_menu;
    QMdiArea* m_area = nullptr;
    QTabBar* m_tabs = nullptr;
    QMap<QString, QAction*> m_actions;
    QMap<QString, QPointer<QMdiSubWindow>> m_open;
};

} // namespace kavro
