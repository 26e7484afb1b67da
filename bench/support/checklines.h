#pragma once
// The check the product-tap benchmarks work on, and the bare statements that
// write the same rows as a product tap.

#include "data/norvanedb.h"
#include "data/sqlresult.h"

namespace kavro::bench {

constexpr int kCheckLines = 200;
constexpr int kProducts = 50;

// Printed and sent lines, so that a tap always adds a new line.
inline void addPrintedLines(TNorvaneDB& db, qint64 fis)
{
    for (int i = 0; i < kCheckLines; ++i)
        db.execute(
            QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,TUTAR,YAZ,"
                           "SIP,GARSONKODU,H,INDORAN,GGRUP,HHOUR) "
                           "VALUES (?,?,1,?,0,1,1,'01',0,0,'YI',0)"),
            {fis, i % kProducts + 1, 10.0 + i % 7});
}

// The product card, the new line and the totals, written directly. Returns
// the new line's COUNTER.
inline qint64 bareProductTap(TNorvaneDB& db, qint64 fis, qint64 stokId)
{
    const SqlResult product = db.query(
        QStringLiteral("SELECT ADI,GRUP,SDOVIZ,GGRUP,SFIYAT1 FROM STOK WHERE STOKID=?"), {stokId});
    const qint64 counter =
        db.query(QStringLiteral("INSERT INTO ADSSATIR (FISCOUNTER,STOKID,ADET,BIRIMFIYAT,TUTAR,"
                                "YAZ,SIP,GARSONKODU,H,INDORAN,GGRUP,HHOUR) "
                                "VALUES (?,?,1,?,0,0,0,'01',0,0,?,0) RETURNING COUNTER"),
                 {fis, stokId, product.value(0, 4), product.value(0, 3)})
            .scalar()
            .toLongLong();
    const SqlResult sums = db.query(
        QStringLiteral("SELECT SUM(ADET*BIRIMFIYAT),SUM(ADET*BIRIMFIYAT*INDORAN) FROM ADSSATIR "
                       "WHERE FISCOUNTER=?"),
        {fis});
    const double gross = sums.value(0, 0).toDouble();
    const double discounts = sums.value(0, 1).toDouble();
    db.execute(QStringLiteral("UPDATE ADISYON SET STOPLAM=?,INDTOPLAM=?,SERVISTUTAR=?,TOPLAM=? "
                              "WHERE FISCOUNTER=?"),
               {gross, discounts, 0.0, gross - discounts, fis});
    return counter;
}

} // namespace kavro::bench
