#pragma once

#include "data/decimal.h"

#include <QString>

namespace kavro {

// The sums the bills of the report add up to.
struct XReportFigures
{
    Decimal cash, card, ticket, ticket3, ticket4, openAccount;
    Decimal collected; // everything above
    Decimal salesTotal, discount, service;
    int checks = 0; // sales bills
    Decimal persons;
    QString lastTable;
    // Every bill adds its total to its kind; "SOLD" counts as a sale and both
    // spellings of wastage are one kind.
    Decimal sale, staff, nonPaying, complimentary, wastage;
    Decimal allKinds() const { return sale + staff + nonPaying + complimentary + wastage; }
    Decimal accountCash;    // cash paid into current accounts today
    Decimal staffListTotal; // bills of every kind but sales, by customer
};

} // namespace kavro
