/*
 * Builds the operations menu as a grid of tiles plus two footer buttons, and sends every tap
 * through one handler. The constructor adds a tile for each menu button that is not a plain
 * closing answer and keeps it in m_tiles by caption. refresh enables a tile only when the
 * controller's menu allows it and, for a windowed button, the screen can open that window. A tap
 * runs the button inside the screen's runner, then accepts the dialog if the controller hid the
 * menu, or refreshes the tiles. Every close tells the controller.
 */
#include "ui/terminal/tfopsiyonlar.h"

#include "bill/checkmodule.h"
#include "terminal/operationsmenu.h"
#include "terminal/terminalcontroller.h"
#include "ui/terminal/terminalstyle.h"
#include "ui/touch/touchtile.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavro {

TFOpsiyonlar::TFOpsiyonlar(TerminalController& terminal, Windows windows,
                           std::function<void(const std::function<void()>&)> run, QWidget* parent)
    : TouchDialog(OperationsMenu::caption(), parent)
    , m_terminal(terminal)
    , m_windows(std::move(windows))
    , m_run(std::move(run))
{
    setHeading(OperationsMenu::title());
    auto* grid = new QGridLayout;
    grid->setSpacing(scaled(Margin));
    int cell = 0;
    for (const OperationsMenu::Button& b : OperationsMenu::buttons()) {
        // Such buttons get no tile and are not in m_tiles, so refresh never enables or disables
        // them.
        if (b.closing == OperationsMenu::Closing::Always && b.right.isEmpty())
            continue; // the footer's answers
        auto* tile = new TouchTile(b.caption, this);
        TerminalStyle::apply(tile, TerminalStyle::Role::Plain);
        tile->setFont(touchFont(11, true));
        tile->setMinimumHeight(scaled(TouchSize + 12));
        if (b.hint)
            tile->setNote(OperationsMenu::hintText());
        const QString caption = b.caption;
        connect(tile, &QAbstractButton::clicked, this, [this, caption] { tapped(caption); });
        // Row and column come from the running count: with Columns = 3, the fifth tile (cell 4)
        // lands in row 1, column 1.
        grid->addWidget(tile, cell / Columns, cell % Columns);
        registerButton(caption, tile);
        m_tiles.insert(caption, tile);
        ++cell;
    }
    body()->addLayout(grid, 1);
    // These captions reach tapped just as the tiles do. Having no tile, they skip the enabled
    // check and only need OperationsMenu::find to know them.
    for (const QString& caption : {QStringLiteral("&Islemi Uygula"), QStringLiteral("&Geri Dön")}) {
        QPushButton* b = addButton(caption, Role::Plain,
                                   caption == u"&Islemi Uygula" ? Look::Primary : Look::Plain);
        connect(b, &QAbstractButton::clicked, this, [this, caption] { tapped(caption); });
    }
    refresh();
}

void TFOpsiyonlar::refresh()
{
    const OperationsMenu& menu = m_terminal.operationsMenu();
    for (auto it = m_tiles.constBegin(); it != m_tiles.constEnd(); ++it) {
        const OperationsMenu::Button* b = OperationsMenu::find(it.key());
        // A button without a window depends only on the menu. A windowed one also needs a `has`
        // callback that answers yes, so an unset `has` keeps it disabled.
        const bool reachable = !b->window || (m_windows.has && m_windows.has(it.key()));
        it.value()->setEnabled(reachable && menu.enabled(it.key()));
    }
}

void TFOpsiyonlar::tapped(const QString& caption)
{
    const OperationsMenu::Button* b = OperationsMenu::find(caption);
    if (!b)
        return;
    // A caption whose tile is disabled is ignored even when tapped is reached.
    if (QAbstractButton* tile = m_tiles.value(caption); tile && !tile->isEnabled())
        return;
    // The check's counter as it stood before the step, handed to AfterOption together with the
    // caption.
    const qint64 before = m_terminal.bill().fisCounter();
    // The lambda captures b, caption and before by reference, so it is valid only while tapped is
    // still running.
    m_run([&] {
        if (b->window)
            m_windows.open(caption);
        else
            m_terminal.StartOption(caption);
        m_terminal.AfterOption(caption, before);
    });
    // The controller decides whether the menu stays. If it no longer shows, accept closes the
    // dialog, and done then calls CloseOptions.
    if (!m_terminal.operationsMenu().isShown()) {
        accept();
        return;
    }
    refresh();
}

void TFOpsiyonlar::done(int result)
{
    // Accepted or rejected, every close tells the controller, so its menu state ends together with
    // the dialog.
    m_terminal.CloseOptions();
    TouchDialog::done(result);
}

} // namespace kavro
