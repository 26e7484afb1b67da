#pragma once

#include "bill/discountrules.h"
#include "bill/paymentposting.h"
#include "tables/tfodasor2.h"
#include "terminal/payerlookup.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace kavro {

class CheckPrinting;
class DoorCardReader;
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
    ~PaymentDesk();
    PaymentDesk(const PaymentDesk&) = delete;
    PaymentDesk& operator=(const PaymentDesk&) = delete;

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
    // "Oda Oku" again with the fields of the last lookup (after a discount
    // was chosen, so that the rules are applied anew).
    bool ReadAgain();

    // "İsim/Oda/Personel Ara" (right "HESAP ALIRKEN ODA SOR", asked when
    // the search is not open yet), then "Ara" on `page` with `text`. False
    // when refused or the search failed (its reason shown); the rows are
    // those of `found()`. The search stays open until a pick or the desk
    // closes.
    bool Search(TFodaSor2::Page page, const QString& text);
    const TFodaSor2& found() const { return m_search; }
    // "Seç ve Çeke Aktar" (right "ODA SOR VE SECEREK AL") on row `index` of
    // the last search: its room and person, or its card, go into the
    // fields and "Oda Oku" runs. False without such a row.
    bool PickFound(int index);

    // The discount control (right "INDIRIM SEC"): the hand-picked rule
    // `ruleId` with `reason`, then "Oda Oku" again, which applies it unless
    // a rule of the payer's profile takes precedence. A reason too short is
    // refused with its notice and nothing changes.
    bool ChooseDiscount(qint64 ruleId, const QString& reason);
    // "İndirimi Sil", then "Oda Oku" again.
    bool RemoveDiscount();
    QList<DiscountRules::ManualRule> manualDiscounts();
    std::optional<DiscountRules::ManualRule> manualDiscountNamed(const QString& name);

    // The door-card reader of the dialog: characters as they arrive. A good
    // card frame puts its number into the card field and looks it up, as a
    // typed card; a bad frame is shown by its length only. True when a card
    // number was read.
    bool ReaderInput(const QByteArray& bytes);
    // A card number from the reader: looked up unless it is the card whose
    // payer is already found (a card left on the reader is read once).
    bool ReaderCard(const QString& number);
    DoorCardReader& reader() { return *m_reader; }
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
    // to the same targets, printed and released. A `reason` goes into the
    // audit log with the check, in the same unit of work.
    bool ReverseCheck(const QString& reason = QString());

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
    // The fields of the last lookup: card, room and person.
    QString m_cardNo, m_roomNo, m_person;
    TFodaSor2 m_search;
    bool m_searchOpen = false;
    std::unique_ptr<DoorCardReader> m_reader;
    Decimal m_cash, m_card, m_openAmount;
    QString m_cardKind;
};

} // namespace kavro
