/*
 * Puts the customer's tax details on the current check through the bill module, copies them from
 * or onto the MUSTERI table, and prints the invoice. Typed fields go through typed(), which trims
 * them and makes them Turkish upper case, before UpdateCard and Accept store them. ReadFromCard
 * stores the card's row as the database holds it. Accept writes the VAT split and the amount in
 * words onto the check before printing, and tellWhatHappened then reports where the router sent
 * the invoice. Database errors are reported through the messenger and end in a false result.
 */
#include "terminal/invoicedetails.h"

#include "bill/checkdocumentdata.h"
#include "bill/checkmodule.h"
#include "data/configstore.h"
#include "data/dberror.h"
#include "data/decimal.h"
#include "data/messenger.h"
#include "data/norvanedb.h"
#include "data/systemdatamodule.h"
#include "data/transaction.h"
#include "printing/amountinwords.h"
#include "printing/outputrouter.h"
#include "terminal/productsearch.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace kavro {

namespace {

// The size of the terminal's notices.
constexpr int kNoticeSize = 20;

// The text is trimmed before upper-casing, so leading or trailing spaces never reach the check or
// the customer table.
QString upper(const QString& text)
{
    // "i" becomes "İ", as a Turkish keyboard types it.
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    return turkish.toUpper(text.trimmed());
}

} // namespace

InvoiceDetails::InvoiceDetails(TFSDM& sys, TFDM& bill)
    : m_sys(sys)
    , m_bill(bill)
{
}

InvoiceDetails::Fields InvoiceDetails::fields() const
{
    const CheckRow& c = m_bill.check();
    return {c.text(QStringLiteral("MUSTERIKODU")), c.text(QStringLiteral("FUNVANI")),
            c.text(QStringLiteral("FADRESI1")),    c.text(QStringLiteral("FADRESI2")),
            c.text(QStringLiteral("FVD")),         c.text(QStringLiteral("FVDNO"))};
}

// Every field is converted, the code and tax number included, so a code typed as "abc1" is looked
// up and stored as "ABC1".
InvoiceDetails::Fields InvoiceDetails::typed(const Fields& f)
{
    return {upper(f.customerCode), upper(f.title),     upper(f.address1),
            upper(f.address2),     upper(f.taxOffice), upper(f.taxNumber)};
}

// On a database error the error is reported and whatever rows were read before it are returned, so
// the list may be partial or empty.
QList<InvoiceDetails::Customer> InvoiceDetails::customers()
{
    QList<Customer> list;
    try {
        const SqlResult rows = m_sys.DB().query(QStringLiteral(
            "SELECT KODU, UNVAN FROM MUSTERI WHERE KODU IS NOT NULL ORDER BY UNVAN"));
        for (int i = 0; i < rows.size(); ++i)
            list.append({rows.value(i, 0).toString(), rows.value(i, 1).toString()});
    } catch (const DbError& e) {
        m_sys.messages().ReportError(e.message());
    }
    return list;
}

// Both sides are folded, so case and the Turkish i forms do not matter. Titles are split on runs
// of spaces, commas, dots, slashes, parentheses, plus and minus signs, so "Deniz-Otel" gives two
// words and "ote" finds it.
bool InvoiceDetails::matches(const Customer& customer, const QString& text)
{
    const QString wanted = ProductSearch::fold(text.trimmed());
    if (wanted.isEmpty() || ProductSearch::fold(customer.code).startsWith(wanted))
        return true;
    static const QRegularExpression separators(QStringLiteral("[\\s,./()+-]+"));
    const QStringList words =
        ProductSearch::fold(customer.title).split(separators, Qt::SkipEmptyParts);
    return std::any_of(words.begin(), words.end(),
                       [&wanted](const QString& word) { return word.startsWith(wanted); });
}

// Always returns true, because UpdateCheck's outcome is not checked; callers' results rest on the
// steps before it.
bool InvoiceDetails::store(const Fields& f)
{
    m_bill.UpdateCheck({{QStringLiteral("MUSTERIKODU"), f.customerCode},
                        {QStringLiteral("FUNVANI"), f.title},
                        {QStringLiteral("FADRESI1"), f.address1},
                        {QStringLiteral("FADRESI2"), f.address2},
                        {QStringLiteral("FVD"), f.taxOffice},
                        {QStringLiteral("FVDNO"), f.taxNumber}});
    return true;
}

bool InvoiceDetails::ReadFromCard(const QString& customerCode)
{
    if (!m_bill.hasCheck())
        return false;
    try {
        // Ordered by MUSTERIID, so when several cards share a code, the one with the lowest id is
        // taken.
        const SqlResult rows = m_sys.DB().query(
            QStringLiteral("SELECT KODU, UNVAN, ADRES1, ADRES2, VD, VDNO FROM MUSTERI "
                           "WHERE KODU=? ORDER BY MUSTERIID"),
            {customerCode.trimmed()});
        if (rows.isEmpty()) {
            // An empty code gets the request to type one; an unknown code gets its own "not found"
            // notice.
            m_bill.ShowNotice(customerCode.trimmed().isEmpty() ? noCodeText()
                                                               : noCardText(customerCode.trimmed()),
                              false, kNoticeSize, QStringLiteral("red"));
            return false;
        }
        Fields f;
        f.customerCode = rows.value(0, 0).toString();
        f.title = rows.value(0, 1).toString();
        f.address1 = rows.value(0, 2).toString();
        f.address2 = rows.value(0, 3).toString();
        f.taxOffice = rows.value(0, 4).toString();
        f.taxNumber = rows.value(0, 5).toString();
        return store(f);
    } catch (const DbError& e) {
        m_sys.messages().ReportError(e.message());
    }
    return false;
}

bool InvoiceDetails::UpdateCard(const Fields& input)
{
    const Fields f = typed(input);
    if (f.customerCode.isEmpty()) {
        m_bill.ShowNotice(noCodeText(), false, kNoticeSize, QStringLiteral("red"));
        return false;
    }
    try {
        TNorvaneDB& db = m_sys.DB();
        Transaction tx(db);
        const QVariantList values = {f.title,     f.address1,  f.address2,
                                     f.taxOffice, f.taxNumber, f.customerCode};
        const int changed =
            db.execute(QStringLiteral("UPDATE MUSTERI SET UNVAN=?, ADRES1=?, ADRES2=?, VD=?, "
                                      "VDNO=? WHERE KODU=?"),
                       values);
        // An update comes first. Only when it changed no row is a new card inserted with the same
        // values, including the code.
        if (changed == 0)
            db.execute(QStringLiteral("INSERT INTO MUSTERI (UNVAN,ADRES1,ADRES2,VD,VDNO,KODU) "
                                      "VALUES (?,?,?,?,?,?)"),
                       values);
        // The check is updated before the commit, so an error there skips the commit along with
        // the card change.
        if (m_bill.hasCheck())
            store(f);
        tx.commit();
        return true;
    } catch (const DbError& e) {
        m_sys.messages().ReportError(e.message());
    }
    return false;
}

bool InvoiceDetails::Accept(const Fields& input, const QString& printer)
{
    if (!m_bill.hasCheck())
        return false;
    bool ok = false;
    double rate =
        m_sys.config()
            .ReadConfig(QStringLiteral("Fatura"), QStringLiteral("KDV Oranı"), QStringLiteral("18"))
            .trimmed()
            .toDouble(&ok);
    // A rate of -100 or below would make the divisor rate + 100 zero or negative, so such a value
    // falls back to 18, as an unreadable one does.
    if (!ok || rate <= -100)
        rate = 18;
    try {
        store(typed(input));
        // The base is rounded to the currency; the tax is what is left, so
        // that base and tax always add up to the total.
        const Decimal total =
            Decimal::fromDouble(m_bill.check().value(QStringLiteral("TOPLAM")).toDouble());
        // Example: a total of 100 at a rate of 18 gives 10000 / 118 = 84.7457…, rounded at two
        // decimals to a base of 84.75 and a tax of 15.25.
        const Decimal base =
            (total * Decimal::fromInt(100) / (Decimal::fromDouble(rate) + Decimal::fromInt(100)))
                .rounded(m_bill.decimals());
        m_bill.UpdateCheck({{QStringLiteral("MATRAH"), base.toDouble()},
                            {QStringLiteral("KDV"), (total - base).toDouble()},
                            {QStringLiteral("FYAZIYLA"), AmountInWords(total.toDouble())}});
    } catch (const DbError& e) {
        m_sys.messages().ReportError(e.message());
        return false;
    }
    m_bill.ReloadLines();
    // The template's master data comes from the check after MATRAH, KDV and FYAZIYLA were written,
    // so the printout carries them. Its lines are read from the database by the check's number.
    OutputRouter router(m_sys);
    const bool printed =
        router.PrintTemplate(invoiceTemplate(), CheckDocumentData::master(m_bill),
                             CheckDocumentData::lines(m_sys.DB(), m_bill.fisCounter()), printer);
    tellWhatHappened(router, printed, printer);
    return printed;
}

void InvoiceDetails::tellWhatHappened(const OutputRouter& router, bool printed,
                                      const QString& printer)
{
    // The invoice leaves the terminal in one of several ways; the waiter
    // hears which, so that he knows where to fetch it. A failed print has
    // already told him why, in red: once is enough.
    if (!printed)
        return;
    QString text;
    switch (router.lastTarget()) {
    case OutputTarget::Editor:
    case OutputTarget::Designer:
        return; // opened for its design instead: the designer is on the screen
    case OutputTarget::None:
        text = QStringLiteral("Fatura Bilgileri Kaydedildi; Fatura Çıktısı Kapalı.");
        break;
    case OutputTarget::Window:
        text = QStringLiteral("Fatura Ekranda Gösterildi.");
        break;
    case OutputTarget::Spreadsheet:
    case OutputTarget::TextFile:
    case OutputTarget::Xml:
        text = QStringLiteral("Fatura Dosyaya Yazıldı.");
        break;
    case OutputTarget::DesignedReport:
    case OutputTarget::RawPrinter:
        // Without a printer name, the notice only says that the invoice went to a printer.
        text = printer.isEmpty() ? QStringLiteral("Fatura Yazıcıya Gönderildi.")
                                 : QStringLiteral("Fatura %1 Yazıcısına Gönderildi.").arg(printer);
        break;
    }
    m_bill.ShowNotice(text, false, kNoticeSize, QStringLiteral("maroon"));
}

} // namespace kavro
