/*
 * Turns the bracketed fields of a block line into BlockField records. fieldsOf scans the line from
 * the left, pairs each "[" with the first "]" after it, and passes each bracketed span and its
 * start column to parse. parse reads its markers in a fixed order. The "*M" and "/M" flags are
 * blanked first and the text is padded. Then come group keys, calculated operands and the "~" and
 * "|" decimal markers, which are rewritten as "+" and ">" so the alignment step treats them as
 * right-aligned. Money and centring markers follow, and whatever remains, without blanks, becomes
 * the column name.
 */
#include "printing/templatefield.h"

namespace kavro {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A two-digit field number; 0 when the two characters are not one.
int operand(const QString& inner, int at)
{
    // mid stops at the end of the text, so fewer than two characters, or any non-digit, gives 0.
    // For example, "01" gives 1 and "0x" gives 0.
    const QString digits = inner.mid(at, 2);
    if (digits.size() != 2 || !isAsciiDigit(digits.at(0)) || !isAsciiDigit(digits.at(1)))
        return 0;
    return digits.toInt();
}

} // namespace

BlockField BlockField::parse(const QString& fieldText, int start)
{
    BlockField f;
    f.start = start;
    // The width counts both brackets, so a filled value replaces exactly the span the template
    // wrote.
    f.width = int(fieldText.size());
    QString inner = fieldText.mid(1, fieldText.size() - 2);
    // Taken before any marker is blanked or rewritten, because summed() and groupSummed() test the
    // marker as written. An empty "[]" counts as a blank.
    f.written = inner.isEmpty() ? QChar(u' ') : inner.at(0);
    // Sought in the whole field text, brackets included, and before the "*M" and "/M" markers are
    // blanked.
    f.debitCredit = fieldText.contains(QLatin1String("BA"));
    f.multiply = inner.contains(QLatin1String("*M"));
    f.divide = inner.contains(QLatin1String("/M"));
    // Each two-character marker becomes two blanks, so every later position stays where the
    // template put it.
    inner.replace(QLatin1String("*M"), QLatin1String("  "));
    inner.replace(QLatin1String("/M"), QLatin1String("  "));
    // Two characters at least, so the positions below are always there.
    while (inner.size() < 9)
        inner += QLatin1Char(' ');

    // Read before the first character is blanked, so "#" must be the second character, whatever
    // the first is.
    f.recordNumber = inner.at(1) == u'#';
    if (inner.at(0) == u'^') {
        f.groupKey = true;
        inner[0] = QLatin1Char(' ');
    } else if (inner.at(0) == u'_') {
        f.subgroupKey = true;
        inner[0] = QLatin1Char(' ');
    }
    // Example: "[ &01+02]" gives the inner text " &01+02", padded to " &01+02  ". That yields left
    // 1, op "+" and right 2. A second "&" shifts the operands one place right and marks a
    // difference.
    if (inner.at(1) == u'&') {
        f.calculated = true;
        if (inner.at(2) == u'&') {
            f.difference = true;
            f.left = operand(inner, 3);
            f.op = inner.at(5);
            f.right = operand(inner, 6);
        } else {
            f.left = operand(inner, 2);
            f.op = inner.at(4);
            f.right = operand(inner, 5);
        }
    }

    // Without a digit after "~" the decimals are 0 and writtenDecimals stays -1. The "+" put in
    // its place makes the field right-aligned and keeps it summed through written.
    if (inner.at(0) == u'~') {
        f.decimals = 0;
        if (isAsciiDigit(inner.at(1))) {
            f.decimals = inner.at(1).digitValue();
            f.writtenDecimals = f.decimals;
            inner[1] = QLatin1Char(' ');
        }
        inner[0] = QLatin1Char('+');
    }
    // Overrides a "~" digit. A "|" or money marker read after this still sets the decimals again.
    if (f.calculated)
        f.decimals = 2;
    if (inner.at(0) == u'|') {
        f.decimals = 0;
        if (isAsciiDigit(inner.at(1))) {
            f.decimals = inner.at(1).digitValue();
            inner[1] = QLatin1Char(' ');
        }
        inner[0] = QLatin1Char('>');
    }
    // Read after the rewrites, so a "~" arrives here as "+" and a "|" as ">".
    const QChar marker = inner.at(0);
    if (marker == u'$' || marker == QChar(0x20AC))
        f.decimals = 2;
    if (marker == u'$' || marker == u'+' || marker == u'>' || marker == QChar(0x20AC)) {
        f.align = templateformat::Align::Right;
        inner[0] = QLatin1Char(' ');
    } else if (marker == u':') {
        f.align = templateformat::Align::Centre;
        inner[0] = QLatin1Char(' ');
    }

    // After blanks are removed, the first colon and the character after it are dropped. For
    // example, "FIYAT:2" becomes the name "FIYAT".
    QString name = inner;
    name.remove(QLatin1Char(' '));
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        name.remove(colon, 2);
    f.name = name;
    const QString upper = name.toUpper();
    // Matched in any case and anywhere in the name.
    f.timeName = upper.contains(QLatin1String("SAAT")) || upper.contains(QLatin1String("TIME"));
    return f;
}

QList<BlockField> BlockField::fieldsOf(const QString& line)
{
    QList<BlockField> fields;
    qsizetype from = 0;
    for (;;) {
        // The search starts at each "[", so a "]" standing before it is left as text. A "[" with
        // no "]" after it ends the scan.
        const qsizetype open = line.indexOf(QLatin1Char('['), from);
        if (open < 0)
            break;
        const qsizetype close = line.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0)
            break;
        fields << parse(line.mid(open, close - open + 1), int(open));
        // The next search starts after the closing bracket, so fields never overlap. A "[" inside
        // a field belongs to it; for example, "[A[B]" is one field.
        from = close + 1;
    }
    return fields;
}

} // namespace kavro
