#pragma once

#include "bill/folioposting.h"
#include "bill/paymentpayer.h"
#include "bill/staffposting.h"
#include "data/decimal.h"

#include <QList>
#include <QString>

#include <optional>

namespace kavro {

class TFDM;
class TFSDM;
class TNorvaneDB;
struct TerminalState;

// What the waiter settled before the payment writes: the split of the
// total, the card kind and, on an account check, where its products go.
struct PaymentRequest
{
    Decimal total;          // TOPLAM as the split was made
    Decimal cash;           // ONAKIT
    Decimal card;           // OKK
    Decimal open;           // OACIK: the room folio or the account
    QString cardKind;       // the card department; empty: "KrediKarti işlemleri Kasa Kodu"
    QString cashDepartment; // "POS"/"POS Kasa Kodu"
    QString defaultCardDepartment;
    Decimal guestLimit; // the payer's limit and the guest maximum
    Decimal guestMaximum;
    bool guestLimitOn = false; // "Misafir Limit Kontrolu Devrede"
    StaffRoute staffRoute;     // decided (and asked) before the transaction
    bool staffAsked = false;   // the waiter agreed to post everything to the folio
    QString amountInWords;     // FYAZIYLA
    // A reversal keeps the limits and targets of the check it takes back.
    bool reversal = false;
};

// Everything a payment writes, inside the one transaction the caller holds:
// the close of the check (a conditional update that must find it open), the
// room, staff-folio, account and cash-folio rows, the payment fields and the
// balances written into the check. Every value is bound. A refusal is a
// UserRefusal carrying the system's text; a database failure a DbError;
// either way the caller's transaction rolls everything back.
class PaymentPosting
{
public:
    PaymentPosting(TFSDM& sys, TerminalState& state, TFDM& bill);

    // --- reads, before and inside the transaction -----------------------------
    // The check's lines per revenue group and free flag, exact; lines of
    // products without a group come as a bucket without one.
    QList<RevenueBucket> buckets(qint64 fisCounter);
    // The stay number of the cash room's folio, when it is in the house.
    std::optional<qint64> cashFolio();
    bool departmentExists(const QString& code);
    // The guest's folio so far (persons other than "A").
    Decimal guestSpent(qint64 stay);
    // The limit figures of an account check with the current payer.
    StaffPosting::Figures staffFigures(qint64 accountId, const QString& kind,
                                       const QList<RevenueBucket>& buckets, Decimal open,
                                       const PaymentRequest& request);

    // --- inside the transaction ------------------------------------------------
    // Closes the current check. Refused ("Kapanmış Çekte Ödeme Alınamaz.")
    // when another terminal closed it first; with `heldLines`, refused when
    // a line has not gone to the kitchen yet.
    void close(bool heldLines);
    // The postings of the current (closed) check and its payment fields.
    void post(const PaymentRequest& request);

    static QString closedText() { return QStringLiteral("Kapanmış Çekte Ödeme Alınamaz."); }
    static QString sumText()
    {
        return QStringLiteral("Ödeme Tutarı Adisyon Net Tutara Eşit Olmalıdır. Kontrol Ediniz.");
    }
    static QString staffFolioText()
    {
        return QStringLiteral(" Personel Folyosuna İşlem Kaydedilemedi");
    }
    // "ZAYII" and "ZAYI" are one kind: wastage.
    static bool isWastage(const QString& kind);

private:
    struct Context;
    void writeFolioRows(const Context& c, const QList<FolioRow>& rows);
    void postRoom(const Context& c, const PaymentRequest& r);
    void postStaff(const Context& c, const PaymentRequest& r);
    void postCash(const Context& c, const PaymentRequest& r);
    void writeBalances(const Context& c, const PaymentRequest& r);

    TFSDM& m_sys;
    TerminalState& m_state;
    TFDM& m_bill;
    TNorvaneDB& m_db;
};

} // namespace kavro
