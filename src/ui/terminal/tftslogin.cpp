/*
 * Builds the waiter login form and keeps it a mirror of the terminal's WaiterLogin. The form holds
 * the secret field, the department code field and list, the message line, a numeric keypad and
 * three footer buttons. Each touch hands typed text to the login or the controller. refresh then
 * redraws the message, the list and the code from the login, clears the secret, and moves focus
 * and the keypad to the field the login names. The event filter reports taps on fields back to the
 * login. When an operation leaves the login no longer shown, loggedIn is emitted.
 */
#include "ui/terminal/tftslogin.h"

#include "tables/waiterlogin.h"
#include "terminal/terminalcontroller.h"
#include "ui/touch/numerickeypad.h"
#include "ui/touch/touchdialog.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kavro {

namespace {

// The font is taken by value, so each caller gets its own copy at the given size and weight and
// the widget's font stays as it was.
QFont sized(QFont font, int pointSize, bool bold = false)
{
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

TFTSLogin::TFTSLogin(TerminalController& terminal, QWidget* parent)
    : QWidget(parent)
    , m_terminal(terminal)
{
    setWindowTitle(QStringLiteral("Norvane POS"));
    auto* column = new QVBoxLayout(this);
    column->setSpacing(6);

    auto* cashier = new QLabel(QStringLiteral("Kasiyer"), this);
    cashier->setFont(sized(font(), 14, true));
    column->addWidget(cashier);
    m_secret = new QLineEdit(this);
    m_secret->setObjectName(QStringLiteral("secret"));
    m_secret->setEchoMode(QLineEdit::Password);
    m_secret->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    m_secret->setMinimumHeight(48);
    m_secret->setFont(sized(font(), 20, true));
    // Typed on the keypad or by a card reader, which ends with Enter.
    connect(m_secret, &QLineEdit::returnPressed, this, &TFTSLogin::runLogin);
    column->addWidget(m_secret);

    auto* depart = new QLabel(QStringLiteral("Depart"), this);
    depart->setFont(sized(font(), 14, true));
    column->addWidget(depart);
    auto* departRow = new QHBoxLayout;
    m_department = new QLineEdit(this);
    m_department->setObjectName(QStringLiteral("department"));
    m_department->setMinimumHeight(48);
    m_department->setFixedWidth(110);
    m_department->setFont(sized(font(), 18, true));
    connect(m_department, &QLineEdit::returnPressed, this, &TFTSLogin::departmentEntered);
    departRow->addWidget(m_department);
    m_departments = new QComboBox(this);
    m_departments->setObjectName(QStringLiteral("departments"));
    m_departments->setMaxVisibleItems(12);
    // Its rows are list choices for a finger too.
    TouchDialog::makeRowsTouchSized(m_departments->view());
    m_departments->setMinimumHeight(48);
    m_departments->setFont(sized(font(), 16));
    m_departments->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // This listens to activated, which fires only on a user's pick, so refresh's setCurrentIndex
    // never counts as a choice.
    connect(m_departments, &QComboBox::activated, this, &TFTSLogin::departmentPicked);
    departRow->addWidget(m_departments, 1);
    column->addLayout(departRow);

    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText);
    m_message->setFont(sized(font(), 14, true));
    m_message->setMinimumHeight(40);
    QPalette p = m_message->palette();
    p.setColor(QPalette::WindowText, QColor(QStringLiteral("maroon")));
    m_message->setPalette(p);
    column->addWidget(m_message);

    // The one keypad of the terminal; its confirm key is the login step.
    m_keypad = new NumericKeypad(this);
    m_keypad->setDisplayShown(false);
    m_keypad->setConfirmCaption(QStringLiteral("Login"));
    m_keypad->setFont(sized(font(), 22, true));
    // The three non-digit keys get 16 points instead of the keypad's 22, so their captions fit.
    for (const QString& k : {QStringLiteral("Sil"), QStringLiteral("<"), QStringLiteral("OK")})
        m_keypad->setKeyFont(k, sized(font(), 16, true));
    // Every button inside the keypad, the confirm key included, is at least KeySize by KeySize.
    for (QPushButton* k : m_keypad->findChildren<QPushButton*>())
        k->setMinimumSize(KeySize, KeySize);
    // The confirm key, captioned "Login" above, is also listed under that name, so button("Login")
    // finds it next to the footer buttons.
    m_buttons.insert(QStringLiteral("Login"), m_keypad->key(QStringLiteral("OK")));
    column->addWidget(m_keypad, 1);
    connect(m_keypad, &NumericKeypad::confirmed, this, &TFTSLogin::runLogin);

    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    for (const QString& caption :
         {QStringLiteral("Depart Seç"), QStringLiteral("&Tamam"), QStringLiteral("&Çıkış")})
        row->addWidget(addButton(caption));
    column->addLayout(row);
    // Roles the terminal's style sheet colours by.
    button(QStringLiteral("&Tamam"))->setProperty("role", QStringLiteral("primary"));
    button(QStringLiteral("&Çıkış"))->setProperty("role", QStringLiteral("danger"));

    connect(button(QStringLiteral("Depart Seç")), &QAbstractButton::clicked, this,
            &TFTSLogin::chooseDepartment);
    connect(button(QStringLiteral("&Tamam")), &QAbstractButton::clicked, this, &TFTSLogin::confirm);
    connect(button(QStringLiteral("&Çıkış")), &QAbstractButton::clicked, this,
            &TFTSLogin::exitRequested);

    // Through this filter, focus changes go back to the login and Enter on the drop-down is
    // caught.
    for (QWidget* w : {static_cast<QWidget*>(m_secret), static_cast<QWidget*>(m_department),
                       static_cast<QWidget*>(m_departments)})
        w->installEventFilter(this);
    refresh();
}

QAbstractButton* TFTSLogin::addButton(const QString& caption)
{
    auto* b = new QPushButton(caption, this);
    // Buttons take no focus, so tapping one leaves focus, and with it the keypad's target, on the
    // field the finger used last.
    b->setMinimumSize(KeySize, KeySize);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setFont(sized(font(), 14, true));
    b->setFocusPolicy(Qt::NoFocus);
    m_buttons.insert(caption, b);
    return b;
}

void TFTSLogin::refresh()
{
    WaiterLogin& login = m_terminal.login();
    m_message->setText(login.message());
    {
        // The combo's signals are blocked while it is cleared and refilled, so the rebuild sends
        // nothing back into the login.
        const QSignalBlocker blocker(m_departments);
        m_departments->clear();
        for (const WaiterLogin::Department& d : login.departments())
            m_departments->addItem(d.name, d.code);
        // The index comes from the login's own list, which was just copied in the same order. An
        // index of -1 leaves no row selected.
        m_departments->setCurrentIndex(login.currentDepartment());
    }
    m_department->setText(login.departmentField());
    // Whatever was typed has been used (or the login was shown afresh).
    m_secret->clear();
    // Focus is placed last, after the fields it may point to have been rewritten.
    applyFocus();
}

void TFTSLogin::applyFocus()
{
    WaiterLogin& login = m_terminal.login();
    switch (login.focus()) {
    case WaiterLogin::Field::Secret:
        // setFocus also raises FocusIn through the filter. That call finds the keypad already
        // bound and tells the login the field it already holds.
        typeInto(m_secret);
        m_secret->setFocus();
        break;
    case WaiterLogin::Field::Department:
        typeInto(m_department);
        m_department->setFocus();
        break;
    case WaiterLogin::Field::DepartmentList:
        // The drop-down takes no keypad input.
        typeInto(nullptr);
        m_departments->setFocus();
        // The pop-up opens only when the login asks for it, the form is visible and the list has
        // at least one row.
        if (login.departmentListOpen() && isVisible() && m_departments->count() > 0)
            m_departments->showPopup();
        break;
    }
}

bool TFTSLogin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_departments && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter on the drop-down moves on, as on the other fields.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            WaiterLogin& login = m_terminal.login();
            // The focus is set first, so pressEnter acts as the drop-down's step. Returning true
            // keeps the combo from handling the key itself.
            login.setFocus(WaiterLogin::Field::DepartmentList);
            login.pressEnter();
            applyFocus();
            return true;
        }
    }
    // A tap on any of the three fields rebinds the keypad and records that field in the login, so
    // a move outside the login's own order is followed too.
    if (event->type() == QEvent::FocusIn) {
        WaiterLogin& login = m_terminal.login();
        if (watched == m_secret) {
            typeInto(m_secret);
            login.setFocus(WaiterLogin::Field::Secret);
        } else if (watched == m_department) {
            typeInto(m_department);
            login.setFocus(WaiterLogin::Field::Department);
        } else if (watched == m_departments) {
            typeInto(nullptr);
            login.setFocus(WaiterLogin::Field::DepartmentList);
        }
    }
    // Every event, FocusIn included, still goes on to the base, so the field really takes focus.
    return QWidget::eventFilter(watched, event);
}

QAbstractButton* TFTSLogin::key(const QString& caption) const
{
    return m_keypad->key(caption);
}

void TFTSLogin::typeInto(QLineEdit* field)
{
    // bindTo is called only when the target changes. A nullptr target leaves the keypad typing
    // into no field.
    if (m_keypad->target() != field)
        m_keypad->bindTo(field);
}

QString TFTSLogin::takeSecret()
{
    // Taken out of the field before anything else can show it.
    const QString secret = m_secret->text();
    m_secret->clear();
    return secret;
}

void TFTSLogin::handSecretOver()
{
    // An empty field keeps the code of the login step before.
    const QString secret = takeSecret();
    if (!secret.isEmpty())
        m_terminal.login().setSecret(secret);
}

void TFTSLogin::runLogin()
{
    // Unlike the buttons, the login step passes the secret even when it is empty.
    m_terminal.Login(takeSecret());
    afterOperation();
}

void TFTSLogin::chooseDepartment()
{
    // Once the login is no longer shown, both buttons do nothing.
    if (!m_terminal.loginShown())
        return;
    handSecretOver();
    m_terminal.login().ChooseDepartment();
    afterOperation();
}

void TFTSLogin::confirm()
{
    if (!m_terminal.loginShown())
        return;
    handSecretOver();
    // The typed code goes to the controller, which decides whether that department is taken.
    // afterOperation then shows the outcome.
    m_terminal.ChooseLoginDepartment(m_department->text());
    afterOperation();
}

void TFTSLogin::departmentPicked(int index)
{
    // The field shows the row's code only if the login accepts the pick. Picking a row whose data
    // is "12" writes "12" only when chooseDepartment("12") returns true; a refused pick leaves the
    // typed code in place.
    const QString code = m_departments->itemData(index).toString();
    if (m_terminal.login().chooseDepartment(code))
        m_department->setText(code);
}

void TFTSLogin::departmentEntered()
{
    WaiterLogin& login = m_terminal.login();
    // The typed code is stored first and the focus set to the code field, so pressEnter performs
    // the department step on what is shown.
    login.setDepartmentField(m_department->text());
    login.setFocus(WaiterLogin::Field::Department);
    login.pressEnter();
    applyFocus();
}

void TFTSLogin::afterOperation()
{
    // Refresh runs first, so the secret is cleared and the message shown before loggedIn lets the
    // main screen take over.
    refresh();
    if (!m_terminal.loginShown())
        Q_EMIT loggedIn();
}

} // namespace kavro
