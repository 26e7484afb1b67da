#pragma once

#include "data/decimal.h"

#include <QString>

namespace kavro {

// Who pays a check, as the payer lookup found it (a guest of a stay by room
// or guest card, a current account by its card, or the cash room of walk-in
// sales) and as the posting of the payment needs it. The text fields are the
// payer columns of the check row they are written to.
struct PaymentPayer
{
    enum class Kind { None, Guest, Account, CashRoom };

    // The pseudo-room of the cash folio: walk-in sales are sales to it.
    static QString cashRoom() { return QStringLiteral("T9999"); }

    Kind kind = Kind::None;
    QString tur;          // TUR: "SATIS" for guests, else the account's kind
    qint64 stay = 0;      // MKNO: the stay number KNO; 0 for accounts
    QString person;       // FKISINO: the person within the stay ("1" for accounts)
    qint64 accountId = 0; // MUSTERIID: CARI.CARIID; 0 for guests
    QString code;         // MUSTERIKODU: KNO or CARIID as text
    QString room;         // MODANO
    QString roomName;     // MODAADI
    QString name;         // MUSTERIADI
    Decimal limit;        // HLIMITI of the stay or KLIMITI of the account
    Decimal upperLimit;   // the limit raised by the allowed excess

    bool isKnown() const { return kind != Kind::None; }
};

} // namespace kavro
