/*
 * Builds the terminal keypad as a map of buttons keyed by their key string, each click routed
 * through press. placeKeys rebuilds the grid whenever the display, comma, double zero or letter
 * option changes. Keys type into a bound line edit when one is set, otherwise into the keypad's
 * own display; target decides which, and text, setText and press all go through it. The confirm
 * key is stored under "OK" whatever its caption, so press and key find it by that string.
 */
#include "ui/touch/numerickeypad.h"

#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace kavro {

namespace {

const QString kConfirm = QStringLiteral("OK");
const QString kComma = QStringLiteral(",");
const QString kDoubleZero = QStringLiteral("00");
const QString kClear = QStringLiteral("Sil");
const QString kBack = QStringLiteral("<");
// Set on a key whose font is its own.
const char* const kOwnFont = "kavroOwnFont";

// "C" is the older name of "Sil".
QString canonical(const QString& key)
{
    // Only "C" is translated; every other string is returned unchanged.
    return key == QLatin1String("C") ? kClear : key;
}

} // namespace

NumericKeypad::NumericKeypad(QWidget* parent)
    : QWidget(parent)
    , m_grid(new QGridLayout(this))
    , m_display(new QLineEdit(this))
{
    m_grid->setSpacing(3);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_display->setAlignment(Qt::AlignRight);
    m_display->setFocusPolicy(Qt::NoFocus);
    m_display->setMinimumHeight(MinimumKeySize);
    // The keypad's own display is forwarded only while nothing is bound; a bound edit's signal is
    // connected directly in bindTo, so each change is reported once.
    connect(m_display, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!m_bound)
            Q_EMIT textChanged(text);
    });

    for (const QChar digit : QStringLiteral("0123456789"))
        addKey(QString(digit));
    addKey(kDoubleZero);
    addKey(kComma);
    // Holding "<" repeats the backspace.
    addKey(kBack)->setAutoRepeat(true);
    addKey(kClear);
    // Only the caption changes; the map key stays kConfirm, so press("OK") still confirms.
    addKey(kConfirm)->setText(QStringLiteral("Tamam"));
    m_keys.value(kConfirm)->setProperty("role", QStringLiteral("primary"));
    placeKeys();
}

QPushButton* NumericKeypad::addKey(const QString& key)
{
    auto* button = new QPushButton(key, this);
    button->setMinimumSize(MinimumKeySize, MinimumKeySize);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Keys must not take the focus from the field they type into.
    button->setFocusPolicy(Qt::NoFocus);
    // The key never becomes the dialog's default button, so Enter does not press it.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, key] { press(key); });
    // A second key with the same string would replace the map entry; setLetterKey checks contains
    // first.
    m_keys.insert(key, button);
    return button;
}

void NumericKeypad::placeKeys()
{
    // Every widget is taken out first, so each option change places every key from scratch.
    for (QPushButton* key : std::as_const(m_keys))
        m_grid->removeWidget(key);
    m_grid->removeWidget(m_display);
    const int top = m_displayShown ? 1 : 0;
    if (m_displayShown)
        m_grid->addWidget(m_display, 0, 0, 1, 4);
    // The own display keeps its grid place but stays hidden while a line edit is bound.
    m_display->setVisible(m_displayShown && !m_bound);

    for (int i = 0; i < 9; ++i)
        m_grid->addWidget(m_keys.value(QString::number(i + 1)), top + i / 3, i % 3);
    m_grid->addWidget(m_keys.value(kBack), top, 3);
    m_grid->addWidget(m_keys.value(kClear), top + 1, 3);
    // The confirm key spans the third row and the bottom row.
    m_grid->addWidget(m_keys.value(kConfirm), top + 2, 3, 2, 1);

    // The bottom row: "0" takes the places of the keys not offered.
    const int bottom = top + 3;
    // With no letter and no "00" but a comma, first = 0 and span = 2, so "0" covers columns 0 and
    // 1; with no comma either, span = 3.
    int first = 1;
    int span = 1;
    QPushButton* letter = m_letter.isEmpty() ? nullptr : m_keys.value(m_letter);
    if (letter) {
        m_grid->addWidget(letter, bottom, 0);
    } else if (m_doubleZero) {
        m_grid->addWidget(m_keys.value(kDoubleZero), bottom, 0);
    } else {
        first = 0;
        span += 1;
    }
    if (m_decimalComma)
        m_grid->addWidget(m_keys.value(kComma), bottom, 2);
    else
        span += 1;
    m_grid->addWidget(m_keys.value(QStringLiteral("0")), bottom, first, 1, span);
    // A letter key displaces "00" even while double zero is enabled.
    m_keys.value(kDoubleZero)->setVisible(m_doubleZero && !letter);
    if (letter)
        letter->setVisible(true);
    m_keys.value(kComma)->setVisible(m_decimalComma);
    // The display row does not stretch; only the key rows share extra height.
    for (int row = 0; row < m_grid->rowCount(); ++row)
        m_grid->setRowStretch(row, row < top ? 0 : 1);
}

QPushButton* NumericKeypad::key(const QString& key) const
{
    return m_keys.value(canonical(key));
}

void NumericKeypad::setKeyFont(const QString& key, const QFont& font)
{
    if (QPushButton* button = m_keys.value(canonical(key))) {
        // The mark makes changeEvent leave this key's font alone.
        button->setProperty(kOwnFont, true);
        button->setFont(font);
    }
}

void NumericKeypad::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Under a window with a style sheet a font set here would stop at the
    // keypad: the keys are given it one by one.
    if (event->type() == QEvent::FontChange) {
        // Keys marked with kOwnFont keep the font given by setKeyFont.
        for (QPushButton* button : std::as_const(m_keys)) {
            if (!button->property(kOwnFont).toBool())
                button->setFont(font());
        }
    }
}

void NumericKeypad::bindTo(QLineEdit* edit)
{
    // Drops every connection from the old edit to the keypad, the destroyed handler included.
    if (m_bound)
        m_bound->disconnect(this);
    m_bound = edit;
    m_display->setVisible(m_displayShown && edit == nullptr);
    if (edit) {
        connect(edit, &QLineEdit::textChanged, this, &NumericKeypad::textChanged);
        // m_bound is a QPointer and clears itself; this handler brings the own display back when
        // the bound edit dies.
        connect(edit, &QObject::destroyed, this, [this] { m_display->setVisible(m_displayShown); });
    }
}

QLineEdit* NumericKeypad::target() const
{
    if (m_bound)
        return m_bound;
    // With no bound edit and a hidden display the keys have nowhere to type.
    return m_displayShown ? m_display : nullptr;
}

void NumericKeypad::setDisplayShown(bool shown)
{
    if (m_displayShown == shown)
        return;
    m_displayShown = shown;
    placeKeys();
}

void NumericKeypad::setConfirmCaption(const QString& caption)
{
    m_keys.value(kConfirm)->setText(caption);
}

void NumericKeypad::setDecimalComma(bool enabled)
{
    if (m_decimalComma == enabled)
        return;
    m_decimalComma = enabled;
    placeKeys();
}

void NumericKeypad::setDoubleZero(bool enabled)
{
    if (m_doubleZero == enabled)
        return;
    m_doubleZero = enabled;
    placeKeys();
}

void NumericKeypad::setLetterKey(const QString& letter)
{
    if (m_letter == letter)
        return;
    // The previous letter key stays in the map, hidden, and is reused if that letter is set again.
    if (QPushButton* old = m_letter.isEmpty() ? nullptr : m_keys.value(m_letter))
        old->setVisible(false);
    m_letter = letter;
    if (!m_letter.isEmpty() && !m_keys.contains(m_letter)) {
        QPushButton* key = addKey(m_letter);
        // A new key gets the keypad's font at once, since changeEvent reaches it only at the next
        // font change.
        key->setFont(font());
    }
    placeKeys();
}

void NumericKeypad::setMasked(bool masked)
{
    // Masking applies to the own display only, not to a bound edit.
    m_display->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

QString NumericKeypad::text() const
{
    const QLineEdit* edit = target();
    return edit ? edit->text() : QString();
}

void NumericKeypad::setText(const QString& text)
{
    if (QLineEdit* edit = target())
        edit->setText(text);
}

void NumericKeypad::press(const QString& pressed)
{
    const QString key = canonical(pressed);
    QLineEdit* edit = target();
    if (key == kConfirm) {
        // Confirming works even with no field or a read-only one; with no field it reports an
        // empty text.
        Q_EMIT confirmed(edit ? edit->text() : QString());
        return;
    }
    // Every key other than confirm needs a writable field.
    if (!edit || edit->isReadOnly())
        return;
    if (key == kClear) {
        edit->clear();
    } else if (key == kBack) {
        // Each edit goes to the end of the text, wherever the cursor was.
        edit->end(false);
        edit->backspace();
    } else if (key == kComma) {
        // One comma at most, and never a bare leading one.
        if (!m_decimalComma || edit->text().contains(kComma))
            return;
        edit->end(false);
        // An empty field receives "0," rather than ",".
        edit->insert(edit->text().isEmpty() ? QStringLiteral("0,") : kComma);
    } else if (key == kDoubleZero) {
        // "00" typed through press is ignored while the key is not offered.
        if (!m_doubleZero)
            return;
        edit->end(false);
        edit->insert(kDoubleZero);
    } else if ((key.size() == 1 && key.at(0).isDigit()) ||
               (!m_letter.isEmpty() && key == m_letter)) {
        // insert() keeps the edit's maximum length and validator.
        edit->end(false);
        edit->insert(key);
    }
}

} // namespace kavro
