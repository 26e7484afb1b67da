#pragma once

#include <QDialog>

class QAbstractButton;
class QLabel;
class QLineEdit;

namespace kavro {

class NumericKeypad;

// "Kasiyer Şifre": another waiter's code for an operation the waiter's
// group may not do. The code is typed on a keypad or passed by a card (which
// types it and Enter); it is never shown and never kept after the form.
class TFKasiyerSifre : public QDialog
{
    Q_OBJECT

public:
    TFKasiyerSifre(const QString& text, const QString& action, QWidget* parent = nullptr);
    ~TFKasiyerSifre() override;

    QString secret() const;
    QLineEdit* secretField() const { return m_secret; }
    NumericKeypad* keypad() const { return m_keypad; }
    QLabel* actionLabel() const { return m_action; }
    // "&Devam" or "&Vazgeç".
    QAbstractButton* button(const QString& caption) const;

    static QString caption() { return QStringLiteral("Kasiyer Şifre"); }

private:
    void proceed();

    QLabel* m_action = nullptr;
    QLineEdit* m_secret = nullptr;
    NumericKeypad* m_keypad = nullptr;
    QAbstractButton* m_proceed = nullptr;
    QAbstractButton* m_cancel = nullptr;
};

} // namespace kavro
