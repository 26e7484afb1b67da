#pragma once

#include "ui/touch/touchdialog.h"

#include <QMap>

#include <functional>

namespace kavro {

class TerminalController;
class TouchTile;

// The operations menu "İşlem Seçiniz" ("O p s i y o n l a r") as a touch
// dialog: the menu's buttons as tiles, enabled by the state of the current
// check as the controller reads it. A button with a window of its own opens
// it through the screen's opener of its caption (a button whose window does
// not exist yet stays disabled); the others the controller runs. After each
// button the menu shows the check's state anew, or closes when the button
// says so.
class TFOpsiyonlar : public TouchDialog
{
    Q_OBJECT

public:
    static constexpr int Columns = 3;

    // `hasWindow` says whether the screen opens a window for a caption;
    // `openWindow` opens it.
    struct Windows
    {
        std::function<bool(const QString&)> has;
        std::function<void(const QString&)> open;
    };
    // `run` runs a touch the way the screen runs every touch.
    TFOpsiyonlar(TerminalController& terminal, Windows windows,
                 std::function<void(const std::function<void()>&)> run, QWidget* parent = nullptr);

    // Reads the enabled state of every tile from the controller.
    void refresh();
    TouchTile* tile(const QString& caption) const { return m_tiles.value(caption); }

protected:
    void done(int result) override;

private:
    void tapped(const QString& caption);

    TerminalController& m_terminal;
    Windows m_windows;
    std::function<void(const std::function<void()>&)> m_run;
    QMap<QString, TouchTile*> m_tiles;
};

} // namespace kavro
