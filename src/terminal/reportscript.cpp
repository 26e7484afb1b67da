#include "terminal/reportscript.h"

#include "data/interaction.h"
#include "data/terminalstate.h"
#include "printing/xreport.h"
#include "terminal/scriptline.h"
#include "terminal/terminalcontroller.h"

#include <stdexcept>

namespace kavro {

namespace {

[[noreturn]] void bad(const QString& text)
{
    throw std::invalid_argument(text.toStdString());
}

QTime timeArgument(const QString& text)
{
    // The window dialog quietly puts the day's ends in place of a bad time;
    // a script says what it meant or stops.
    const QTime t = XReport::readTime(text);
    if (!t.isValid())
        bad(QStringLiteral("saat SS:DD veya SS:DD:ss olmalı: %1").arg(text));
    return t;
}

} // namespace

ReportScript::ReportScript(TerminalController& terminal, Interaction& ui)
    : m_terminal(terminal)
    , m_ui(ui)
{
}

bool ReportScript::handles(const QString& verb)
{
    return verb == u"x-report";
}

QString ReportScript::verbs()
{
    return QStringLiteral("x-report [BAŞLANGIÇ BİTİŞ]");
}

void ReportScript::perform(const ScriptLine& line)
{
    xReport(line);
}

void ReportScript::xReport(const ScriptLine& line)
{
    const QStringList args = line.args();
    if (args.size() != 0 && args.size() != 2)
        bad(QStringLiteral("x-report ya hiç ya da iki saat ister (örneğin x-report 08:00 16:00)"));
    const TerminalState& state = m_terminal.state();
    if (state.departmentCode.isEmpty())
        bad(QStringLiteral("önce departman seçilmeli"));
    XReport report(m_terminal.sys());
    report.setDepartment(state.departmentCode, state.departmentName);
    if (args.size() == 2)
        report.setWindow(timeArgument(args[0]), timeArgument(args[1]));
    report.setClock(state.now());
    if (report.AskAndRun())
        m_ui.Printed(QString(), documentName(), report.text());
}

} // namespace kavro
