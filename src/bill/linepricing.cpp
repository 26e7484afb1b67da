/*
 * Works out the unit price of a new line from the product card. The card price may be changed by a
 * happy-hour rule or, when no rule changed it, replaced by a nonzero department price. The result
 * is then multiplied by the rate of the product's currency and rounded to the local decimals. The
 * two-argument price does all the work; the one-argument form only reads the card first.
 */
#include "bill/linepricing.h"

#include "bill/currencyrates.h"
#include "data/systemdatamodule.h"
#include "data/terminalstate.h"

namespace kavro {

LinePricing::LinePricing(TFSDM& sys, TerminalState& state, LineStore& store)
    : m_sys(sys)
    , m_state(state)
    , m_store(store)
    , m_happyHour(sys, state)
{
}

bool LinePricing::departmentPricesOn()
{
    return m_sys.config().ReadConfig(QStringLiteral("Fiyat"),
                                     QStringLiteral("Departmanlarda Farklı Fiyat Uygula"),
                                     QStringLiteral("0")) == QLatin1String("1");
}

Decimal LinePricing::departmentPrice(qint64 stokId)
{
    static const QString sql =
        QStringLiteral("SELECT FIYAT FROM UFIYAT WHERE DEPART=? AND STOKID=? ORDER BY UFIYATID");
    return Decimal::fromDouble(m_sys.DB().scalar(sql, {m_state.departmentCode, stokId}).toDouble());
}

LinePrice LinePricing::price(qint64 stokId)
{
    // Stock ids 0 and -1 get an empty LinePrice with found false, and the card is not read.
    if (stokId == 0 || stokId == -1)
        return {};
    return price(stokId, m_store.product(stokId));
}

LinePrice LinePricing::price(qint64 stokId, const LineStore::Product& product)
{
    LinePrice p;
    p.product = product;
    if (!product.found || stokId == 0 || stokId == -1)
        return p;
    p.found = true;
    p.workingPrice = product.cardPrice;
    if (m_happyHour.activeForDepartment()) {
        if (const auto rule = m_happyHour.lookup(stokId)) {
            p.happyHourRuleFound = true;
            m_state.happyHourLabelVisible = true;
            p.workingPrice = HappyHour::apply(*rule, p.workingPrice);
        }
    }
    // Set by comparing prices, not by a rule being found. A rule that leaves the price as it was
    // gives happyHourRuleFound true and happyHour false, and the department price may still apply
    // then.
    p.happyHour = p.workingPrice != product.cardPrice;
    const std::optional<Decimal> rate = CurrencyRates::lineRate(m_sys, product.currency);
    // Here found stays true but unitPrice is left default, so callers must look at rateMissing.
    if (!rate) {
        p.rateMissing = true;
        return p;
    }
    p.rate = *rate;

    Decimal local = p.workingPrice;
    // A happy-hour price is never replaced by the department's price; a
    // department price of 0 means there is none. Either is in the product's
    // own currency, whatever the department price row says.
    if (departmentPricesOn() && !p.happyHour) {
        const Decimal own = departmentPrice(stokId);
        if (!own.isZero())
            local = own;
    }
    // Example: a price of 2.00 at rate 32.4567 gives 64.9134, which becomes 64.91 at two local
    // decimals.
    p.unitPrice = (p.rate * local).rounded(m_sys.options().localDecimals);
    return p;
}

} // namespace kavro
