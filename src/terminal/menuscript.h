#pragma once

#include <QJsonObject>
#include <QString>

#include <functional>

namespace kavro {

class TerminalController;
struct ScriptLine;

// The verbs of a session script for the operations menu and what it runs
// itself, as the waiter works the menu:
//   options                      "Opsiyonlar": an `options` event lists every
//                                button with its caption and whether it is
//                                enabled
//   checks open|closed|all [TEXT]  the check list ("Çek Çağır", "Kapalı Çek",
//                                "Kapalılar Dahil"), moved to the first check
//                                that TEXT begins; a `checks` event lists the
//                                tiles of the page
//   recall FISCOUNTER            "&Seç" on that check of the last list
//   cancel REASON                "Kapalı Çek İptal" on the current closed
//                                check with the reason tile REASON
//   reprint [CARDNO]             "Baştan Yazdır" with the card number
//   reprint-closed               "Kap. Çek Yaz"
//   rates                        "Kur Gör": a `rates` event
// Questions on the way are answered with `answer`, in the order they come.
// A line that cannot be performed throws std::invalid_argument.
class MenuScript
{
public:
    using Sink = std::function<void(const QJsonObject&)>;

    MenuScript(TerminalController& terminal, Sink sink);

    static bool handles(const QString& verb);
    static QString verbs();
    void perform(const ScriptLine& line);

private:
    void options();
    void checks(const ScriptLine& line);
    void recall(const ScriptLine& line);
    void cancel(const ScriptLine& line);
    void reprint(const ScriptLine& line);
    void showChecks(bool searched, bool found);
    void send(const QJsonObject& event);

    TerminalController& m_terminal;
    Sink m_sink;
};

} // namespace kavro
