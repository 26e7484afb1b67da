#include "bill/currencyrates.h"

#include "data/dberror.h"
#include "data/systemdatamodule.h"
#include "data/terminalstate.h"

namespace kavro {

std::optional<double> CurrencyRates::latestRate(TNorvaneDB& db, const QString& column,
                                                const QString& currency, const QDate& date)
{
    // UPPER(KODU) is served by an index of the same expression, so the lookup
    // costs the same on a table of many years of rates.
    const QString sql = QStringLiteral("SELECT %1 FROM DOVIZISL WHERE UPPER(KODU)=? AND TARIH<=? "
                                       "AND %1>0 ORDER BY TARIH DESC %2")
                            .arg(column, db.dialect().limit(1));
    const QVariant rate = db.scalar(sql, {currency.trimmed().toUpper(), date});
    if (!rate.isValid() || rate.isNull() || rate.toDouble() <= 0)
        return std::nullopt;
    return rate.toDouble();
}

std::optional<Decimal> CurrencyRates::lineRate(TFSDM& sys, const QString& currency)
{
    const QString code = currency.trimmed();
    if (code.isEmpty() ||
        code.compare(sys.session().localCurrency.trimmed(), Qt::CaseInsensitive) == 0)
        return Decimal::fromInt(1);
    const std::optional<double> rate =
        latestRate(sys.DB(), QStringLiteral("KUR4"), code, sys.programDate());
    if (!rate)
        return std::nullopt;
    const Decimal exact = Decimal::fromDouble(*rate);
    // A rate smaller than a millionth rounds to nothing; it is no rate.
    if (exact.units() <= 0)
        return std::nullopt;
    return exact;
}

QString CurrencyRates::missingRateText(const QString& currency)
{
    return QStringLiteral("%1 Döviz Kuru Tanımlı Değil. Ürün Satılamaz.")
        .arg(currency.trimmed().toUpper());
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
    auto rateOf = [&](const QString& code) {
        try {
            return latestRate(sys.DB(), column, code, sys.programDate()).value_or(1.0);
        } catch (const DbError&) {
            // No usable rate: the total is shown as it is.
            return 1.0;
        }
    };
    state.usdRate = rateOf(usd);
    state.euroRate = rateOf(euro);
}

} // namespace kavro
