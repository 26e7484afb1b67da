#pragma once

#include "terminal/invoicedetails.h"

#include <QDialog>

class QComboBox;
class QFormLayout;
class QLineEdit;

namespace kavro {

// "Fatura Bilgisi": the customer's tax details of the current check. Every
// button is a call of InvoiceDetails; the dialog only shows and collects.
class InvoiceDialog : public QDialog
{
    Q_OBJECT

public:
    InvoiceDialog(InvoiceDetails& details, QWidget* parent = nullptr);

    // What was typed, in upper case.
    InvoiceDetails::Fields typedFields() const;
    void showFields(const InvoiceDetails::Fields& fields);

    // The buttons, for the touch screen and the tests.
    void readFromCard();
    void updateCard();

private:
    QLineEdit* addField(const QString& label, int maxLength);

    InvoiceDetails& m_details;
    QComboBox* m_customer = nullptr;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_address1 = nullptr;
    QLineEdit* m_address2 = nullptr;
    QLineEdit* m_taxOffice = nullptr;
    QLineEdit* m_taxNumber = nullptr;
    QFormLayout* m_form = nullptr;
};

} // namespace kavro
