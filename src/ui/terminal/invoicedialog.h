#pragma once

#include "terminal/invoicedetails.h"
#include "ui/touch/touchdialog.h"

#include <QList>

class QGridLayout;
class QLineEdit;
class QListWidget;

namespace kavro {

// "Fatura Bilgisi": the customer's tax details of the current check, as a
// touch dialog over the whole terminal. The customer field finds a card of
// the customer list as it is typed (by its code or the start of any word of
// its title) and a tap on the list takes its code; the fields are typed on
// the on-screen keyboard, in capitals. Every button is a call of
// InvoiceDetails; the dialog only shows and collects.
class InvoiceDialog : public TouchDialog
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

    QLineEdit* customerField() const { return m_customer; }
    QListWidget* customerList() const { return m_list; }
    // The fields by their label: "Ünvanı", "Adresi", "Adresi 2", "Vergi
    // Dairesi", "Vergi No".
    QLineEdit* field(const QString& label) const;

    static QString readCaption() { return QStringLiteral("Karttan Oku"); }
    static QString updateCaption() { return QStringLiteral("Karttaki Adresi Güncelle veya Ekle"); }
    static QString saveCaption() { return QStringLiteral("Kaydet"); }
    static QString issueCaption() { return QStringLiteral("&Fatura Kes"); }
    static QString cancelCaption() { return QStringLiteral("&Vazgeç"); }

private:
    QLineEdit* addField(const QString& label, int maxLength);
    void showCustomers();
    void customerTapped(int row);

    InvoiceDetails& m_details;
    QList<InvoiceDetails::Customer> m_customers;
    QList<InvoiceDetails::Customer> m_shown;
    QLineEdit* m_customer = nullptr;
    QListWidget* m_list = nullptr;
    QGridLayout* m_form = nullptr;
    QList<QPair<QString, QLineEdit*>> m_fields;
};

} // namespace kavro
