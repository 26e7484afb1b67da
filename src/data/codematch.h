#pragma once

#include <QString>
#include <QVariantList>

namespace kavro {

// User, group and form codes are compared without regard to case, as the
// shared database's collation compared them. The engines' own UPPER() does
// not fold Turkish letters everywhere (SQLite folds ASCII only), so a
// statement selects candidate rows and `same` confirms them.
class CodeMatch
{
public:
    struct Condition
    {
        QString sql; // a condition on the column, with `?` placeholders
        QVariantList params;
    };

    // The candidate rows for `value` in `column` (a name from code).
    static Condition candidates(const QString& column, const QString& value);
    static bool same(const QString& a, const QString& b);
    static QString fold(const QString& code) { return code.toUpper(); }

    // Names and numbers typed to find rows by their start, whatever the
    // letter case, Turkish letters included (I, İ, ı and i are one letter).
    // `prefixPattern` is a LIKE pattern (ESCAPE '\\' in SQL text) for UPPER()
    // of the column that finds at least every row starting with `text`;
    // `startsWith` on the folded texts keeps the rows that really do.
    static QString prefixPattern(const QString& text);
    static QString foldLetters(const QString& text);
    static bool startsWith(const QString& value, const QString& text)
    {
        return foldLetters(value).startsWith(foldLetters(text));
    }
};

} // namespace kavro
