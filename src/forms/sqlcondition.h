#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

namespace kavro {

// A piece of a WHERE clause: SQL text written by code, with a `?` for every
// value, and the values in the order of their placeholders.
struct SqlCondition
{
    QString sql;
    QVariantList params;

    bool isEmpty() const { return sql.trimmed().isEmpty(); }
    bool operator==(const SqlCondition& other) const
    {
        return sql == other.sql && params == other.params;
    }
    bool operator!=(const SqlCondition& other) const { return !(*this == other); }

    // The non-empty parts, each in brackets, so that an OR inside one part
    // never reaches another; empty when every part is.
    static SqlCondition allOf(const QList<SqlCondition>& parts);
    static SqlCondition anyOf(const QList<SqlCondition>& parts);
    // "NOT (…)"; empty stays empty.
    SqlCondition negated() const;
    // The condition in brackets (when not empty).
    SqlCondition bracketed() const;
};

} // namespace kavro
