#pragma once

#include "bill/paymentpayer.h"

#include <QString>

#include <optional>

namespace kavro {

class TFSDM;
class UserRefusal;

// "Oda Oku": the payer of a check found by card or room number. A card
// finds a guest of a stay first, else a current account (several accounts
// on one card: the waiter picks one); without a card the room number finds
// the stay. Every number is a bound value, and a card selects only the
// accounts whose number is exactly the one typed.
class PayerLookup
{
public:
    // What the dialog shows besides the payer ("Detay Bilgi").
    struct Details
    {
        QString cardHolder; // "Kart Sahibi"
        QString vip, board, agency, repeats, status, nationality;
        QString arrivalDeparture; // "CIn / Cout "
        QString departureTime;    // "Cout Saati"
    };

    struct Result
    {
        PaymentPayer payer; // Kind::None when nothing was found
        Details details;
        QString message; // the message line (" Nolu Oda Yok !", "Oda Bulundu")
        QString refusal; // why a found payer cannot be charged
    };

    // `guestLimitPercent`: "Misafir Limiti Asma Yuzde Orani".
    PayerLookup(TFSDM& sys, double guestLimitPercent);

    Result find(const QString& cardNo, const QString& roomNo, const QString& person);

    // The kind of check an account card gives: its KARTTURU when it is one
    // of the four kinds ("ZAYI" is wastage as "ZAYII"), otherwise "PERSONEL".
    static QString kindOfCard(const QString& cardKind);

    static QString stoppedText() { return QStringLiteral("İşlem Durduruldu.\r"); }

private:
    std::optional<PaymentPayer> byCard(const QString& cardNo);
    void accountDetails(Result& r);
    void guestDetails(Result& r);

    TFSDM& m_sys;
    double m_guestLimitPercent;
};

} // namespace kavro
