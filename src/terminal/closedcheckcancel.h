#pragma once

#include <QString>

namespace kavro {

class TFDM;
class TFSDM;
struct TerminalState;

// "Kapalı Çek" and "Kapalı Çek İptal" of the operations menu, without the
// menu: a closed check of the department made current by its number, and
// the waiter's way to its reversal — a guest who has left cannot be given
// the money back on the folio, a reversal is not reversed, and the waiter
// confirms and names the reason before the negative copy is made.
class ClosedCheckCancel
{
public:
    ClosedCheckCancel(TFSDM& sys, TerminalState& state, TFDM& bill);

    // The closed check `fisCounter` of the current department made current
    // (the one that was current is released). False when there is none.
    bool Recall(qint64 fisCounter);

    // The steps before the reversal of the current closed check: true when
    // it may be reversed now. A refusal shows its notice; the check is
    // released unless the waiter only left the reasons.
    bool Prepare();

    static QString guestLeftText()
    {
        return QStringLiteral("Misafir Cout Olmuş. İptal İşlemi Yapılamaz...");
    }
    static QString reversedText() { return QStringLiteral("Çek Önceden İptal Edilmiş...."); }
    static QString questionSuffix()
    {
        return QStringLiteral(" Masa Nolu Kapanmış Çek İptal Edilecektir.Emin misiniz?");
    }
    static QString reasonCaption() { return QStringLiteral("İptal Sebebi"); }

private:
    bool guestStillIn();
    bool isReversal();
    bool chooseReason();

    TFSDM& m_sys;
    TerminalState& m_state;
    TFDM& m_bill;
};

} // namespace kavro
