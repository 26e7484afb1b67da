#pragma once

#include "bill/happyhour.h"
#include "bill/linestore.h"
#include "data/decimal.h"

namespace kavro {

class TFSDM;
struct TerminalState;

// What a product costs on a new line: the card price, replaced by a
// happy-hour price or by the department's own price, converted into local
// currency with the day's rate and rounded to the local decimals.
struct LinePrice
{
    bool found = false;
    LineStore::Product product;
    Decimal workingPrice;            // after happy hour, before the rate
    Decimal rate;                    // local currency per unit of the product's currency
    Decimal unitPrice;               // BIRIMFIYAT of the line
    bool happyHour = false;          // HHOUR: a happy-hour rule changed the price
    bool happyHourRuleFound = false; // a rule holds (the label shows even when it changes nothing)
    // The product's currency has no rate: the line cannot be priced.
    bool rateMissing = false;
};

class LinePricing
{
public:
    LinePricing(TFSDM& sys, TerminalState& state, LineStore& store);

    // Reads the product card (one statement) and, where switched on, the
    // happy-hour rules, the rate and the department price. Shows the
    // happy-hour label when a rule holds. Database errors are thrown.
    LinePrice price(qint64 stokId);
    // The same for a product already read.
    LinePrice price(qint64 stokId, const LineStore::Product& product);

    HappyHour& happyHour() { return m_happyHour; }

private:
    bool departmentPricesOn();
    Decimal departmentPrice(qint64 stokId);

    TFSDM& m_sys;
    TerminalState& m_state;
    LineStore& m_store;
    HappyHour m_happyHour;
};

} // namespace kavro
