#pragma once

#include "bill/paymentposting.h"

namespace kavro {

class TFDM;
class TFSDM;
struct TerminalState;

// `ReverseCheck`: a closed check taken back by a negative copy that is then
// posted like a payment, to the same targets as the check it takes back.
// Runs inside the caller's transaction, from the copy to the postings; the
// record of the reversal (ADSIPTAL) is written first, so a check is
// reversed once even when two terminals try at the same moment.
class CheckReversal
{
public:
    CheckReversal(TFSDM& sys, TerminalState& state, TFDM& bill);

    // Copies the current closed check with negated quantities and payments
    // and makes the copy current. `request` brings the departments; the
    // result is what the posting of the copy needs. Throws UserRefusal
    // (reversed already, not closed, the copy missing) or DbError.
    PaymentRequest copy(const PaymentRequest& request);

    static QString reversedText() { return QStringLiteral("Bu Çek Daha Önce İptal Edildi."); }
    static QString copyMissingText() { return QStringLiteral("Yeni Adisyon Bulunamadı."); }
    static QString notClosedText()
    {
        return QStringLiteral("Yalnızca Kapanmış Çek İptal Edilebilir.");
    }

private:
    StaffRoute originalRoute(qint64 original);

    TFSDM& m_sys;
    TerminalState& m_state;
    TFDM& m_bill;
};

} // namespace kavro
