#pragma once

#include "data/interaction.h"

namespace kavro::cli {

// Passes every question on to the console, except text entries when input
// is a pipe: those are answered by the next line of stdin (a password typed
// ahead, the new password of a first login). End of input cancels.
class PipedInteraction : public Interaction
{
public:
    explicit PipedInteraction(Interaction& console)
        : m_console(console)
    {
    }

    void showMessage(MessageKind kind, const QString& caption, const QString& text) override
    {
        m_console.showMessage(kind, caption, text);
    }
    bool askConfirm(const QString& caption, const QString& text) override
    {
        return m_console.askConfirm(caption, text);
    }
    Answer askYesNoCancel(const QString& caption, const QString& text) override
    {
        return m_console.askYesNoCancel(caption, text);
    }
    bool showNotice(const Notice& notice) override { return m_console.showNotice(notice); }
    std::optional<QString> askText(const TextRequest& request) override;
    std::optional<int> chooseItem(const QString& caption, const QStringList& items,
                                  int current) override
    {
        return m_console.chooseItem(caption, items, current);
    }
    std::optional<int> chooseButton(const QString& caption, const QString& text,
                                    const QStringList& buttons) override
    {
        return m_console.chooseButton(caption, text, buttons);
    }
    void showStatus(const QString& text, int panel) override { m_console.showStatus(text, panel); }

    // One line of stdin without its line end; nothing at end of input.
    static std::optional<QString> readStdinLine();
    // A password: typed without echo on a terminal, else the next stdin
    // line. On a terminal `confirm` asks for it a second time.
    static QString readPassword(const QString& prompt, bool confirm);

private:
    Interaction& m_console;
};

} // namespace kavro::cli
