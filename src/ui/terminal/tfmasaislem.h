#pragma once

#include "ui/touch/touchdialog.h"

class QComboBox;
class QLineEdit;

namespace kavro {

class NumericKeypad;
class TableDialog;

// "İstediğiniz İşlemi Seçiniz": a new check on a typed table number with its
// covers, document number and waiter, or a table's state. The keypad types
// into the field last touched; "/" makes an additional check's number.
class TFMasaIslem : public TouchDialog
{
    Q_OBJECT

public:
    TFMasaIslem(TableDialog& dialog, const QString& presetTable, QWidget* parent = nullptr);

    static QString caption() { return QStringLiteral("İstediğiniz İşlemi Seçiniz"); }

    QLineEdit* tableField() const { return m_table; }
    QComboBox* coversField() const { return m_covers; }
    QLineEdit* documentField() const { return m_document; }
    QComboBox* waiterField() const { return m_waiter; }
    NumericKeypad* keypad() const { return m_keypad; }
    // The last "&Yeni Çek Aç" wants the product page next.
    bool productsNext() const { return m_productsNext; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openCheck();
    void setState(int state);
    void focusField(QLineEdit* field);

    TableDialog& m_dialog;
    QLineEdit* m_table = nullptr;
    QComboBox* m_covers = nullptr;
    QLineEdit* m_document = nullptr;
    QComboBox* m_waiter = nullptr;
    NumericKeypad* m_keypad = nullptr;
    bool m_productsNext = false;
};

} // namespace kavro
