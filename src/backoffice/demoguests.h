#pragma once

#include <QDate>
#include <QString>

namespace kavro {

class TNorvaneDB;

// Who pays at the demo outlet: guests staying in the hotel with their rooms,
// spending limits and door cards; the cash room and the staff folio the
// terminal posts to; a staff member's current account with a card, and the
// cash account that takes the payments on it.
class DemoGuests
{
public:
    static QString cashRoom() { return QStringLiteral("T9999"); }
    static QString staffRoom() { return QStringLiteral("TPERSONEL"); }
    static QString cashAccountCode() { return QStringLiteral("100"); }
    static QString staffCard() { return QStringLiteral("9000017"); }

    DemoGuests(TNorvaneDB& db, const QDate& programDate);

    // Stays, their persons and guests, and the stay number counter.
    void addStays();
    void addAccounts();

private:
    TNorvaneDB& m_db;
    QDate m_date;
};

} // namespace kavro
