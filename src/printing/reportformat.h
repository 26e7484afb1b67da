#pragma once

#include "data/decimal.h"

#include <QString>

namespace kavro {

// The printf-like column formats of the text reports ("%13.2N", "%-15S",
// "%5.0F%%"): width, then precision after the point; N a number with the
// thousands grouped, F a fixed-point number, G the shortest number, S a text
// cut to the precision; "-" aligns left and "%%" is a percent sign. Numbers
// are written the Turkish way ("1.234,50"). A value wider than its column is
// never cut (only S cuts, and only to its precision).
class ReportFormat
{
public:
    static QString number(const QString& pattern, Decimal value);
    static QString text(const QString& pattern, const QString& value);
};

} // namespace kavro
