#pragma once

#include <QString>

namespace kavro {

class TDDSet;

// Footer totals of a dataset's rows, read without moving the current row.
class DataSetTotals
{
public:
    // Σ field − Σ minusField over all rows; a closed dataset is opened for
    // the sum and closed again.
    static double DataSetSum(TDDSet& set, const QString& field, const QString& minusField = {});
    // "Borç :<debit>  Alacak :<credit>  Bakiye :<debit − credit>".
    static QString DebitCreditText(TDDSet& set, const QString& debitField,
                                   const QString& creditField);
};

} // namespace kavro
