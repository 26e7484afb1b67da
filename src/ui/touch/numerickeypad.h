#pragma once

#include <QMap>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QGridLayout;
class QLineEdit;
class QPushButton;

namespace kavro {

// The one keypad of the terminal, the same wherever digits are typed (the
// login, a supervisor's code, the system password, covers, amounts), so a
// finger finds every key where it found it last time:
//
//     1   2   3   <
//     4   5   6   Sil
//     7   8   9   OK
//     00  0   ,   OK
//
// "<" deletes the last character, "Sil" empties the field, the confirm key
// reports the text under the caption its dialog gives it. "00" and "," are
// offered where they make sense; a key not offered leaves its place to "0".
// It types into a bound line edit, or into a display of its own that can
// hide what was typed (keypad codes).
class NumericKeypad : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MinimumKeySize = 44;

    explicit NumericKeypad(QWidget* parent = nullptr);

    // nullptr returns to the keypad's own display, or to nothing when the
    // display is not shown.
    void bindTo(QLineEdit* edit);
    // The field the keys type into; nullptr when there is none.
    QLineEdit* target() const;
    // The keypad's own display above the keys (shown by default).
    void setDisplayShown(bool shown);

    void setConfirmCaption(const QString& caption);
    void setDecimalComma(bool enabled);
    bool hasDecimalComma() const { return m_decimalComma; }
    void setDoubleZero(bool enabled);
    bool hasDoubleZero() const { return m_doubleZero; }
    // A letter some numbers carry (the "T" of a room number): its key takes
    // the place of "00". Empty: no letter key.
    void setLetterKey(const QString& letter);
    QString letterKey() const { return m_letter; }
    void setMasked(bool masked);

    QString text() const;
    void setText(const QString& text);
    void clear() { setText({}); }

    // The same path as tapping the key with that caption ("0".."9", "00",
    // ",", "Sil", "<", or "OK" for the confirm key whatever its caption).
    void press(const QString& key);
    QPushButton* key(const QString& key) const;
    // A key in a font of its own (a word key smaller than the digits); the
    // other keys follow the keypad's font.
    void setKeyFont(const QString& key, const QFont& font);

Q_SIGNALS:
    void textChanged(const QString& text);
    void confirmed(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    QPushButton* addKey(const QString& key);
    void placeKeys();

    QGridLayout* m_grid = nullptr;
    QLineEdit* m_display = nullptr;
    QPointer<QLineEdit> m_bound;
    QMap<QString, QPushButton*> m_keys;
    bool m_displayShown = true;
    bool m_decimalComma = false;
    bool m_doubleZero = true;
    QString m_letter;
};

} // namespace kavro
