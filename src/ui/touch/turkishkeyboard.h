#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace kavro {

// An on-screen keyboard with the Turkish Q layout, folded to ten keys a row
// so that every key is a fingertip wide and the whole fits the 470 pixels of
// the terminal: the letters right of "p" and "ş" on a desk keyboard ("ğ",
// "ü", "i") close the rows below. It types into the given line edit or,
// without one, into the line edit that has (or last had) the focus. Shift
// switches between the lower and the upper case keys.
class TurkishKeyboard : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MinimumKeySize = 44;
    static constexpr int MinimumKeyWidth = 44;
    static constexpr int KeySpacing = 2;
    static constexpr int KeysPerRow = 10;

    explicit TurkishKeyboard(QWidget* parent = nullptr);

    void setTarget(QLineEdit* edit);
    QLineEdit* target() const;

    // The caption of the confirm key ("OK" finds it whatever its caption).
    void setConfirmCaption(const QString& caption);

    void setShift(bool on);
    bool isShift() const { return m_shift; }

    // Upper case by Turkish rules: i becomes İ and ı becomes I.
    static QString toTurkishUpper(const QString& text);

    // The same path as tapping a key: a character key by its lower-case
    // caption, or "Shift", "Space", "<" and "OK".
    void press(const QString& key);
    QPushButton* key(const QString& key) const;

Q_SIGNALS:
    void confirmed(const QString& text);

private:
    QPushButton* addKey(const QString& key, QWidget* row);
    void updateCaptions();

    QPointer<QLineEdit> m_target;
    QPointer<QLineEdit> m_lastFocused;
    QList<QPushButton*> m_characterKeys;
    QList<QPushButton*> m_keys;
    QPushButton* m_shiftKey = nullptr;
    bool m_shift = false;
};

} // namespace kavro
