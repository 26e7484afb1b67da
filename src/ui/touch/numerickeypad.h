#pragma once

#include <QMap>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QLineEdit;
class QPushButton;

namespace kavro {

// Digits for a touch screen: 0-9, "C" clears, "<" deletes the last character,
// the confirm key reports the text. It types into a bound line edit, or into a
// display of its own that can hide what was typed (keypad codes).
class NumericKeypad : public QWidget
{
    Q_OBJECT

public:
    static constexpr int MinimumKeySize = 44;

    explicit NumericKeypad(QWidget* parent = nullptr);

    // nullptr returns to the keypad's own display.
    void bindTo(QLineEdit* edit);
    QLineEdit* target() const;

    void setConfirmCaption(const QString& caption);
    void setDecimalComma(bool enabled);
    bool hasDecimalComma() const { return m_decimalComma; }
    void setMasked(bool masked);

    QString text() const;
    void setText(const QString& text);
    void clear() { setText({}); }

    // The same path as tapping the key with that caption ("0".."9", ",", "C",
    // "<", or "OK" for the confirm key whatever its caption).
    void press(const QString& key);
    QPushButton* key(const QString& key) const { return m_keys.value(key); }

Q_SIGNALS:
    void textChanged(const QString& text);
    void confirmed(const QString& text);

private:
    QPushButton* addKey(const QString& key, int row, int column, int rowSpan = 1,
                        int columnSpan = 1);

    QLineEdit* m_display = nullptr;
    QPointer<QLineEdit> m_bound;
    QMap<QString, QPushButton*> m_keys;
    bool m_decimalComma = false;
};

} // namespace kavro
