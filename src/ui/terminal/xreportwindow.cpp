/*
 * Shows an X report's text in a read-only fixed-width view, with footer buttons, an "İşlemler"
 * menu and a context menu on the view, all acting on one XReportDesk. Every button and menu entry
 * except "Kapat" goes through act. act runs the step in the screen's runner, and refresh then
 * reads the desk's caption, text and enabled states back into the widgets. The desk's caption
 * callback is set in the constructor and cleared in the destructor. The first show runs the report
 * once, from the event loop.
 */
#include "ui/terminal/xreportwindow.h"

#include "terminal/xreportdesk.h"

#include <QAction>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kavro {

namespace {

using Button = XReportDesk::Button;

const QString kRun = QStringLiteral("&X Raporu");
const QString kPrint = QStringLiteral("&Yazdır");
const QString kZ = QStringLiteral("&Z Raporu");
const QString kFile = QStringLiteral("&Dosyala");
// This caption differs from kZ only by the ampersand, so it adds a second button without a
// shortcut. Both run RunZ, but each is enabled by its own desk button.
const QString kZSecond = QStringLiteral("Z Raporu");
const QString kClose = QStringLiteral("&Kapat");
const QString kOperations = QStringLiteral("İşlemler");

} // namespace

XReportWindow::XReportWindow(XReportDesk& desk, Runner run, QWidget* parent)
    : TouchDialog(XReportDesk::windowCaption(), parent)
    , m_desk(desk)
    , m_run(std::move(run))
{
    setHeading(desk.caption());
    m_view = new QPlainTextEdit(this);
    m_view->setObjectName(QStringLiteral("report"));
    m_view->setReadOnly(true);
    // No wrapping and a fixed-width font keep the report's columns aligned.
    m_view->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // The size comes from the touch font one step smaller, while the family stays the system's
    // monospaced one.
    fixed.setPointSizeF(touchFont(FontPointSize - 1).pointSizeF());
    fixed.setStyleHint(QFont::Monospace);
    m_view->setFont(fixed);
    m_view->setMinimumHeight(scaled(330));
    body()->addWidget(m_view, 1);

    // The step is copied into each button's lambda, so the local zReport and file functions may go
    // out of scope once the constructor ends.
    const auto wire = [this](const QString& caption, const std::function<void()>& step,
                             Look look = Look::Plain) {
        connect(addButton(caption, Role::Plain, look), &QPushButton::clicked, this,
                [this, step] { act(step); });
    };
    const std::function<void()> zReport = [this] { m_desk.RunZ(); };
    const std::function<void()> file = [this] { m_desk.File(); };
    wire(
        kRun, [this] { m_desk.Run(); }, Look::Primary);
    wire(kPrint, [this] { m_desk.Print(); });
    wire(kFile, file);
    newButtonRow();
    wire(kZ, zReport, Look::Danger);
    wire(kZSecond, zReport, Look::Danger);
    // "İşlemler" only opens its menu. "&Kapat" rejects the dialog through Role::Reject.
    QPushButton* operations = addButton(kOperations);
    addButton(kClose, Role::Reject);

    m_operations = new QMenu(kOperations, this);
    addEntry(m_operations, QStringLiteral("X Raporu Ac"), [this] { m_desk.ShowInOutputWindow(); });
    addEntry(m_operations, QStringLiteral("X Raporu Yazdır"), [this] { m_desk.PrintJob(); });
    addEntry(m_operations, QStringLiteral("Dosyaya kaydet"), file);
    addEntry(m_operations, QStringLiteral("Z Raporu Al"), zReport);
    // The view's pop-up needs a second button a finger does not have: here
    // it is one tap away as well.
    addEntry(m_operations, QStringLiteral("Eski Z Raporu"), [this] { m_desk.OpenFiledReport(); });
    // This entry closes the window directly, without act or refresh.
    m_operations->addAction(QStringLiteral("Kapat"), this, &QDialog::reject);
    connect(operations, &QPushButton::clicked, this,
            [this, operations] { m_operations->popup(operations->mapToGlobal(QPoint(0, 0))); });

    m_viewMenu = new QMenu(this);
    addEntry(m_viewMenu, QStringLiteral("Eski Z Raporu"), [this] { m_desk.OpenFiledReport(); });
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_view, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_viewMenu->popup(m_view->viewport()->mapToGlobal(at)); });
    // Both menus get rows at least TouchSize high (scaled), padded at the sides.
    for (QMenu* menu : {m_operations, m_viewMenu}) {
        menu->setFont(touchFont(FontPointSize));
        menu->setStyleSheet(QStringLiteral("QMenu::item { min-height: %1px; padding: 0 %2px; }")
                                .arg(scaled(TouchSize))
                                .arg(scaled(12)));
    }

    // The stock step's progress shows while the Z report runs.
    m_desk.setCaptionChanged([this](const QString& caption) {
        setHeading(caption);
        // repaint draws at once instead of waiting for the event loop, so each caption shows while
        // the step is still running.
        headingLabel()->repaint();
    });
    refresh();
}

XReportWindow::~XReportWindow()
{
    // Once the callback is cleared, the desk no longer calls into this window after it is gone.
    m_desk.setCaptionChanged({});
}

QAction* XReportWindow::addEntry(QMenu* menu, const QString& caption,
                                 const std::function<void()>& step)
{
    QAction* entry = menu->addAction(caption);
    // The step is copied into the lambda, as in wire.
    connect(entry, &QAction::triggered, this, [this, step] { act(step); });
    return entry;
}

// Searches m_operations first, then m_viewMenu, and returns the first action with that exact text,
// or nullptr. "Eski Z Raporu" is in both menus, so the one in "İşlemler" is found.
QAction* XReportWindow::action(const QString& caption) const
{
    for (QMenu* menu : {m_operations, m_viewMenu}) {
        for (QAction* a : menu->actions())
            if (a->text() == caption)
                return a;
    }
    return nullptr;
}

void XReportWindow::act(const std::function<void()>& step)
{
    m_run(step);
    refresh();
}

void XReportWindow::refresh()
{
    setHeading(m_desk.caption());
    // The text is replaced only when it has changed, so a step that left the report alone keeps
    // the scroll position. A new text scrolls back to the top.
    if (m_view->toPlainText() != m_desk.text()) {
        m_view->setPlainText(m_desk.text());
        m_view->moveCursor(QTextCursor::Start);
    }
    button(kPrint)->setEnabled(m_desk.enabled(Button::Print));
    button(kZ)->setEnabled(m_desk.enabled(Button::ZReport));
    button(kZSecond)->setEnabled(m_desk.enabled(Button::ZReportSecond));
    button(kFile)->setEnabled(m_desk.enabled(Button::File));
    const bool text = !m_desk.text().isEmpty();
    // Open and print depend on whether there is any report text, not on a desk button. "Eski Z
    // Raporu" and "Kapat" are never disabled here.
    action(QStringLiteral("X Raporu Ac"))->setEnabled(text);
    action(QStringLiteral("X Raporu Yazdır"))->setEnabled(text);
    action(QStringLiteral("Dosyaya kaydet"))->setEnabled(m_desk.enabled(Button::File));
    action(QStringLiteral("Z Raporu Al"))->setEnabled(m_desk.enabled(Button::ZReport));
}

void XReportWindow::showEvent(QShowEvent* event)
{
    TouchDialog::showEvent(event);
    // The report runs on the first show only; hiding and showing the window again keeps what is
    // there.
    if (m_ranOnShow)
        return;
    // The flag is set before the run is queued. The zero-delay timer defers the run until control
    // is back in the event loop, after the show has finished.
    m_ranOnShow = true;
    // Opening the window runs the report, once it can be seen behind the
    // password.
    QTimer::singleShot(0, this, [this] { act([this] { m_desk.Run(); }); });
}

} // namespace kavro
