#include "terminal/reportscript.h"

#include "data/interaction.h"
#include "data/terminalstate.h"
#include "printing/xreport.h"
#include "terminal/scriptline.h"
#include "terminal/terminalcontroller.h"
#include "terminal/xreportdesk.h"
#include "terminal/zreport.h"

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
    return verb == u"x-report" || verb == u"z-report";
}

QString ReportScript::verbs()
{
    return QStringLiteral("x-report [BAŞLANGIÇ BİTİŞ] | z-report [all]");
}

void ReportScript::perform(const ScriptLine& line)
{
    if (line.verb == u"z-report")
        zReport(line);
    else
        xReport(line);
}

namespace {

// The window closes however the verb ends, as the terminal's does.
struct OpenWindow
{
    XReportDesk& desk;
    OpenWindow(XReportDesk& d, bool all)
        : desk(d)
    {
        desk.Start(all);
    }
    ~OpenWindow() { desk.Close(); }
};

} // namespace

void ReportScript::zReport(const ScriptLine& line)
{
    const QStringList args = line.args();
    const bool all = args.size() == 1 && args[0] == u"all";
    if (!args.isEmpty() && !all)
        bad(QStringLiteral("z-report ya hiç ya da \"all\" ister"));
    if (m_terminal.state().departmentCode.isEmpty())
        bad(QStringLiteral("önce departman seçilmeli"));
    // Started from the X report's window, as at the terminal: its password
    // comes first, and its text is what the Z report files.
    XReportDesk& desk = m_terminal.xReport();
    OpenWindow window(desk, all);
    desk.Run();
    if (desk.RunZ() == ZReport::Outcome::Completed)
        m_ui.Printed(QString(), QStringLiteral("Z RAPORU"), desk.text());
}

void ReportScript::xReport(const ScriptLine& line)
{
    const QStringList args = line.args();
    if (args.size() != 0 && args.size() != 2)
        bad(QStringLiteral("x-report ya hiç ya da iki saat ister (örneğin x-report 08:00 16:00)"));
    if (m_terminal.state().departmentCode.isEmpty())
        bad(QStringLiteral("önce departman seçilmeli"));
    XReportDesk& desk = m_terminal.xReport();
    if (args.size() == 2) {
        const QTime from = timeArgument(args[0]);
        const QTime to = timeArgument(args[1]);
        desk.SetWindow(from.toString(QStringLiteral("HH:mm:ss")),
                       to.toString(QStringLiteral("HH:mm:ss")));
    }
    OpenWindow window(desk, false);
    // "&Yazdır" of the window: the page printer says whether it printed.
    if (desk.Run())
        desk.Print();
}

} // namespace kavro
