/*
 * Supplies a fixed list of inputs that tests feed through table numbers, product codes and notes.
 * It holds lone and doubled quotes, SQL fragments with comments and statement breaks, LIKE
 * wildcards, a backslash and a double quote, and Turkish letters. It also holds placeholder-like
 * tokens, a 400-character run of nines, an empty string and a single space.
 */
#pragma once
// Strings that have broken point-of-sale systems before: SQL put together
// from input, LIKE patterns, widths, encodings.

#include <QString>
#include <QStringList>

namespace kavro::test {

inline QStringList oddStrings()
{
    return {QStringLiteral("'"),
            QStringLiteral("''"),
            QStringLiteral("' OR '1'='1"),
            QStringLiteral("1' OR 1=1 --"),
            QStringLiteral("1; DROP TABLE ADISYON; --"),
            QStringLiteral("x'); DELETE FROM STOK; --"),
            QStringLiteral("%"),
            QStringLiteral("_"),
            QStringLiteral("1%"),
            QStringLiteral("a_b"),
            QStringLiteral("\""),
            QStringLiteral("\\"),
            QStringLiteral("\\'"),
            QStringLiteral("ĞÜŞİÖÇğüşıöç"),
            QStringLiteral("?"),
            QStringLiteral("$1"),
            QStringLiteral(":FISCOUNTER"),
            QString(400, QLatin1Char('9')),
            QString(),
            QStringLiteral(" ")};
}

} // namespace kavro::test
