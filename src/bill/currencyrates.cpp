#include "bill/currencyrates.h"

#include "data/dberror.h"
#include "data/systemdatamodule.h"
#include "data/terminalstate.h"

namespace kavro {

Decimal CurrencyRates::mendLineRate(double raw)
{
    const Decimal rate = Decimal::fromDouble(raw);
    return rate.units() > 0 ? rate : Decimal::fromInt(1);
}

Decimal CurrencyRates::lineRate(TFSDM& sys, const QString& currency)
{
    const QString code = currency.trimmed();
    if (code.isEmpty() ||
        code.compare(sys.session().localCurrency.trimmed(), Qt::CaseInsensitive) == 0)
        return Decimal::fromInt(1);
    return mendLineRate(sys.sql().RateOf(code, QStringLiteral("KUR4"), sys.programDate()));
}

void CurrencyRates::LoadDisplayRates(TFSDM& sys, TerminalState& state)
{
    ConfigStore& config = sys.config();
    const QString section = QStringLiteral("Adisyon");
    // The column is one of two names from the code, never from the setting.
    const QString column =
        config.ReadConfig(section, QStringLiteral("Adisyon Doviz Kuru KUR4 yerine KUR3 Olsun"),
                          QStringLiteral("0")) == QLatin1String("1")
            ? QStringLiteral("KUR3")
            : QStringLiteral("KUR4");
    const QString usd =
        config.ReadConfig(section, QStringLiteral("Adisyon USD Doviz Kodu"), QStringLiteral("USD"));
    const QString euro = config.ReadConfig(section, QStringLiteral("Adisyon EURO Doviz Kodu"),
                                           QStringLiteral("EURO"));
    const QString sql =
        QStringLiteral("SELECT %1 FROM DOVIZISL WHERE KODU=? AND TARIH=?").arg(column);
    auto rateOf = [&](const QString& code) {
        double rate = 0;
        try {
            rate = sys.DB().scalar(sql, {code, sys.programDate()}).toDouble();
        } catch (const DbError&) {
            // No usable rate: the total is shown as it is.
        }
        return rate > 0 ? rate : 1.0;
    };
    state.usdRate = rateOf(usd);
    state.euroRate = rateOf(euro);
}

} // namespace kavro
