#pragma once

#include <QString>

namespace kavro {

class CheckPrinting;
class TFDM;
class TFSDM;
struct TerminalState;

// The reprints of the operations menu without their windows: "Baştan
// Yazdır", the last closed check of a card's holder printed again as the
// final print printed it (the guest who lost his check shows his card), and
// "Kap. Çek Yaz", a copy of the current closed check.
class CheckReprint
{
public:
    CheckReprint(TFSDM& sys, TerminalState& state, TFDM& bill, CheckPrinting& printing);

    enum class Outcome {
        Printed,
        WrongCard, // neither a guest's nor an account's card
        NoCheck,   // the holder has no check in this department
        StillOpen, // the holder's last check is not closed
        Failed,    // it could not be printed (the reason was shown)
    };

    // "&Tekrar Yazdır": the holder of `cardNo` (a guest in house by his
    // card, else an account), his last check of the department by receipt
    // number and then check number, made current, printed and released. A
    // refusal is a red notice.
    Outcome ByCard(const QString& cardNo);
    // "Kap. Çek Yaz" after its question: the current closed check through
    // the layout "AdisyonTekrar.FR3" (the check's own print where the outlet
    // has no such layout), then released.
    bool ClosedCopy();

    static QString caption() { return QStringLiteral("Adisyonu Tekrar Yazdir"); }
    static QString prompt() { return QStringLiteral("Kartı Okutunuz...."); }
    static QString cardQuestion()
    {
        return QStringLiteral("Çek Baştan Yazdırılacaktır. Misafir Kartını Geçiriniz");
    }
    static QString copyQuestion()
    {
        return QStringLiteral("Çek Baştan Yazdırılacaktır. Onaylıyormusunuz?");
    }
    static QString wrongCardText()
    {
        return QStringLiteral("Kart Nosunu Yanlış Girdiniz; Lütfen Düzeltiniz");
    }
    static QString stillOpenText()
    {
        return QStringLiteral("Kapanmamış Adisyon. İşlem İptal Edildi...");
    }
    static QString copyLayout() { return QStringLiteral("AdisyonTekrar.FR3"); }

private:
    TFSDM& m_sys;
    TerminalState& m_state;
    TFDM& m_bill;
    CheckPrinting& m_printing;
};

} // namespace kavro
