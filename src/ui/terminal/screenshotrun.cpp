/*
 * Plays an optional session script through the controller, with the window redrawn after each
 * line, then grabs the window into a PNG. The script's events are printed to standard output, one
 * JSON line each, and flushed at once. A script that cannot be read or a picture that cannot be
 * saved prints a message to standard error and returns 1.
 */
#include "ui/terminal/screenshotrun.h"

#include "data/scriptedinteraction.h"
#include "terminal/sessionscript.h"
#include "ui/terminal/tfmain.h"

#include <QApplication>
#include <QFile>
#include <QPixmap>

#include <cstdio>

namespace kavro {

ScreenshotRun::ScreenshotRun(TFMain& window, TerminalController& terminal, ScriptedInteraction& ui)
    : m_window(window)
    , m_terminal(terminal)
    , m_ui(ui)
{
}

int ScreenshotRun::run(const QString& scriptPath, const QString& picturePath)
{
    const auto redraw = [this] {
        m_window.refresh();
        QApplication::processEvents();
    };
    int status = SessionScript::Done;
    if (!scriptPath.isEmpty()) {
        QFile file(scriptPath);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "kavro: betik dosyası okunamadı: %s\n", qPrintable(scriptPath));
            return 1;
        }
        SessionScript session(m_terminal, m_ui, [](const QJsonObject& event) {
            std::fprintf(stdout, "%s\n", SessionScript::jsonLine(event).constData());
            std::fflush(stdout);
        });
        // The window draws itself after each line, as it would after each
        // touch.
        status = session.run(QString::fromUtf8(file.readAll()), redraw);
    }
    // Redraws once more, so the picture shows the final state even when no script was given.
    redraw();
    if (!m_window.grab().save(picturePath, "PNG")) {
        std::fprintf(stderr, "kavro: resim yazılamadı: %s\n", qPrintable(picturePath));
        return 1;
    }
    return status;
}

} // namespace kavro
