#pragma once

#include <QJsonObject>
#include <QString>

#include <functional>

namespace kavro {

class TerminalController;
struct ScriptLine;

// The verbs of a session script that open checks on tables, set table
// states and move checks, as the waiter works the dialogs:
//   new-check TABLE [COVERS [DOCNO [WAITER]]]   "&Yeni Çek Aç"
//   table-state reserve|clean|close TABLE       the state buttons
//   transfer [from=FISCOUNTER] [table=NO] [waiter=CODE]
//                                               "Çek Transfer" up to "&Onayla"
//   change covers=N | waiter=CODE | table=NO …  one of covers or waiter alone:
//                                               that change; a table or more
//                                               keys: the combined change
// Questions on the way are answered by `answer` lines queued before, in
// order. Each verb ends with an event of its own name telling the outcome
// ("result") and the check that is current afterwards ("check", 0 for
// none). A line that cannot be performed throws std::invalid_argument.
class TransferScript
{
public:
    using Sink = std::function<void(const QJsonObject&)>;

    TransferScript(TerminalController& terminal, Sink sink);

    static bool handles(const QString& verb);
    static QString verbs();
    void perform(const ScriptLine& line);

private:
    void newCheck(const ScriptLine& line);
    void tableState(const ScriptLine& line);
    void transfer(const ScriptLine& line);
    void change(const ScriptLine& line);
    void report(const QString& verb, const QString& result);

    TerminalController& m_terminal;
    Sink m_sink;
};

} // namespace kavro
