#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace kavro {

class TNorvaneDB;

// What the demo outlet sells: revenue groups, product groups and finished
// products with their preparation places, extras and department prices, one
// happy-hour rule, and the currencies some imported drinks are priced in,
// with their rates.
class DemoMenu
{
public:
    static QString localCurrency() { return QStringLiteral("TL"); }
    // The foreign currencies of the demo; the terminal shows totals in the
    // first two.
    static QStringList currencies();
    // Rates are written from a week before the programme date to a month
    // after it, so that the demo keeps pricing imported drinks while the
    // end-of-day run moves the date on.
    static constexpr int rateDaysBefore = 7;
    static constexpr int rateDaysAfter = 30;
    static QString happyHourDepartment() { return QStringLiteral("03"); }

    DemoMenu(TNorvaneDB& db, const QDate& programDate);

    void addRevenueGroups();
    void addProducts();
    void addHappyHour();
    void addCurrencies();

private:
    void addExtras(const QString& productCode, qint64 stockId, const QString& productName);

    TNorvaneDB& m_db;
    QDate m_date;
};

} // namespace kavro
