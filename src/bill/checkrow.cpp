/*
 * Holds a check row as two parallel lists: upper-case column names and values. Every value goes
 * through RowShape::checks() both when read from a result and when set, so lookups ignore case and
 * each column keeps one value type. The check discount and the totals in other currencies are
 * worked out from the stored amounts when asked for, and toMap adds them to the columns. Static
 * helpers check table numbers and build the SQL test for an open check.
 */
#include "bill/checkrow.h"

#include "bill/checktotals.h"
#include "bill/rowshape.h"
#include "data/schema/schematables.h"
#include "data/sqlresult.h"

#include <QDate>
#include <QDateTime>

namespace kavro {

// Columns are kept in result order; value() later finds them by a linear indexOf.
CheckRow CheckRow::fromResult(const SqlResult& rows, int row)
{
    CheckRow r;
    const RowShape& shape = RowShape::checks();
    for (int i = 0; i < rows.columns().size(); ++i) {
        const QString name = rows.columns()[i].toUpper();
        r.m_columns << name;
        r.m_values << shape.normalised(name, rows.value(row, i));
    }
    return r;
}

QVariant CheckRow::value(const QString& column) const
{
    // An unknown column gives an invalid QVariant, so amount() returns zero for it.
    const int i = int(m_columns.indexOf(column.toUpper()));
    return i < 0 ? QVariant() : m_values[i];
}

Decimal CheckRow::amount(const QString& column) const
{
    return Decimal::fromDouble(value(column).toDouble());
}

// An unknown column is appended, so a row can gain columns its query did not select.
void CheckRow::set(const QString& column, const QVariant& v)
{
    const QString name = column.toUpper();
    const int i = int(m_columns.indexOf(name));
    const QVariant normal = RowShape::checks().normalised(name, v);
    if (i < 0) {
        m_columns << name;
        m_values << normal;
    } else {
        m_values[i] = normal;
    }
}

Decimal CheckRow::checkDiscount(int decimals) const
{
    return CheckTotals::checkDiscountOf(amount(QStringLiteral("STOPLAM")),
                                        amount(QStringLiteral("INDTOPLAM")),
                                        amount(QStringLiteral("INDORAN")), decimals);
}

Decimal CheckRow::totalIn(double rate, int decimals) const
{
    const Decimal r = Decimal::fromDouble(rate);
    // A rate that is zero or negative divides by 1. Example: TOPLAM 300 at rate 30 gives 10.00; at
    // rate 0 it gives 300.
    const Decimal divisor = r.units() > 0 ? r : Decimal::fromInt(1);
    return (amount(QStringLiteral("TOPLAM")) / divisor).rounded(decimals);
}

QVariantMap CheckRow::toMap(double usdRate, double euroRate, int decimals) const
{
    QVariantMap m;
    for (int i = 0; i < m_columns.size(); ++i) {
        const QVariant& v = m_values[i];
        // Only dates and date-times are turned into text; every other type passes through
        // unchanged.
        switch (v.metaType().id()) {
        case QMetaType::QDate:
            m.insert(m_columns[i], v.toDate().toString(QStringLiteral("yyyy-MM-dd")));
            break;
        case QMetaType::QDateTime:
            m.insert(m_columns[i], v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            break;
        default:
            m.insert(m_columns[i], v);
        }
    }
    // The derived fields are inserted after the columns, so they replace any column of the same
    // name.
    m.insert(QStringLiteral("ALTINDIRIM"), checkDiscount(decimals).toDouble());
    m.insert(QStringLiteral("USDTOPLAM"), totalIn(usdRate, decimals).toDouble());
    m.insert(QStringLiteral("EUROTOPLAM"), totalIn(euroRate, decimals).toDouble());
    return m;
}

std::optional<QString> CheckRow::tableNoRefusal(const QString& tableNo, int longest)
{
    // Length is checked before the prefix. With longest 5, "123456" is refused for length and
    // "Z12" for its first letter. A lower-case "z" is refused too.
    if (tableNo.size() > longest)
        return QStringLiteral("Masa No En Fazla %1 Karakter Olabilir.").arg(longest);
    if (tableNo.startsWith(u'Z') || tableNo.startsWith(u'z'))
        return QStringLiteral("Masa No Z Harfi ile Başlayamaz.");
    return std::nullopt;
}

// An empty alias tests the bare MASANO column; alias "A" tests "A.MASANO".
QString CheckRow::openCondition(const QString& alias)
{
    // The open-check index serves only statements that repeat its condition.
    return schema::openCheckCondition(alias.isEmpty() ? QStringLiteral("MASANO")
                                                      : alias + QStringLiteral(".MASANO"));
}

} // namespace kavro
