/*
 * Runs the back-office login over UserLogin, which does the checking. The constructor builds the
 * code, password and language fields, loads the languages, selects the session's language and
 * fills in the code that UserLogin::prepare returns, putting the focus on the password when a code
 * is already there. Leaving the code field, or confirming on the keyboard outside the password
 * field, selects that user's language. A successful login keeps its outcome and accepts; reject
 * closes only when UserLogin::Cancel agrees.
 */
#include "ui/startup/tflogin.h"

#include "data/databasecreator.h"
#include "data/dberror.h"
#include "data/systemdatamodule.h"
#include "ui/touch/turkishkeyboard.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavro::ui {

TFLogin::TFLogin(TFSDM& sys, QWidget* parent)
    : TouchDialog(QStringLiteral("Mirel Login"), parent)
    , m_sys(sys)
    , m_login(sys)
{
    buildWindow();
    loadLanguages();
    selectLanguage(m_sys.session().languageCode);
    m_code->setText(m_login.prepare());
    m_password->clear();
    if (!m_code->text().isEmpty())
        showLanguageOf(m_code->text());
    (m_code->text().isEmpty() ? m_code : m_password)->setFocus();
}

void TFLogin::buildWindow()
{
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const auto touchField = [this] {
        auto* edit = new QLineEdit(this);
        edit->setMinimumHeight(scaled(TouchSize));
        return edit;
    };
    m_code = touchField();
    m_password = touchField();
    m_password->setEchoMode(QLineEdit::Password);
    m_language = new QComboBox(this);
    m_language->setMinimumHeight(scaled(TouchSize));
    makeRowsTouchSized(m_language->view(), scale());
    m_languageLabel = new QLabel(QStringLiteral("Dil"), this);
    form->addRow(QStringLiteral("Kullanıcı Kodu"), m_code);
    form->addRow(QStringLiteral("Şifresi"), m_password);
    form->addRow(m_languageLabel, m_language);
    body()->addLayout(form);
    TurkishKeyboard* keyboard = addKeyboard(KeyboardMode::Toggled);

    // Enter walks the fields; the buttons take no part in it.
    m_ok = addButton(QStringLiteral("&Tamam"), Role::Plain, Look::Primary);
    // This button gets no reject role; it is connected to reject below, so it goes through the
    // confirming override.
    m_cancel = addButton(QStringLiteral("&Vazgeç"));

    connect(m_code, &QLineEdit::returnPressed, this, [this] {
        m_password->setFocus();
        m_password->selectAll();
    });
    connect(m_password, &QLineEdit::returnPressed, this, &TFLogin::login);
    // editingFinished also fires when the field loses focus, so tapping away from the code updates
    // the language too.
    connect(m_code, &QLineEdit::editingFinished, this, [this] { showLanguageOf(m_code->text()); });
    connect(m_ok, &QPushButton::clicked, this, &TFLogin::login);
    // The keyboard's own key is the Enter key of the field being typed into.
    connect(keyboard, &TurkishKeyboard::confirmed, this, [this, keyboard] {
        // On the password field the keyboard's key logs in; on any other field it moves to the
        // password, as Enter in the code field does, and updates the language first.
        if (keyboard->target() == m_password) {
            login();
            return;
        }
        showLanguageOf(m_code->text());
        m_password->setFocus();
    });
    connect(m_cancel, &QPushButton::clicked, this, &TFLogin::reject);
}

void TFLogin::loadLanguages()
{
    QStringList lines = m_login.languages();
    if (lines.isEmpty()) {
        // A missing translation database is made once; a new one knows the
        // ready languages.
        try {
            // Creating the database can throw DbError; its message goes to the status line, the
            // list stays empty and the language row is hidden.
            DatabaseCreator(m_sys).CreateSetupDatabase();
            lines = m_login.languages();
        } catch (const DbError& e) {
            m_sys.messages().ShowStatus(e.message(), 0);
        }
    }
    m_language->clear();
    for (const QString& line : lines)
        m_language->addItem(line, line.section(QLatin1Char(' '), 0, 0));
    const bool any = m_language->count() > 0;
    // Without languages the row is hidden, and chosenLanguage then returns an empty string.
    m_language->setVisible(any);
    m_languageLabel->setVisible(any);
}

void TFLogin::showLanguageOf(const QString& code)
{
    // Does nothing while there are no languages or the code is blank, so the current choice stays.
    if (m_language->count() == 0 || code.trimmed().isEmpty())
        return;
    selectLanguage(m_login.languageOf(code.trimmed()));
}

void TFLogin::selectLanguage(const QString& language)
{
    // A user without a language works in Turkish, whatever the list showed
    // for the one before.
    QString wanted = language.trimmed();
    // Both an empty language and "TURKISH" (in any case) become "tr", which is then compared with
    // the item data without regard to case.
    if (wanted.isEmpty() || wanted.compare(QLatin1String("TURKISH"), Qt::CaseInsensitive) == 0)
        wanted = QStringLiteral("tr");
    for (int i = 0; i < m_language->count(); ++i) {
        if (m_language->itemData(i).toString().compare(wanted, Qt::CaseInsensitive) == 0) {
            m_language->setCurrentIndex(i);
            return;
        }
    }
    // Not in the list: nothing chosen, which logs in in Turkish.
    m_language->setCurrentIndex(-1);
}

QString TFLogin::chosenLanguage() const
{
    // With nothing selected (index -1) the language is an empty string.
    return m_language->currentIndex() >= 0 ? m_language->currentData().toString() : QString();
}

void TFLogin::login()
{
    const UserLogin::Outcome outcome =
        m_login.Login(m_code->text(), m_password->text(), chosenLanguage());
    if (outcome.loggedIn) {
        m_outcome = outcome;
        m_password->clear();
        accept();
        return;
    }
    // After a failed login the focus goes to an empty code field, or else to the password with its
    // text selected, ready to be typed again.
    if (m_code->text().trimmed().isEmpty()) {
        m_code->setFocus();
        return;
    }
    m_password->setFocus();
    m_password->selectAll();
}

void TFLogin::reject()
{
    // Closes only when UserLogin::Cancel returns true; otherwise the dialog stays open.
    if (m_login.Cancel())
        QDialog::reject();
}

void TFLogin::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the dialog open.
    event->ignore();
}

} // namespace kavro::ui
