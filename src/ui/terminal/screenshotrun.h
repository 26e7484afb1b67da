#pragma once

#include <QString>

namespace kavro {

class ScriptedInteraction;
class TFMain;
class TerminalController;

// `kavro --screenshot FILE [--script FILE]`: plays a session script on the
// real terminal window (the verbs of `kavro-cli session`, performed through
// the same controller while the window shows them), then writes a picture
// of the window. The script's events go to standard output as JSON lines.
class ScreenshotRun
{
public:
    ScreenshotRun(TFMain& window, TerminalController& terminal, ScriptedInteraction& ui);

    // 0 when the picture was written; the script's status otherwise, or 1
    // when the script or the picture could not be read or written.
    int run(const QString& scriptPath, const QString& picturePath);

private:
    TFMain& m_window;
    TerminalController& m_terminal;
    ScriptedInteraction& m_ui;
};

} // namespace kavro
