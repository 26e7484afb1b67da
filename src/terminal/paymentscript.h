#pragma once

#include <QJsonObject>
#include <QString>

#include <functional>

namespace kavro {

class TerminalController;
struct ScriptLine;

// The payment verbs of a session script, as the waiter works the payment
// dialog:
//   payment                          "Çek &Kapat"
//   payer room ROOM [PERSON]         room (and person, default 1), "Oda Oku"
//   payer card CARDNO                card number, "Oda Oku"
//   card-reader FRAME                the door-card reader delivers FRAME
//                                    (\r, \n, \\ and \xHH for other bytes)
//   lookup guest|room|account TEXT   the search; a `lookup` event lists the rows
//   lookup pick N                    "Seç ve Çeke Aktar" on row N of the last search
//   discount NAME REASON… | discount none   the hand-picked rule, or none
//   tender cash=A card=B [card-kind=DEPT]   the split; the rest is open
//   post | post-and-exit | dismiss   "&Odaya İşle", "&Yazdır && Çık", "&Vazgeç"
//   reverse CEKNO                    "Kapalı Çek" on CEKNO, then "Kapalı Çek İptal"
// After every lookup and before every post a `payment` event shows the
// payer, TOPLAM and the split. A line that cannot be performed throws
// std::invalid_argument.
class PaymentScript
{
public:
    using Sink = std::function<void(const QJsonObject&)>;

    PaymentScript(TerminalController& terminal, Sink sink);

    static bool handles(const QString& verb);
    static QString verbs();
    void perform(const ScriptLine& line);

private:
    void payer(const ScriptLine& line);
    void lookup(const ScriptLine& line);
    void discount(const ScriptLine& line);
    void cardReader(const ScriptLine& line);
    void reverse(const ScriptLine& line);
    void showFound();
    void tender(const ScriptLine& line);
    void post(bool thenLogin);
    void requireDesk() const;
    void showPayment();

    TerminalController& m_terminal;
    Sink m_sink;
};

} // namespace kavro
