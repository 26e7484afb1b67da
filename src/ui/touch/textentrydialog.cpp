/*
 * Builds the entry dialog on TouchDialog: a prompt, two hidden coloured lines for subject and
 * problem, one line edit, then a keypad, a keyboard or both according to Keys. Every way of
 * confirming (Enter in the field, the keypad's or keyboard's confirm key, the footer button) ends
 * in confirm, which accepts unless the field is empty and empty input is refused. The confirming
 * key is registered with the dialog under the confirm caption and moved to whichever key set is on
 * screen.
 */
#include "ui/touch/textentrydialog.h"

#include "ui/touch/numerickeypad.h"
#include "ui/touch/turkishkeyboard.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavro {

namespace {

// Each extra line starts empty and hidden; setSubject and setProblem show it once it has text.
QLabel* addLine(TouchDialog& dialog, int pointSize, bool bold, const QColor& colour)
{
    QLabel* label = dialog.addText(QString(), pointSize);
    label->setFont(dialog.touchFont(pointSize, bold));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    label->hide();
    return label;
}

} // namespace

TextEntryDialog::TextEntryDialog(const QString& caption, const QString& prompt, Keys keys,
                                 bool masked, QWidget* parent)
    : TouchDialog(caption, parent)
    , m_confirmCaption(defaultConfirmCaption())
    , m_masked(masked)
{
    m_prompt = addText(prompt);
    // An empty prompt keeps its label but hides it.
    m_prompt->setVisible(!prompt.isEmpty());
    m_subject = addLine(*this, PromptPointSize, true, QColor(0x10, 0x2A, 0x43));
    m_problem = addLine(*this, PromptPointSize, true, QColor(Qt::red));

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("entry"));
    m_field->setMinimumHeight(scaled(TouchSize));
    m_field->setFont(touchFont(18, true));
    if (masked) {
        m_field->setEchoMode(QLineEdit::Password);
        m_field->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    }
    body()->addWidget(m_field);
    // Enter on a desk keyboard, or the Enter a card reader sends, confirms.
    connect(m_field, &QLineEdit::returnPressed, this, &TextEntryDialog::confirm);

    if (keys != Keys::Keyboard) {
        // The keypad types into the dialog's field rather than into a display of its own.
        m_keypad = addKeypad(m_field, m_confirmCaption);
        connect(m_keypad, &NumericKeypad::confirmed, this, &TextEntryDialog::confirm);
    }
    if (keys != Keys::Keypad) {
        TurkishKeyboard* letters = addKeyboard(KeyboardMode::Shown);
        letters->setTarget(m_field);
        connect(letters, &TurkishKeyboard::confirmed, this, &TextEntryDialog::confirm);
    }
    if (keys == Keys::KeypadAndKeyboard) {
        m_switch = addButton(QStringLiteral("ABC"));
        m_switch->setFocusPolicy(Qt::NoFocus);
        connect(m_switch, &QPushButton::clicked, this, [this] { showLetters(!lettersShown()); });
        // Both key sets are built; the dialog starts on the keypad with the keyboard hidden.
        showLetters(false);
    }
    if (keys == Keys::Keyboard) {
        // The keyboard's own key confirms too; the footer says it in words.
        m_footerConfirm = addButton(m_confirmCaption, Role::Plain, Look::Primary);
        connect(m_footerConfirm, &QPushButton::clicked, this, &TextEntryDialog::confirm);
    }
    addButton(cancelCaption(), Role::Reject);
    m_field->setFocus();
}

TextEntryDialog::~TextEntryDialog()
{
    // A masked entry is cleared before the field is destroyed.
    if (m_masked)
        m_field->clear();
}

void TextEntryDialog::setSubject(const QString& text)
{
    m_subject->setText(text);
    m_subject->setVisible(!text.isEmpty());
}

void TextEntryDialog::setProblem(const QString& text)
{
    m_problem->setText(text);
    m_problem->setVisible(!text.isEmpty());
}

void TextEntryDialog::setConfirmCaption(const QString& caption)
{
    // The button registered under the old caption is looked up before the caption changes, then
    // registered again under the new one.
    QAbstractButton* confirming = button(m_confirmCaption);
    m_confirmCaption = caption;
    if (m_keypad)
        m_keypad->setConfirmCaption(caption);
    // With a footer button the keyboard's own key keeps its caption; otherwise the keyboard, if
    // any, takes the new caption.
    if (m_footerConfirm)
        m_footerConfirm->setText(caption);
    else if (keyboard())
        keyboard()->setConfirmCaption(caption);
    registerButton(caption, confirming);
}

QString TextEntryDialog::text() const
{
    return m_field->text();
}

void TextEntryDialog::setText(const QString& text)
{
    m_field->setText(text);
}

bool TextEntryDialog::lettersShown() const
{
    return keyboard() && !keyboard()->isHidden();
}

void TextEntryDialog::showLetters(bool letters)
{
    // Only a dialog with both key sets switches; any other ignores the call.
    if (!m_keypad || !keyboard())
        return;
    m_keypad->setVisible(!letters);
    setKeyboardShown(letters);
    // The switch names the set it would bring up.
    m_switch->setText(letters ? QStringLiteral("123") : QStringLiteral("ABC"));
    // The confirming key is the one on the screen.
    registerButton(m_confirmCaption, letters ? keyboard()->key(QStringLiteral("OK"))
                                             : m_keypad->key(QStringLiteral("OK")));
}

void TextEntryDialog::confirm()
{
    // An empty field does nothing where an entry is required: the dialog
    // waits for one.
    if (m_field->text().isEmpty() && !m_emptyAccepted)
        return;
    // Reached with an empty field only when empty entries are accepted, which is the default.
    accept();
}

} // namespace kavro
