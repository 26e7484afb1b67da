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
};

} // namespace kavro
