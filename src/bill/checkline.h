#pragma once

#include "data/decimal.h"

#include <QString>
#include <QVariantMap>

namespace kavro {

class SqlResult;

// One line of a check (a row of ADSSATIR) as the bill module holds it, with
// what it shows of its product.
struct CheckLine
{
    qint64 counter = 0; // row identity
    qint64 fisCounter = 0;
    qint64 stokId = 0;    // -1: a comment line that carries text only
    QString note;         // ACIKLAMA: extras, notes, "IKRAM"
    Decimal quantity;     // ADET, negative on returns
    Decimal unitPrice;    // BIRIMFIYAT, local currency
    Decimal storedAmount; // the TUTAR column, which only merging and reversals write
    bool printed = false; // YAZ
    bool sent = false;    // SIP
    QString waiterCode;
    QString barcode;
    int marker = 0;         // H
    Decimal discountRate;   // INDORAN, a fraction (0.10 = 10 %)
    QString discountIds;    // INDID
    QString revenueGroup;   // GGRUP
    bool happyHour = false; // HHOUR

    // From the product card.
    QString productName;   // STOK.ADI
    QString productGroup;  // STOK.GRUP
    QString priceCurrency; // STOK.SDOVIZ

    bool isComment() const { return stokId == -1; }
    // Neither printed nor sent: a product tap or an increase may still add to
    // it; once either is set, more of the product goes on a new line.
    bool isOpen() const { return !printed && !sent; }

    // The derived fields of the line list.
    Decimal amount() const { return quantity * unitPrice; }            // TUTAR
    Decimal discountAmount() const { return amount() * discountRate; } // INDTUTAR
    QString discountLabel() const;                                     // IORAN
    QString shortName() const { return productName.left(25); }         // URUNADI

    // The line read from a row of ADSSATIR (joined columns ADI, GRUP and
    // SDOVIZ of STOK may be present).
    static CheckLine fromRow(const SqlResult& rows, int row);
    // Every column and derived field, by its upper-case name.
    QVariantMap toMap() const;
};

} // namespace kavro
