/*
 * Sums numeric columns over every row of a TDDSet for footer totals, opening a closed dataset only
 * for the reading and closing it again afterwards. Values are read row by row through rowValue, so
 * a row being edited counts with its edited values.
 */
#include "data/datasettotals.h"

#include "data/ddset.h"

#include <QLocale>

namespace kavro {

namespace {

double columnSum(const TDDSet& set, const QString& field)
{
    // An empty or unknown field name adds nothing, which is how DataSetSum's default minusField
    // subtracts 0.
    const int column = field.isEmpty() ? -1 : set.fieldIndex(field);
    if (column < 0)
        return 0.0;
    double sum = 0.0;
    for (int row = 0; row < set.RecordCount(); ++row)
        sum += set.rowValue(row, column).toDouble();
    return sum;
}

QString money(double value)
{
    // Uses Turkish grouping with two decimals, so 1234.5 becomes "1.234,50".
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(value, 'f', 2);
}

} // namespace

double DataSetTotals::DataSetSum(TDDSet& set, const QString& field, const QString& minusField)
{
    const bool wasClosed = !set.Active();
    if (wasClosed)
        set.Open();
    const double total = columnSum(set, field) - columnSum(set, minusField);
    if (wasClosed)
        set.Close();
    return total;
}

QString DataSetTotals::DebitCreditText(TDDSet& set, const QString& debitField,
                                       const QString& creditField)
{
    const bool wasClosed = !set.Active();
    if (wasClosed)
        set.Open();
    const double debit = columnSum(set, debitField);
    const double credit = columnSum(set, creditField);
    if (wasClosed)
        set.Close();
    return QStringLiteral("Borç :") + money(debit) + QStringLiteral("  Alacak :") + money(credit) +
           QStringLiteral("  Bakiye :") + money(debit - credit);
}

} // namespace kavro
