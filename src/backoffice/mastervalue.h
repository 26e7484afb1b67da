#pragma once

#include "data/decimal.h"
#include "data/tabledef.h"

#include <QString>
#include <QVariant>

namespace kavro {

// A cell of a master-data file and the column value it stands for. Numbers
// come in the Turkish form ("1.500,50") or the plain one ("1500.50"); the
// forms that mean two different numbers in the two ("1.500": one and a half
// or fifteen hundred; "1,500") are refused rather than guessed, unless the
// column holds whole numbers and only one reading is whole. A file
// written here uses the plain form and never one of those.
class MasterValue
{
public:
    struct Reading
    {
        QVariant value;  // null for an empty cell of a non-text column
        QString refusal; // why the cell cannot be taken, empty when it can
        bool ok() const { return refusal.isEmpty(); }
    };

    static Reading read(const QString& cell, const ColumnDef& column, bool timeOfDay);
    // The cell text of a stored value.
    static QString write(const QVariant& value, const ColumnDef& column, bool timeOfDay);

    struct Number
    {
        bool ok = false;
        bool ambiguous = false;
        Decimal value;
    };
    static Number readNumber(const QString& text);
    static QString writeNumber(Decimal value);
};

} // namespace kavro
