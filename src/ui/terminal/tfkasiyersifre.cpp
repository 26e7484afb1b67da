#include "ui/terminal/tfkasiyersifre.h"

#include "ui/terminal/terminalstyle.h"
#include "ui/touch/numerickeypad.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavro {

TFKasiyerSifre::TFKasiyerSifre(const QString& text, const QString& action, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(caption());
    auto* column = new QVBoxLayout(this);

    QLabel* prompt = TerminalStyle::promptLabel(text, this);
    QFont big = prompt->font();
    column->addWidget(prompt);

    m_action = new QLabel(action, this);
    m_action->setTextFormat(Qt::PlainText);
    big.setBold(true);
    m_action->setFont(big);
    column->addWidget(m_action);

    m_secret = new QLineEdit(this);
    m_secret->setObjectName(QStringLiteral("secret"));
    m_secret->setEchoMode(QLineEdit::Password);
    m_secret->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    m_secret->setMinimumHeight(NumericKeypad::MinimumKeySize);
    m_secret->setFont(big);
    // A card reader ends its code with Enter.
    connect(m_secret, &QLineEdit::returnPressed, this, &TFKasiyerSifre::proceed);
    column->addWidget(m_secret);

    m_keypad = new NumericKeypad(this);
    m_keypad->bindTo(m_secret);
    QFont digits = m_keypad->font();
    digits.setPointSize(20);
    digits.setBold(true);
    m_keypad->setFont(digits);
    // The form's own "&Devam" confirms; one confirm key is enough.
    m_keypad->key(QStringLiteral("OK"))->hide();
    column->addWidget(m_keypad, 1);

    auto* row = new QHBoxLayout;
    const auto addButton = [&](const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setMinimumHeight(56);
        b->setFont(big);
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    m_proceed = addButton(QStringLiteral("&Devam"));
    m_cancel = addButton(QStringLiteral("&Vazgeç"));
    connect(m_proceed, &QAbstractButton::clicked, this, &TFKasiyerSifre::proceed);
    connect(m_cancel, &QAbstractButton::clicked, this, &QDialog::reject);
    column->addLayout(row);
    m_secret->setFocus();
}

TFKasiyerSifre::~TFKasiyerSifre()
{
    m_secret->clear();
}

QString TFKasiyerSifre::secret() const
{
    return m_secret->text();
}

void TFKasiyerSifre::proceed()
{
    // An empty field does nothing: the form waits for a code.
    if (!m_secret->text().isEmpty())
        accept();
}

QAbstractButton* TFKasiyerSifre::button(const QString& caption) const
{
    if (caption == m_proceed->text())
        return m_proceed;
    if (caption == m_cancel->text())
        return m_cancel;
    return nullptr;
}

} // namespace kavro
