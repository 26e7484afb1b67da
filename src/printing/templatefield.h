#pragma once

#include "printing/templateformat.h"

#include <QList>
#include <QString>

namespace kavro {

// One bracketed field of a block line, read once from the template text.
struct BlockField
{
    int start = 0; // position of "[" in the line
    int width = 0; // "[" to "]" inclusive
    QChar written; // the first character inside as written in the template

    bool multiply = false; // "*M"
    bool divide = false;   // "/M"
    bool recordNumber = false;
    bool groupKey = false;
    bool subgroupKey = false;
    bool calculated = false;
    bool difference = false;
    bool debitCredit = false; // "BA": " (B)", " (-)", " (A)"
    int left = 0;             // operand field numbers of a calculated field (1-based)
    int right = 0;
    QChar op;
    int decimals = 0;
    templateformat::Align align = templateformat::Align::Left;
    QString name;          // column name, or "." and a column number
    bool timeName = false; // "SAAT" or "TIME" in the name: shown as hour and minute

    // In the total lines: shown in grand and group totals ("$", "+", "~"),
    // in group totals only (the euro sign), and the digits a "~" asked for.
    bool summed() const { return written == u'$' || written == u'+' || written == u'~'; }
    bool groupSummed() const { return summed() || written == QChar(0x20AC); }
    int writtenDecimals = -1; // "~" and a digit

    static BlockField parse(const QString& fieldText, int start);
    // The fields of a block line from the left; "]" before "[" is text.
    static QList<BlockField> fieldsOf(const QString& line);
};

} // namespace kavro
