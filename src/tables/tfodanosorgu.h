#pragma once

#include "data/decimal.h"

#include <QString>
#include <QVariantMap>

namespace kavro {

class SqlResult;
class TFSDM;
struct TerminalState;

// The enquiry "Oda No ": who a room or a card belongs to, with the
// guest's or account's details, limit and balance. A found account becomes
// the terminal's selected account, and the limits are kept for the
// terminal (the waiter login clears them). The door-card reader's numbers
// arrive through ReaderCard.
class TFOdaNoSorgu
{
public:
    // The labels of the form, by their captions.
    struct Details
    {
        QString kind; // "MISAFIR" for a guest card, the card kind of an account
        QString room; // "OdaNo" (an account's code)
        QString person;
        QString reservationHolder; // "Rez.Sahibi"
        QString cardHolder;        // "Kart Sahibi"
        QString vip;               // "VIP Durumu"
        QString repeat;            // "Repeat"
        QString status;            // "Statu"
        QString agency;            // "Acenta"
        QString nationality;       // "Uyruğu"
        QString stayDates;         // "CIn / Cout "
        QString checkoutTime;      // "Cout Saati" (an account's discount rate)
        QString limitText;         // "Hesap Limiti"
        QString balance;
        Decimal limit;
        Decimal upperLimit;

        bool isEmpty() const { return room.isEmpty() && kind.isEmpty(); }
        QVariantMap toMap() const;
    };

    TFOdaNoSorgu(TFSDM& sys, TerminalState& state);

    static QString caption() { return QStringLiteral("Oda No "); }

    // The two fields of the form.
    QString roomNo;
    QString cardNo;

    // "OdaBul": the room (the card field is then emptied), else the card of a
    // guest, else the card of an account. False, with the form's notice,
    // when nothing was found. Throws DbError.
    bool Find();
    // "Yeniden": both fields, every label and the limits emptied.
    void Clear();
    // A card number from the reader: looked up as a card when it differs
    // from the one in the card field (a card left on the reader is looked up
    // once). False when it was the same or was not found.
    bool ReaderCard(const QString& number);

    const Details& details() const { return m_details; }

    static QString chooseText() { return QStringLiteral("Hesabı Seçiniz..."); }
    static QString wrongRoomText()
    {
        return QStringLiteral("Oda Nosunu Yanlış Girdiniz; Lütfen Düzeltiniz...");
    }
    static QString wrongCardText()
    {
        return QStringLiteral("Kart Nosunu Yanlış Girdiniz; Lütfen Düzeltiniz");
    }

private:
    void clearDetails();
    bool findRoom();
    bool findGuestCard();
    bool findAccountCard();
    // The labels of a stay (a row of CIN) and its limits.
    void showStay(const SqlResult& rows);
    void setLimits(Decimal limit, Decimal upperLimit);
    void notice(const QString& text);

    TFSDM& m_sys;
    TerminalState& m_state;
    Details m_details;
};

} // namespace kavro
