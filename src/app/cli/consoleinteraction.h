#pragma once

#include "data/interaction.h"

namespace kavro::cli {

// Interaction on a terminal: messages go to stderr; questions are asked on
// the terminal when there is one, and are an error when input is a pipe.
class ConsoleInteraction : public Interaction
{
public:
    // `assumeYes`: every yes/no question is answered yes (--yes).
    explicit ConsoleInteraction(bool assumeYes = false);

    void showMessage(MessageKind kind, const QString& caption, const QString& text) override;
    bool askConfirm(const QString& caption, const QString& text) override;
    Answer askYesNoCancel(const QString& caption, const QString& text) override;
    bool showNotice(const Notice& notice) override;
    std::optional<QString> askText(const TextRequest& request) override;
    std::optional<int> chooseItem(const QString& caption, const QStringList& items,
                                  int current) override;
    std::optional<int> chooseButton(const QString& caption, const QString& text,
                                    const QStringList& buttons) override;
    void showStatus(const QString& text, int panel) override;

    static bool stdinIsTerminal();
    // Reads a line from the terminal without echo.
    static QString readHidden(const QString& prompt);
    static QString readLine(const QString& prompt);

private:
    QString ask(const QString& question);
    bool m_assumeYes;
};

} // namespace kavro::cli
