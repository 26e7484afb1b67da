#pragma once

#include "ui/touch/touchdialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kavro {

// One line typed on the screen: a prompt, the field and the keys to type it
// with. Free text comes from the keyboard; a code or a number from the
// keypad; a password from the keypad, with "ABC" switching to the keyboard
// for its letters (and "123" back). A masked field never shows what was
// typed, and forgets it with the dialog.
class TextEntryDialog : public TouchDialog
{
    Q_OBJECT

public:
    enum class Keys { Keyboard, Keypad, KeypadAndKeyboard };

    TextEntryDialog(const QString& caption, const QString& prompt, Keys keys, bool masked,
                    QWidget* parent = nullptr);
    ~TextEntryDialog() override;

    // A bold line under the prompt: what the entry is for.
    void setSubject(const QString& text);
    // A red line: why the entry before was refused.
    void setProblem(const QString& text);
    // The caption of the confirming key ("&Tamam" unless set).
    void setConfirmCaption(const QString& caption);
    QString confirmCaption() const { return m_confirmCaption; }
    // Whether confirming an empty field counts; when not, it does nothing.
    void setEmptyAccepted(bool accepted) { m_emptyAccepted = accepted; }

    QString text() const;
    void setText(const QString& text);

    QLineEdit* field() const { return m_field; }
    QLabel* promptLabel() const { return m_prompt; }
    QLabel* subjectLabel() const { return m_subject; }
    QLabel* problemLabel() const { return m_problem; }
    NumericKeypad* keypad() const { return m_keypad; }
    // "ABC" / "123", nullptr when the dialog has one kind of keys only.
    QPushButton* switchButton() const { return m_switch; }
    bool lettersShown() const;
    void showLetters(bool letters);

    static QString defaultConfirmCaption() { return QStringLiteral("&Tamam"); }
    static QString cancelCaption() { return QStringLiteral("&Vazgeç"); }

private:
    void confirm();

    QLabel* m_prompt = nullptr;
    QLabel* m_subject = nullptr;
    QLabel* m_problem = nullptr;
    QLineEdit* m_field = nullptr;
    NumericKeypad* m_keypad = nullptr;
    QPushButton* m_switch = nullptr;
    QPushButton* m_footerConfirm = nullptr;
    QString m_confirmCaption;
    bool m_masked = false;
    bool m_emptyAccepted = true;
};

} // namespace kavro
