#pragma once

#include "bill/paymentposting.h"
#include "terminal/payerlookup.h"

#include <QList>
#include <QString>

#include <functional>

namespace kavro {

class CheckPrinting;
class TFDM;
class TFSDM;
struct TerminalOptions;
struct TerminalState;

// The payment dialog without its widgets: opened on the current check by
// "Çek &Kapat", it finds the payer ("Oda Oku"), divides the total among
// cash, card and the payer's open account, and posts ("&Odaya İşle").
// Every question is asked before the one transaction of the posting opens;
// a refusal inside it rolls everything back and the check is read again.
class PaymentDesk
{
public:
    using RightCheck = std::function<bool(const QString& action)>;
    // The automatic discounts, applied after every successful lookup.
    using DiscountHook = std::function<void(TFDM& bill, const PaymentPayer& payer)>;

    struct CardKind
    {
        QString code; // DEPART.KODU
        QString name; // DEPART.ADI
    };

    PaymentDesk(TFSDM& sys, TerminalState& state, TFDM& bill, CheckPrinting& printing,
                const TerminalOptions& options);

    void setRightCheck(RightCheck check) { m_rights = std::move(check); }
    void setDiscountHook(DiscountHook hook) { m_discounts = std::move(hook); }

    bool isOpen() const { return m_open; }
    // "Çek &Kapat" as far as the desk goes: the check's happy hour ends, the
    // totals are recalculated and the whole total is open on the payer.
    // False (with the notice) on a closed check, which is released.
    bool Open();
    // "&Vazgeç": the payer fields written so far stay on the check.
    void Dismiss();

    // "Oda Oku" with what the card, room and person fields hold.
    bool ReadPayer(const QString& cardNo, const QString& roomNo, const QString& person = {});
    const PaymentPayer& payer() const { return m_payer; }
    const PayerLookup::Details& details() const { return m_details; }
    // The message line of the dialog.
    const QString& message() const { return m_message; }
    // "&Odaya İşle" and "&Yazdır && Çık" work once a payer is found.
    bool postEnabled() const { return m_open && m_payer.isKnown(); }

    // The split: `cash` in cash, `card` by card (of the card department
    // `cardKind`, when given), the rest open on the payer. All of one sign
    // and not above the total, else "Ödeme Tutarı …" (red).
    bool SetTender(Decimal cash, Decimal card, const QString& cardKind = {});
    Decimal total() const;
    Decimal cash() const { return m_cash; }
    Decimal card() const { return m_card; }
    Decimal open() const { return m_openAmount; }
    const QString& cardKind() const { return m_cardKind; }
    // The departments whose GRUBU is "KK", by name.
    QList<CardKind> cardKinds();

    // "&Odaya İşle": closes and posts the check, prints it and releases it.
    // True when it was posted; the desk is closed then.
    bool Post();

    // `ReverseCheck` on the current closed check: the negative copy posted
    // to the same targets, printed and released.
    bool ReverseCheck();

    static QString stoppedText() { return PayerLookup::stoppedText(); }

private:
    void clearPayer();
    void writePayer();
    bool chooseCardKind();
    PaymentRequest request() const;
    // The questions of the posting, before its transaction.
    bool askFirst(PaymentRequest& r);
    // One transaction: `write` inside it; on failure everything is rolled
    // back, the check is read again and the failure is shown.
    bool inTransaction(const std::function<void()>& write);
    void stopped(const QString& text);

    TFSDM& m_sys;
    TerminalState& m_state;
    TFDM& m_bill;
    CheckPrinting& m_printing;
    const TerminalOptions& m_options;
    RightCheck m_rights;
    DiscountHook m_discounts;
    bool m_open = false;
    PaymentPayer m_payer;
    PayerLookup::Details m_details;
    QString m_message;
    Decimal m_cash, m_card, m_openAmount;
    QString m_cardKind;
};

} // namespace kavro
