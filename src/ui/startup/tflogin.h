#pragma once

#include "data/userlogin.h"
#include "ui/touch/touchdialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kavro {
class TFSDM;
} // namespace kavro

namespace kavro::ui {

// The back-office login "Mirel Login": code, password and language, typed
// on a desk keyboard or on the on-screen one ("Klavye", or a tap on a
// field). Creating it clears the session's user; exec() returns Accepted
// once somebody logged in. Rejected means the person confirmed ending the
// programme: the caller ends it.
class TFLogin : public TouchDialog
{
    Q_OBJECT

public:
    explicit TFLogin(TFSDM& sys, QWidget* parent = nullptr);

    QLineEdit* codeEdit() const { return m_code; }
    QLineEdit* passwordEdit() const { return m_password; }
    // Empty (and hidden) when the setup database has no languages.
    QComboBox* languageBox() const { return m_language; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

    // After an accepted login: whether the user asked to see the unread
    // messages, and their filter, for the caller to open the message list.
    const UserLogin::Outcome& outcome() const { return m_outcome; }

public Q_SLOTS:
    // Escape asks, as "&Cancel" does.
    void reject() override;

protected:
    // The window's close button and Alt+F4 do nothing: only a login or
    // "&Cancel" leave this window.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void loadLanguages();
    void showLanguageOf(const QString& code);
    void selectLanguage(const QString& language);
    QString chosenLanguage() const;
    void login();

    TFSDM& m_sys;
    UserLogin m_login;
    UserLogin::Outcome m_outcome;

    QLineEdit* m_code = nullptr;
    QLineEdit* m_password = nullptr;
    QLabel* m_languageLabel = nullptr;
    QComboBox* m_language = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace kavro::ui
