#pragma once

#include <QString>
#include <QStringList>

namespace kavro {

class TFDM;
class TFSDM;
struct TerminalState;

// "Kapalı Çek İptal" without the menu: the waiter's way to the reversal of
// the current closed check — a guest who has left cannot be given the
// money back on the folio, a check is taken back once (neither the reversal
// nor a check that has one is reversed), and the waiter confirms and names
// the reason before the negative copy is made.
class ClosedCheckCancel
{
public:
    ClosedCheckCancel(TFSDM& sys, TerminalState& state, TFDM& bill);

    // The steps before the reversal of the current closed check: true when
    // it may be reversed now, with reason(). A refusal shows its notice; the
    // check is released unless the waiter only left the reasons. A
    // `givenReason` (a reason tile's text) is taken without showing them.
    bool Prepare(const QString& givenReason = QString());
    // The reason chosen by Prepare.
    const QString& reason() const { return m_reason; }

    // The reason tiles, in the order they were added; the first read adds
    // the default one, so the list is never empty.
    static QStringList reasons(TFSDM& sys);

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
    // The audit log's operation for the reason of a cancel.
    static QString logOperation() { return QStringLiteral("ADISYON IPTAL"); }

private:
    bool guestStillIn();
    bool reversedAlready();
    bool chooseReason(const QString& givenReason);

    TFSDM& m_sys;
    TerminalState& m_state;
    TFDM& m_bill;
    QString m_reason;
};

} // namespace kavro
