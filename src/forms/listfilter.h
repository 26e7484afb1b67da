#pragma once

#include "forms/formcolumn.h"
#include "forms/sqlcondition.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>

namespace kavro {

struct SqlDialect;

// A comparison the grid's filter (column drop-downs, filter box) can ask for.
enum class FilterOperator {
    Equal, // on a text column: starts with, whatever the letter case
    NotEqual,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    Like, // the person's own pattern, % standing for any text
    NotLike,
    Between,
    NotBetween,
    InList,
    NotInList,
    Blank,
    NotBlank,
};

struct GridFilterCondition
{
    QString column;
    FilterOperator op = FilterOperator::Equal;
    QVariantList values; // one, or two for a range, or the list
};

// The grid's filter: conditions and nested groups joined by AND or OR,
// optionally negated as a whole.
struct GridFilterGroup
{
    enum class Join { And, Or };
    Join join = Join::And;
    bool negated = false;
    QList<GridFilterCondition> conditions;
    QList<GridFilterGroup> groups;
};

// Turns what a person sets in a list (the filter row under the columns, the
// grid's filter, the date bar, a tab) into SQL conditions. Column names come
// only from the list's own columns and lookups from the form's code; every
// typed value is bound, after it has been checked against the column's kind.
class ListFilter
{
public:
    struct Outcome
    {
        SqlCondition condition;
        QString refusal; // why the entry cannot be used (Turkish, untranslated)
        bool ok() const { return refusal.isEmpty(); }
    };

    ListFilter(const FormColumns& columns, const SqlDialect& dialect);

    // The filter row: one entry per column, in column order. An entry may
    // begin with ">=", "<=", "<>", "<", "=" or ">"; without one a text
    // column matches the rows that begin with the entry, any other column
    // the equal ones. The first entry that does not fit its column refuses
    // the whole row.
    Outcome filterRow(const QList<QPair<QString, QString>>& entries) const;
    Outcome grid(const GridFilterGroup& group) const;
    // The rows of the days from `from` to `to`, the times of those days included.
    Outcome dateRange(const QString& column, const QDate& from, const QDate& to) const;
    // The condition of a tab: "&2 IZMIR" gives column = 'IZMIR', a caption
    // with "::" ("&3 12:: Merkez") the value before it as a number, the
    // "&0 HEPSI" / "ALL" tab nothing.
    Outcome tab(const QString& column, const QString& caption) const;

    // ">=5" gives (">=", "5"); "abc" gives ("", "abc").
    static QPair<QString, QString> splitOperator(const QString& entry);
    // A LIKE pattern (ESCAPE '\') for UPPER() of a column: ASCII letters
    // upper case, the letters the engines fold differently (Turkish ones
    // and the four forms of I) standing for one character, the person's %
    // kept as the wildcard when `keepPercent`, a final % added.
    static QString likePattern(const QString& text, bool keepPercent);

private:
    Outcome entry(const FormColumn& column, const QString& text) const;
    Outcome compare(const FormColumn& column, FilterOperator op, const QVariantList& values,
                    bool exactText = false) const;
    Outcome compareOn(const QString& columnSql, const QString& label, FieldKind kind, bool hasTime,
                      FilterOperator op, const QVariantList& values, bool exactText) const;
    Outcome condition(const GridFilterCondition& c) const;
    Outcome group(const GridFilterGroup& g) const;
    QString columnSql(const QString& name) const;

    const FormColumns& m_columns;
    const SqlDialect& m_dialect;
};

} // namespace kavro
