#pragma once

#include <QJsonObject>
#include <QString>

#include <functional>

namespace kavro {

class TerminalController;
struct ScriptLine;

// The split verbs of a session script, as the waiter works "Çek Böl":
//   split                          opens the split of the current check (or
//                                  shows it, and goes on after the payment
//                                  of a new check)
//   split move LINE [N|all]        N units (1 by default) or the whole of
//                                  line LINE of the old check to the new one
//   split back LINE [N|all]        the same from line LINE of the new check
//   split done | split cancel      "&Böl" and "&Vazgeç"
// The first split line opens the split (its right and refusals show as
// notices). After every line a `split` event lists both checks, their lines
// and their net totals. A line that cannot be performed throws
// std::invalid_argument.
class SplitScript
{
public:
    using Sink = std::function<void(const QJsonObject&)>;

    SplitScript(TerminalController& terminal, Sink sink);

    static bool handles(const QString& verb);
    static QString verbs();
    void perform(const ScriptLine& line);

private:
    void move(bool right, const QStringList& args);
    void show();

    TerminalController& m_terminal;
    Sink m_sink;
};

} // namespace kavro
