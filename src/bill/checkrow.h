#pragma once

#include "data/decimal.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace kavro {

class SqlResult;

// The row of a check (ADISYON) as the bill module holds it: every column of
// the table in the engine-independent types of RowShape, and the looked-up
// names DEPADI, GADI, KASADI and INDTANIM that the check page shows.
class CheckRow
{
public:
    CheckRow() = default;
    static CheckRow fromResult(const SqlResult& rows, int row);

    bool isValid() const { return !m_columns.isEmpty(); }
    const QStringList& columns() const { return m_columns; }
    QVariant value(const QString& column) const;
    QString text(const QString& column) const { return value(column).toString(); }
    Decimal amount(const QString& column) const;
    void set(const QString& column, const QVariant& value);

    qint64 fisCounter() const { return value(QStringLiteral("FISCOUNTER")).toLongLong(); }
    QString tableNo() const { return text(QStringLiteral("MASANO")); }
    QString departmentCode() const { return text(QStringLiteral("DEPKODU")); }
    // A closed check's table number carries the prefix "Z".
    bool isClosed() const { return tableNo().startsWith(QLatin1Char('Z')); }

    // ALTINDIRIM: the check discount in money, from the stored parts.
    Decimal checkDiscount(int decimals) const;
    // TOPLAM in a display currency; a rate that is not positive counts as 1.
    Decimal totalIn(double rate, int decimals) const;

    // Every column and derived field by its upper-case name; dates as
    // "yyyy-MM-dd", date-times as "yyyy-MM-dd HH:mm:ss".
    QVariantMap toMap(double usdRate, double euroRate, int decimals) const;

    // The SQL test for "this check is open", on a table alias or "".
    // Why a table number cannot be used for a check: too long to take the
    // "Z" of a closed check, or beginning with that mark itself (the check
    // would look closed from the start). Nothing when it can.
    static std::optional<QString> tableNoRefusal(const QString& tableNo, int longest);
    static QString openCondition(const QString& alias = QString());

private:
    QStringList m_columns;
    QVariantList m_values;
};

} // namespace kavro
