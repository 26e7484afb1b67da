#pragma once

#include <QJsonObject>
#include <QString>

#include <functional>
#include <stdexcept>

namespace kavro {

class ScriptedInteraction;
class TerminalController;
struct ScriptLine;

// Plays a session script on the terminal: one operation per line, performed
// exactly as the touch screen would, through the same controller. Everything
// shown or asked comes out as one JSON object per line, in order:
//   {"event":"notice","text":…,"colour":…}      a message shown
//   {"event":"question","text":…,"answer":…}    a question answered
//   {"event":"check",…,"lines":[…]}             `show`
//   {"event":"tables","tables":[…]}             `tables`
//   {"event":"error","line":N,"text":…}         the script stops
// The interaction must be the one the terminal's system data module uses:
// `answer` lines queue its answers.
class SessionScript
{
public:
    enum Status {
        Done = 0,
        Failed = 1,     // the database or the start-up failed
        BadLine = 2,    // an unknown verb or a bad argument
        Unanswered = 3, // a question came without a queued answer
    };
    using Sink = std::function<void(const QJsonObject&)>;

    SessionScript(TerminalController& terminal, ScriptedInteraction& ui, Sink sink);
    ~SessionScript();

    // Runs every line; stops at the first error (reported as an event).
    // `afterLine` runs after each line (a window draws itself again).
    Status run(const QString& script, const std::function<void()>& afterLine = {});
    // One line (numbered from 1 for the error event).
    Status runLine(const QString& text, int number);

    // The verbs, for the help text.
    static QString verbs();
    // One event as a line of compact JSON, "event" first.
    static QByteArray jsonLine(const QJsonObject& event);

private:
    struct LineError : std::runtime_error
    {
        LineError(const QString& text, Status status = BadLine)
            : std::runtime_error(text.toStdString())
            , message(text)
            , status(status)
        {
        }
        QString message;
        Status status;
    };

    void perform(const ScriptLine& line);
    void requireLogin() const;
    void noArguments(const ScriptLine& line) const;
    void login(const ScriptLine& line);
    void invoice(const ScriptLine& line);
    void typePrice(const ScriptLine& line);
    void searchProducts(const ScriptLine& line);
    void tapTable(const ScriptLine& line);
    void changePage(const ScriptLine& line);
    void tapGroup(const ScriptLine& line);
    void tapProduct(const ScriptLine& line);
    void selectLine(const ScriptLine& line);
    void extras(const ScriptLine& line);
    void showCheck();
    void showTables();
    Status fail(int number, const QString& text, Status status);

    TerminalController& m_terminal;
    ScriptedInteraction& m_ui;
    Sink m_sink;
};

} // namespace kavro
