#pragma once

#include "bill/checkline.h"
#include "data/decimal.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

namespace kavro {

class CheckPrinting;
class PaymentDesk;
class TFDM;
class TFSDM;
struct TerminalState;

// The split of a check ("Çek Böl") without its widgets. The check being
// split stays the current check of the bill module; the desk shows its lines
// and those of the new check, and moves units or whole lines between them,
// each move one transaction (CheckSplit). "&Böl" hands the new check over
// (payment or an interim check) and the next split starts with the next
// number, until the old check is empty or the waiter leaves.
//
// The totals the desk shows are net line totals (quantity × price × (1 −
// line discount)) on both sides; the check's own discount and service are
// in the stored totals of each check, not here.
class SplitDesk
{
public:
    using RightCheck = std::function<bool(const QString& action)>;

    SplitDesk(TFSDM& sys, TerminalState& state, TFDM& bill, CheckPrinting& printing,
              const PaymentDesk& payment);

    void setRightCheck(RightCheck check) { m_rights = std::move(check); }
    // "Çek &Kapat" on the current check (the controller's, with its right).
    void setStartPayment(std::function<bool()> start) { m_startPayment = std::move(start); }
    // Shows the payment dialog until the waiter is done with it; without
    // one (a session script) the split waits for the payment desk to close
    // and goes on at Resume.
    void setPaymentWindow(std::function<void()> show) { m_paymentWindow = std::move(show); }
    // Tells the screen that the current check changed.
    void setChanged(std::function<void()> changed) { m_changed = std::move(changed); }

    // "Çek Böl" (right "CEK BOL"): an open check whose lines are all
    // printed. False, with the refusal shown, otherwise.
    bool Start();
    bool isOpen() const { return m_open; }

    struct Side
    {
        qint64 fisCounter = 0; // 0: no new check yet
        QString tableNo;
        QString waiter; // the name
        QDateTime opened;
        QList<CheckLine> lines; // comment lines left out
        Decimal total;          // net of line discounts
    };
    const Side& oldCheck() const { return m_old; }
    const Side& newCheck() const { return m_new; }
    // The number "/n" the next new check is tried with (1 when the desk
    // opens, one more after each completed split).
    int splitNumber() const { return m_splitNumber; }
    int completedSplits() const { return m_completed; }

    // One unit (or the whole line) of old line `index` to the new check,
    // made by the first move; and back from new line `index`. False when
    // refused or failed (shown); both checks are then as they were.
    bool MoveRight(int index, bool whole = false);
    bool MoveBack(int index, bool whole = false);

    // "&Böl": with lines on the new check and the printer confirmed, the
    // new check is paid or its interim check printed. True when it was
    // split.
    bool Split();
    // A payment of the new check that a session script works through: the
    // split goes on once the payment desk has closed.
    bool awaitingPayment() const { return m_awaitingPayment; }
    bool Resume();

    // "&Vazgeç": the lines of an unfinished new check go back (after the
    // question) and the new check is deleted. True when the desk closed.
    bool Cancel();

    static QString printerText() { return QStringLiteral("Çeki Yazıcıya Takıp ; Onaylayınız ..."); }
    static QString paymentQuestion()
    {
        return QStringLiteral("Yeni Oluşturulan Çek İçin Ödeme  Alınıp Kapatılsın mı?\rVazgec "
                              "Sadece Bölüp Yazdırır");
    }
    static QString cancelQuestion()
    {
        return QStringLiteral("Çek Bölme İşleminden Çıkıyorsunuz.Emin misiniz?");
    }
    static QString unprintedText() { return QStringLiteral("Ara Hesap Alınmadan Aktif Olmaz"); }
    static QString noCheckText() { return QStringLiteral("Bölünecek Açık Çek Yok."); }

private:
    bool move(bool right, int index, bool whole);
    bool attempt(const std::function<void()>& work);
    bool finishSplit();
    void reload();
    void closeDesk();
    void changed();
    Decimal netTotal(const QList<CheckLine>& lines) const;

    TFSDM& m_sys;
    TerminalState& m_state;
    TFDM& m_bill;
    CheckPrinting& m_printing;
    const PaymentDesk& m_payment;
    RightCheck m_rights;
    std::function<bool()> m_startPayment;
    std::function<void()> m_paymentWindow;
    std::function<void()> m_changed;
    bool m_open = false;
    bool m_awaitingPayment = false;
    Side m_old;
    Side m_new;
    int m_splitNumber = 1;
    int m_completed = 0;
};

} // namespace kavro
