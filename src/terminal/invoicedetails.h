#pragma once

#include <QList>
#include <QString>

namespace kavro {

class OutputRouter;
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
    // Whether a customer is one the typed text looks for: its code, or any
    // word of its title, starts with it (letter case and the Turkish dotted
    // and dotless i aside). Empty text finds every customer.
    static bool matches(const Customer& customer, const QString& text);
    // "Karttan Oku": the chosen customer's details into the check. A code
    // without a card is said so.
    bool ReadFromCard(const QString& customerCode);
    // "Karttaki Adresi Güncelle veya Ekle": the check's details onto the
    // customer with that code, or a new customer; without a code, says so.
    bool UpdateCard(const Fields& fields);
    // "Kaydet" / "&Fatura Kes": stores the details, works out the VAT split
    // and the amount in words, and prints the invoice on the department's
    // invoice printer. The waiter is then told where the invoice went, or
    // why it did not.
    bool Accept(const Fields& fields, const QString& printer);

    static QString noCardText(const QString& code)
    {
        return code + QStringLiteral(" Kodlu Müşteri Kartı Bulunamadı.");
    }
    static QString noCodeText() { return QStringLiteral("Önce Müşteri Kodunu Giriniz."); }

private:
    bool store(const Fields& fields);
    void tellWhatHappened(const OutputRouter& router, bool printed, const QString& printer);

    TFSDM& m_sys;
    TFDM& m_bill;
};

} // namespace kavro
