#pragma once

#include "ui/common/dialoginteraction.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QDialog;

namespace kavro {

// The terminal's dialogs: notices and questions in the terminal's message
// form, codes on a keypad, text on the Turkish keyboard, choices as tiles;
// each centred on the terminal and sized for a finger. Plain messages stay
// those of DialogInteraction.
class TouchInteraction : public ui::DialogInteraction
{
public:
    using DialogHook = std::function<void(QDialog*)>;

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
    int run(QDialog& dialog);
    std::optional<QString> askCode(const TextRequest& request);
    std::optional<QString> askPlainText(const TextRequest& request);

    QPointer<QWidget> m_parent;
    DialogHook m_hook;
};

} // namespace kavro
