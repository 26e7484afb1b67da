#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kavro {

// A notice on the terminal: a message in a colour, optionally with a cancel
// button. Red is a refusal, maroon information or a question.
struct Notice
{
    QString text;
    bool withCancel = false;
    int fontSize = 0; // 0: the screen's default
    QString colour = QStringLiteral("maroon");
};

struct TextRequest
{
    QString caption;
    QString prompt;
    QString initial;
    bool masked = false; // passwords and codes: never echoed
};

// Every question and message the programme puts to a person goes through
// here. The windows implement it with dialogs; the command line and the tests
// with queued answers and a record of what was shown.
class Interaction
{
public:
    enum class MessageKind { Info, Warning, Error };
    enum class Answer { Yes, No, Cancel };

    virtual ~Interaction() = default;

    virtual void showMessage(MessageKind kind, const QString& caption, const QString& text) = 0;
    // "&Evet" / "&Hayır": true for yes.
    virtual bool askConfirm(const QString& caption, const QString& text) = 0;
    virtual Answer askYesNoCancel(const QString& caption, const QString& text) = 0;
    // true for OK, false for cancel (only offered when `withCancel`).
    virtual bool showNotice(const Notice& notice) = 0;
    virtual std::optional<QString> askText(const TextRequest& request) = 0;
    // Index of the chosen item, nothing when cancelled.
    virtual std::optional<int> chooseItem(const QString& caption, const QStringList& items,
                                          int current = -1) = 0;
    // One of several buttons (captions such as "&İptal", "&Zayii"); nothing
    // when cancelled.
    virtual std::optional<int> chooseButton(const QString& caption, const QString& text,
                                            const QStringList& buttons) = 0;
    virtual void showStatus(const QString& text, int panel) = 0;
    // Long steps: an hourglass on screen, nothing elsewhere.
    virtual void setBusy(bool busy) { Q_UNUSED(busy); }
    // A document reached its printer (or its file): the text as printed,
    // without printer control codes; for a page document its PDF path.
    virtual void Printed(const QString& printer, const QString& document, const QString& text)
    {
        Q_UNUSED(printer);
        Q_UNUSED(document);
        Q_UNUSED(text);
    }
};

// Shows the busy cursor for the lifetime of the object.
class BusyScope
{
public:
    explicit BusyScope(Interaction* interaction)
        : m_interaction(interaction)
    {
        if (m_interaction)
            m_interaction->setBusy(true);
    }
    ~BusyScope()
    {
        if (m_interaction)
            m_interaction->setBusy(false);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    Interaction* m_interaction;
};

} // namespace kavro
