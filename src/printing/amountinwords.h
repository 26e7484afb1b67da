#pragma once

#include <QString>

namespace kavro {

// Amounts in Turkish words, as invoices and checks print them ("Yalnız
// YüzYirmiBeşTL-ElliKR"): words joined without blanks.
QString NumberInWords(qint64 number);
QString AmountInWords(double amount);

} // namespace kavro
