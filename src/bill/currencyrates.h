#pragma once

#include "data/decimal.h"

#include <QDate>
#include <QString>

#include <optional>

namespace kavro {

class TFSDM;
class TNorvaneDB;
struct TerminalState;

// The rates the terminal prices and shows with (table DOVIZISL, local
// currency per unit of the foreign one). Currency codes match whatever their
// letter case ("usd", "Euro" and "EURO" are one currency), and a day without a
// rate of its own takes the latest earlier one.
class CurrencyRates
{
public:
    // The rate a price in `currency` is multiplied by: the latest positive
    // KUR4 on or before the programme date. Local currency (empty or the local
    // code) is 1. Nothing when the currency has no rate at all: such a price
    // cannot be turned into local money, and guessing 1 would sell a dollar
    // for a lira. A positive rate below 1 is a currency worth less than the
    // local unit and is used as it is. Database errors are thrown.
    static std::optional<Decimal> lineRate(TFSDM& sys, const QString& currency);
    static QString missingRateText(const QString& currency);

    // The two display currencies of the check total, read at start-up: KUR3
    // or KUR4 by option, 1 where there is no usable rate.
    static void LoadDisplayRates(TFSDM& sys, TerminalState& state);

private:
    // The latest positive rate in `column` (one of KUR1..KUR4) on or before
    // `date`.
    static std::optional<double> latestRate(TNorvaneDB& db, const QString& column,
                                            const QString& currency, const QDate& date);
};

} // namespace kavro
