/*
 * Builds an on-screen keyboard of four ten-key rows and a bottom row with Shift, four more
 * characters, a stretching space, backspace and the confirm key. Each key keeps its identifier in
 * a dynamic property apart from its caption and sends taps to press, which can also be called
 * directly; key() finds a button by that identifier whatever it shows. press types into target():
 * the set target, else the focused line edit, else the last one that had focus, tracked through
 * the application's focusChanged signal. Shift changes only the character captions and the case
 * typed, never the identifiers.
 */
#include "ui/touch/turkishkeyboard.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavro {

namespace {

// Keeping the identifier apart from the caption lets captions change (⇧, Tamam, an empty space
// key, upper case) without breaking key() or press.
const char* const kKeyProperty = "kavroKey";

// The lower-case keys, row by row, as on a Turkish Q keyboard.
const QStringList& layoutRows()
{
    // Each row holds ten characters, one per key of a row.
    static const QStringList rows{
        QStringLiteral("1234567890"),
        QStringLiteral("qwertyuıop"),
        QStringLiteral("asdfghjklş"),
        QStringLiteral("zxcvbnmöçi"),
    };
    return rows;
}

} // namespace

TurkishKeyboard::TurkishKeyboard(QWidget* parent)
    : QWidget(parent)
{
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(KeySpacing);
    const auto newRow = [this, rows] {
        auto* row = new QWidget(this);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(KeySpacing);
        rows->addWidget(row);
        return row;
    };
    for (const QString& keys : layoutRows()) {
        QWidget* row = newRow();
        // Only these keys are recaptioned by Shift; the Shift, space, backspace and confirm keys
        // keep their own captions.
        for (const QChar c : keys)
            m_characterKeys << addKey(QString(c), row);
    }
    QWidget* bottom = newRow();
    m_shiftKey = addKey(QStringLiteral("Shift"), bottom);
    m_shiftKey->setText(QStringLiteral("⇧"));
    m_shiftKey->setCheckable(true);
    for (const QChar c : QStringLiteral("ğü,."))
        m_characterKeys << addKey(QString(c), bottom);
    QPushButton* space = addKey(QStringLiteral("Space"), bottom);
    space->setText(QString());
    // The space key takes the width left over; the cast holds because newRow gives every row an
    // QHBoxLayout.
    static_cast<QHBoxLayout*>(bottom->layout())->setStretchFactor(space, 1);
    // Holding backspace keeps deleting.
    addKey(QStringLiteral("<"), bottom)->setAutoRepeat(true);
    QPushButton* confirm = addKey(QStringLiteral("OK"), bottom);
    confirm->setText(QStringLiteral("Tamam"));
    confirm->setProperty("role", QStringLiteral("primary"));

    // The keys take no focus, so the line edit the person last tapped is the
    // one to type into even after the focus has moved elsewhere.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Focus moving to anything but a line edit leaves the last line edit recorded.
        if (auto* edit = qobject_cast<QLineEdit*>(now))
            m_lastFocused = edit;
    });
}

QPushButton* TurkishKeyboard::addKey(const QString& key, QWidget* row)
{
    auto* button = new QPushButton(key, row);
    button->setProperty(kKeyProperty, key);
    button->setMinimumSize(MinimumKeyWidth, MinimumKeySize);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    button->setFocusPolicy(Qt::NoFocus);
    // With no focus and no auto-default, a key never becomes a dialog's default button.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, key] { press(key); });
    row->layout()->addWidget(button);
    m_keys << button;
    return button;
}

QPushButton* TurkishKeyboard::key(const QString& key) const
{
    for (QPushButton* button : m_keys)
        if (button->property(kKeyProperty).toString() == key)
            return button;
    // An unknown identifier gives nullptr; "OK" is always found because the constructor adds it.
    return nullptr;
}

void TurkishKeyboard::setTarget(QLineEdit* edit)
{
    m_target = edit;
}

QLineEdit* TurkishKeyboard::target() const
{
    // The explicit target wins; it is a QPointer, so a deleted target falls through to the focused
    // edit.
    if (m_target)
        return m_target;
    if (auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
        return focused;
    return m_lastFocused;
}

void TurkishKeyboard::setConfirmCaption(const QString& caption)
{
    key(QStringLiteral("OK"))->setText(caption);
}

void TurkishKeyboard::setShift(bool on)
{
    m_shift = on;
    m_shiftKey->setChecked(on);
    updateCaptions();
}

QString TurkishKeyboard::toTurkishUpper(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        // QChar::toUpper would turn both "i" and "ı" into "I"; here "iı" becomes "İI".
        if (c == QLatin1Char('i'))
            result += QChar(0x0130); // İ
        else if (c == QChar(0x0131)) // ı
            result += QLatin1Char('I');
        else
            result += c.toUpper();
    }
    return result;
}

void TurkishKeyboard::updateCaptions()
{
    for (QPushButton* button : std::as_const(m_characterKeys)) {
        const QString key = button->property(kKeyProperty).toString();
        button->setText(m_shift ? toTurkishUpper(key) : key);
    }
}

void TurkishKeyboard::press(const QString& key)
{
    // Shift toggles even with no line edit to type into.
    if (key == QLatin1String("Shift")) {
        setShift(!m_shift);
        return;
    }
    QLineEdit* edit = target();
    // The confirm key signals even without a target, then with an empty text.
    if (key == QLatin1String("OK")) {
        Q_EMIT confirmed(edit ? edit->text() : QString());
        return;
    }
    if (!edit || edit->isReadOnly())
        return;
    // Shift stays on after a character is typed; it is released only by another Shift.
    if (key == QLatin1String("<"))
        edit->backspace();
    else if (key == QLatin1String("Space"))
        edit->insert(QStringLiteral(" "));
    else if (key.size() == 1)
        edit->insert(m_shift ? toTurkishUpper(key) : key);
}

} // namespace kavro
