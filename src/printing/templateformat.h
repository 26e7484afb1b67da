#pragma once

#include <QString>
#include <QVariant>

namespace kavro {

// The small text rules of template filling: numbers in the Turkish format,
// alignment into a field's width, dates and times as a Turkish desk shows them.
namespace templateformat {

enum class Align { Left, Right, Centre };

// "1.234,50": thousands with ".", decimals with ",", rounded half away from
// zero to `decimals` (0 to 9).
QString number(double value, int decimals);
// The shortest text that reads back as the value, with a point ("2.5", "-3").
QString shortest(double value);
// Reads a number written with a point or a comma; nothing for other text.
bool readNumber(const QString& text, double* value);

// Control characters and printer-code markers of a value become blanks: only
// the template itself sends codes to the printer, never a product name.
QString printable(QString value);
// Cut to `width` characters, then padded: a field never changes the length
// of its line. Brackets in the value become blanks, so a filled value is
// never taken for a field.
QString aligned(const QString& value, int width, Align align);

// A date "dd.MM.yyyy", a time "HH:mm:ss", a date and time both.
QString shortDate(const QDate& date);
QString longTime(const QTime& time);
// The value as text: dates and times in the formats above (also when an
// engine hands them over as ISO text), numbers in their shortest form.
QString valueText(const QVariant& value);
// "HH:MM" of a date-time value or text; empty when it has no time.
QString hourMinute(const QVariant& value);

} // namespace templateformat
} // namespace kavro
