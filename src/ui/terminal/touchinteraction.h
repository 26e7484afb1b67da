#pragma once

#include "ui/common/dialoginteraction.h"

#include <QPointer>
#include <QWidget>

#include <functional>

namespace kavro {

class TouchDialog;

// The terminal's dialogs, each a TouchDialog: notices and questions in the
// terminal's message form, a supervisor's code and passwords on the keypad,
// text on the Turkish keyboard, choices as tiles. Status lines and the busy
// cursor stay those of DialogInteraction.
class TouchInteraction : public ui::DialogInteraction
{
public:
    using DialogHook = std::function<void(TouchDialog*)>;

    explicit TouchInteraction(QWidget* parent = nullptr);

    // Keeps the parent of the touch dialogs in step with the base's.
    void setParentWidget(QWidget* parent);
    QWidget* parentWidget() const { return m_parent; }
    // Called with every dialog when it is built and before it runs (tests
    // press its buttons from there).
    void setDialogHook(DialogHook hook) { m_hook = std::move(hook); }

    void showMessage(MessageKind kind, const QString& caption, const QString& text) override;
    bool askConfirm(const QString& caption, const QString& text) override;
    Answer askYesNoCancel(const QString& caption, const QString& text) override;
    bool showNotice(const Notice& notice) override;
    std::optional<QString> askText(const TextRequest& request) override;
    std::optional<int> chooseItem(const QString& caption, const QStringList& items,
                                  int current) override;
    std::optional<int> chooseButton(const QString& caption, const QString& text,
                                    const QStringList& buttons) override;

    static constexpr int QuestionFontSize = 16;

private:
    int run(TouchDialog& dialog);
    std::optional<QString> askCode(const TextRequest& request);

    QPointer<QWidget> m_parent;
    DialogHook m_hook;
    int m_lastAnswer = -1; // of the last yes/no question
};

} // namespace kavro
