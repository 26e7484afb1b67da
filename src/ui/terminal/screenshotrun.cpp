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
        // Line by line, the window drawing itself after each, as it would
        // after each touch.
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size() && status == SessionScript::Done; ++i) {
            QString line = lines[i];
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            status = session.runLine(line, i + 1);
            m_window.refresh();
            QApplication::processEvents();
        }
    }
    m_window.refresh();
    QApplication::processEvents();
    if (!m_window.grab().save(picturePath, "PNG")) {
        std::fprintf(stderr, "kavro: resim yazılamadı: %s\n", qPrintable(picturePath));
        return 1;
    }
    return status;
}

} // namespace kavro
