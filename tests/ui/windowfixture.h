#pragma once
// The demo outlet with the terminal window on top of an in-process
// controller, and the touches a waiter makes on it.

#include "data/terminalstate.h"
#include "terminal/sessionfixture.h"
#include "terminal/terminalcontroller.h"
#include "ui/terminal/checklinesview.h"
#include "ui/terminal/checkpagewidget.h"
#include "ui/terminal/tfmain.h"
#include "ui/terminal/tftslogin.h"
#include "ui/touch/tilegrid.h"
#include "ui/touch/touchtile.h"

#include <QAbstractButton>
#include <QTest>

#include <memory>

namespace kavro::test {

// The demo outlet with the real window on top of an in-process controller,
// its clock at the fixture's time like kavro-cli --now.
struct WindowFixture : SessionFixture
{
    TerminalState state;
    std::unique_ptr<TerminalController> terminal;
    std::unique_ptr<TFMain> window;

    WindowFixture()
    {
        const QDateTime fixed = QDateTime::fromString(now, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        state.clock = [fixed] { return fixed; };
        terminal = std::make_unique<TerminalController>(sys(), state);
        window = std::make_unique<TFMain>(sys(), *terminal);
        window->setRetryInterval(0);
        window->show();
        if (!window->start())
            qFatal("the terminal did not start");
    }

    ScriptedInteraction& ui() { return system.ui(); }
    void showExtrasOnTap()
    {
        sys().config().WriteConfig(QStringLiteral("Adisyon"),
                                   QStringLiteral("Urunun Ek Ozelliklerini Goster"),
                                   QStringLiteral("1"));
    }

    void click(QAbstractButton* button)
    {
        QVERIFY(button);
        QVERIFY2(button->isVisible() && button->isEnabled(), qPrintable(button->text()));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void typeOnKeypad(const QString& code)
    {
        for (const QChar digit : code)
            click(window->loginForm()->key(QString(digit)));
    }

    void tapTile(TileGrid* grid, const QString& id)
    {
        TouchTile* t = grid->tileFor(id);
        QVERIFY2(t, qPrintable(id));
        click(t);
    }

    void tapLine(int row)
    {
        CheckLinesView* grid = window->checkPage()->lineGrid();
        const QRect cell = grid->rowRect(row);
        QVERIFY(grid->rect().contains(cell.center()));
        QTest::mouseClick(grid, Qt::LeftButton, {}, cell.center());
    }

    QAbstractButton* checkButton(const QString& caption)
    {
        return window->checkPage()->button(caption);
    }
};

} // namespace kavro::test
