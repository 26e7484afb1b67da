#pragma once

#include <QMap>
#include <QWidget>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;

namespace kavro {

class NumericKeypad;
class TerminalController;

// The waiter login of the terminal ("Norvane POS"), the gate in front of
// the main screen: the only page shown until a waiter works in a department.
// Every key and button calls the terminal's login; the form shows what the
// login says. The secret is cleared after every attempt and never shown.
class TFTSLogin : public QWidget
{
    Q_OBJECT

public:
    static constexpr int KeySize = 56; // a fingertip with room to spare

    explicit TFTSLogin(TerminalController& terminal, QWidget* parent = nullptr);

    // Shows the login's message, departments and fields again; after the
    // login was shown and after every operation.
    void refresh();

    // The terminal's keypad: "0".."9", "00", "Sil" and "<"; its confirm key
    // is "Login".
    QAbstractButton* key(const QString& caption) const;
    NumericKeypad* keypad() const { return m_keypad; }
    // "Login", "Depart Seç", "&Tamam" and "&Çıkış".
    QAbstractButton* button(const QString& caption) const { return m_buttons.value(caption); }

Q_SIGNALS:
    // A waiter now works in a department: the main screen may show.
    void loggedIn();
    // "&Çıkış": the programme ends.
    void exitRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void typeInto(QLineEdit* field);
    void runLogin();
    void chooseDepartment();
    void confirm();
    void departmentPicked(int index);
    void departmentEntered();
    void afterOperation();
    QString takeSecret();
    void handSecretOver();
    void applyFocus();
    QAbstractButton* addButton(const QString& caption);

    TerminalController& m_terminal;
    QLineEdit* m_secret = nullptr;
    QLineEdit* m_department = nullptr;
    QComboBox* m_departments = nullptr;
    QLabel* m_message = nullptr;
    NumericKeypad* m_keypad = nullptr;
    QMap<QString, QAbstractButton*> m_buttons;
};

} // namespace kavro
