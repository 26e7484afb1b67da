#pragma once

#include <QList>
#include <QString>

namespace kavro {

class TFDM;
class TFSDM;

// The invoice dialog "Fatura Bilgisi" without its widgets: the customer's
// tax details on the current check, taken from or written back to the
// customer list (MUSTERI), and the invoice itself.
class InvoiceDetails
{
public:
    struct Fields
    {
        QString customerCode; // MUSTERIKODU
        QString title;        // FUNVANI
        QString address1;     // FADRESI1
        QString address2;     // FADRESI2
        QString taxOffice;    // FVD
        QString taxNumber;    // FVDNO
    };
    struct Customer
    {
        QString code;
        QString title;
    };

    InvoiceDetails(TFSDM& sys, TFDM& bill);

    static QString caption() { return QStringLiteral("Fatura Kartı"); }
    static QString prompt()
    {
        return QStringLiteral("Lütfen Fatura Bilgilerini Giriniz  veya Listeden Seçiniz ");
    }
    static QString invoiceTemplate() { return QStringLiteral("TPFatura.RPF"); }

    // What the check holds now.
    Fields fields() const;
    // The fields as the waiter typed them: upper case, Turkish letters kept.
    static Fields typed(const Fields& fields);
    // The customer list the code is picked from, by title.
    QList<Customer> customers();
    // "Karttan Oku": the chosen customer's details into the check.
    bool ReadFromCard(const QString& customerCode);
    // "Karttaki Adresi Güncelle veya Ekle": the check's details onto the
    // customer with that code, or a new customer.
    bool UpdateCard(const Fields& fields);
    // "Kaydet" / "&Fatura Kes": stores the details, works out the VAT split
    // and the amount in words, and prints the invoice on the department's
    // invoice printer.
    bool Accept(const Fields& fields, const QString& printer);

private:
    bool store(const Fields& fields);

    TFSDM& m_sys;
    TFDM& m_bill;
};

} // namespace kavro
