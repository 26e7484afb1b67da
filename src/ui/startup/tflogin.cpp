#include "ui/startup/tflogin.h"

#include "data/databasecreator.h"
#include "data/dberror.h"
#include "data/systemdatamodule.h"
#include "ui/startup/onscreenkeyboard.h"
#include "ui/startup/touchsizing.h"
#include "ui/touch/turkishkeyboard.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavro::ui {

TFLogin::TFLogin(TFSDM& sys, QWidget* parent)
    : QDialog(parent)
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
    makeTouchFriendly(this);
    (m_code->text().isEmpty() ? m_code : m_password)->setFocus();
}

void TFLogin::buildWindow()
{
    setWindowTitle(QStringLiteral("Mirel Login"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_code = new QLineEdit(this);
    m_password = new QLineEdit(this);
    m_password->setEchoMode(QLineEdit::Password);
    m_language = new QComboBox(this);
    m_languageLabel = new QLabel(QStringLiteral("Language"), this);
    form->addRow(QStringLiteral("Code"), m_code);
    form->addRow(QStringLiteral("Password"), m_password);
    form->addRow(m_languageLabel, m_language);
    layout->addLayout(form);
    const OnScreenKeyboard keyboard = addOnScreenKeyboard(layout);
    m_keyboardButton = keyboard.button;
    m_keyboard = keyboard.keyboard;

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_ok = new QPushButton(QStringLiteral("&Ok"), this);
    m_cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    // Enter walks the fields; it must not press a button on the way.
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(m_code, &QLineEdit::returnPressed, this, [this] {
        m_password->setFocus();
        m_password->selectAll();
    });
    connect(m_password, &QLineEdit::returnPressed, this, &TFLogin::login);
    connect(m_code, &QLineEdit::editingFinished, this, [this] { showLanguageOf(m_code->text()); });
    connect(m_ok, &QPushButton::clicked, this, &TFLogin::login);
    // The keyboard's OK is the Enter key of the field being typed into.
    connect(m_keyboard, &TurkishKeyboard::confirmed, this, [this] {
        if (m_keyboard->target() == m_password) {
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
    m_language->setVisible(any);
    m_languageLabel->setVisible(any);
}

void TFLogin::showLanguageOf(const QString& code)
{
    if (m_language->count() == 0 || code.trimmed().isEmpty())
        return;
    selectLanguage(m_login.languageOf(code.trimmed()));
}

void TFLogin::selectLanguage(const QString& language)
{
    // A user without a language works in Turkish, whatever the list showed
    // for the one before.
    QString wanted = language.trimmed();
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
    if (m_code->text().trimmed().isEmpty()) {
        m_code->setFocus();
        return;
    }
    m_password->setFocus();
    m_password->selectAll();
}

void TFLogin::reject()
{
    if (m_login.Cancel())
        QDialog::reject();
}

void TFLogin::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

} // namespace kavro::ui
