#pragma once

#include <QString>

namespace kavro {

class Interaction;
class TerminalController;
struct ScriptLine;

// The report verbs of a session script:
//   x-report [FROM TO]   the X report of the terminal's department over the
//                        closing times FROM–TO (HH:MM or HH:MM:SS; when left
//                        out, the window of the last X report, 00:00 to 23:59
//                        the first time); the password comes from `answer`,
//                        and the report goes to the page printer ("&Yazdır")
//   z-report [all]       the Z report started from the X report's window: the
//                        X password, the Z password and the questions
// A line that cannot be performed throws std::invalid_argument.
class ReportScript
{
public:
    ReportScript(TerminalController& terminal, Interaction& ui);

    static bool handles(const QString& verb);
    static QString verbs();
    void perform(const ScriptLine& line);

    static QString documentName() { return QStringLiteral("X RAPORU"); }

private:
    void xReport(const ScriptLine& line);
    void zReport(const ScriptLine& line);

    TerminalController& m_terminal;
    Interaction& m_ui;
};

} // namespace kavro
