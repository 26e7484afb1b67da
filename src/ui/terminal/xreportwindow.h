#pragma once

#include "ui/touch/touchdialog.h"

#include <functional>

class QAction;
class QMenu;
class QPlainTextEdit;

namespace kavro {

class XReportDesk;

// The X report window: the caption panel ("X Raporu", the Z report's
// progress, "Z Raporu"), the report in a fixed-pitch read-only view and the
// buttons of the desk. Opening it runs the report at once; every button is a
// call of the desk, after which the window shows the desk's state again.
class XReportWindow : public TouchDialog
{
    Q_OBJECT

public:
    using Runner = std::function<void(const std::function<void()>&)>;

    XReportWindow(XReportDesk& desk, Runner run, QWidget* parent = nullptr);
    ~XReportWindow() override;

    QPlainTextEdit* view() const { return m_view; }
    // "İşlemler" and the view's pop-up menu, whose entries are found by
    // their captions.
    QMenu* operationsMenu() const { return m_operations; }
    QMenu* viewMenu() const { return m_viewMenu; }
    QAction* action(const QString& caption) const;
    // Draws the desk's caption, text and enabled buttons.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void act(const std::function<void()>& step);
    QAction* addEntry(QMenu* menu, const QString& caption, const std::function<void()>& step);

    XReportDesk& m_desk;
    Runner m_run;
    QPlainTextEdit* m_view = nullptr;
    QMenu* m_operations = nullptr;
    QMenu* m_viewMenu = nullptr;
    bool m_ranOnShow = false;
};

} // namespace kavro
