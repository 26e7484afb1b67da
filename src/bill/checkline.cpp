/*
 * Converts between a row of ADSSATIR (with optional joined STOK columns) and CheckLine, and
 * flattens a line into the upper-case map the line list reads. fromRow tolerates absent optional
 * columns, and toMap adds the derived amount, discount and short name.
 */
#include "bill/checkline.h"

#include "data/sqlresult.h"

namespace kavro {

namespace {

// An absent column (negative index) reads as Decimal(); present values pass through double on the
// way in.
Decimal number(const SqlResult& rows, int row, int column)
{
    return column < 0 ? Decimal() : Decimal::fromDouble(rows.value(row, column).toDouble());
}

QString text(const SqlResult& rows, int row, int column)
{
    return column < 0 ? QString() : rows.value(row, column).toString();
}

bool flag(const SqlResult& rows, int row, int column)
{
    // True only for a present column whose value is numerically non-zero, so an empty value or "0"
    // reads as false.
    return column >= 0 && rows.value(row, column).toDouble() != 0.0;
}

} // namespace

QString CheckLine::discountLabel() const
{
    // The fraction times 100 after "% ": a rate of 0.10 becomes 10.
    return QStringLiteral("% ") + (discountRate * Decimal::fromInt(100)).toShortString();
}

CheckLine CheckLine::fromRow(const SqlResult& rows, int row)
{
    // text, number and flag accept an absent column, while COUNTER, FISCOUNTER, STOKID and H are
    // read straight from the index.
    auto col = [&rows](const char* name) { return rows.columnIndex(QString::fromLatin1(name)); };
    CheckLine l;
    l.counter = rows.value(row, col("COUNTER")).toLongLong();
    l.fisCounter = rows.value(row, col("FISCOUNTER")).toLongLong();
    l.stokId = rows.value(row, col("STOKID")).toLongLong();
    l.note = text(rows, row, col("ACIKLAMA"));
    l.quantity = number(rows, row, col("ADET"));
    l.unitPrice = number(rows, row, col("BIRIMFIYAT"));
    l.storedAmount = number(rows, row, col("TUTAR"));
    l.printed = flag(rows, row, col("YAZ"));
    l.sent = flag(rows, row, col("SIP"));
    l.waiterCode = text(rows, row, col("GARSONKODU"));
    l.barcode = text(rows, row, col("BARKOD"));
    l.marker = rows.value(row, col("H")).toInt();
    l.discountRate = number(rows, row, col("INDORAN"));
    l.discountIds = text(rows, row, col("INDID"));
    l.revenueGroup = text(rows, row, col("GGRUP"));
    l.happyHour = flag(rows, row, col("HHOUR"));
    // The full product name arrives under the alias URUNADI_TAM; the map later carries only its
    // first 25 characters.
    l.productName = text(rows, row, col("URUNADI_TAM"));
    l.productGroup = text(rows, row, col("GRUBU"));
    l.priceCurrency = text(rows, row, col("DKOD"));
    return l;
}

QVariantMap CheckLine::toMap() const
{
    QVariantMap m;
    m.insert(QStringLiteral("COUNTER"), counter);
    m.insert(QStringLiteral("FISCOUNTER"), fisCounter);
    m.insert(QStringLiteral("STOKID"), stokId);
    m.insert(QStringLiteral("ACIKLAMA"), note);
    m.insert(QStringLiteral("ADET"), quantity.toDouble());
    m.insert(QStringLiteral("BIRIMFIYAT"), unitPrice.toDouble());
    // The line list shows the amount under the column's name.
    m.insert(QStringLiteral("TUTAR"), amount().toDouble());
    m.insert(QStringLiteral("YAZ"), printed ? 1 : 0);
    m.insert(QStringLiteral("SIP"), sent ? 1 : 0);
    m.insert(QStringLiteral("GARSONKODU"), waiterCode);
    m.insert(QStringLiteral("BARKOD"), barcode);
    m.insert(QStringLiteral("H"), marker);
    m.insert(QStringLiteral("INDORAN"), discountRate.toDouble());
    m.insert(QStringLiteral("INDID"), discountIds);
    m.insert(QStringLiteral("GGRUP"), revenueGroup);
    m.insert(QStringLiteral("HHOUR"), happyHour ? 1 : 0);
    // INDTUTAR is amount × rate: ADET 2 at 10.00 with INDORAN 0.10 gives 2.00.
    m.insert(QStringLiteral("INDTUTAR"), discountAmount().toDouble());
    m.insert(QStringLiteral("IORAN"), discountLabel());
    const QString name = shortName();
    m.insert(QStringLiteral("URUNADI"), name);
    // The shortened name is repeated under ADI2 to ADI5, so each of those keys holds the same text
    // as URUNADI.
    for (const char* alias : {"ADI2", "ADI3", "ADI4", "ADI5"})
        m.insert(QString::fromLatin1(alias), name);
    m.insert(QStringLiteral("GRUBU"), productGroup);
    m.insert(QStringLiteral("DKOD"), priceCurrency);
    return m;
}

} // namespace kavro
