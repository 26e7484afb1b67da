#pragma once

#include <QFlags>
#include <QString>
#include <QVariantList>

namespace kavro {

struct SqlDialect;

enum FilterOption {
    foNotUseFilter = 0x1,
    foNotUseUserFilter = 0x2,
    foNotUseSubeFilter = 0x4,
};
Q_DECLARE_FLAGS(FilterOptions, FilterOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(FilterOptions)

enum UpdateKind {
    ukModify = 0x1,
    ukInsert = 0x2,
    ukDelete = 0x4,
};
Q_DECLARE_FLAGS(UpdateKinds, UpdateKind)
Q_DECLARE_OPERATORS_FOR_FLAGS(UpdateKinds)

// The properties a dataset's SELECT is assembled from each time it opens.
// Conditions are SQL text written by code; any value from outside goes into
// the matching parameter list, bound to the condition's `?` placeholders.
struct DDSetProperties
{
    QString eTableName; // a table, or (longer than 30 characters) a table expression
    FilterOptions eFilterOptions;
    QString eFilter;     // main condition: searches and keys of the forms
    QString eFilterUser; // rows of the user
    QString eFilterSube; // rows of the user's branches
    QString eOrder;
    QString eTop; // row limit, as text
    QString eColumns;
    bool eNotClrCT = false; // keep the statement text when the dataset closes
    bool eDistinct = false;
    bool eSubeZorunlu = false;    // fill SUBEID from the connection's branch
    bool eNotSetNumFZero = false; // leave empty numbers empty when saving
    UpdateKinds eAllowedUpdateKinds = ukModify | ukInsert | ukDelete;

    QVariantList eFilterParams;
    QVariantList eFilterUserParams;
    QVariantList eFilterSubeParams;
};

struct DDSetQuery
{
    QString sql;
    QVariantList params;
};

// Builds a dataset's SELECT from its properties. Reserved table names are
// quoted the engine's way and the row limit is the engine's LIMIT clause.
class DDSetStatement
{
public:
    // Throws DbError when the table name is neither a plain name nor a table
    // expression, or the row limit is not a number.
    static DDSetQuery build(const DDSetProperties& p, const SqlDialect& dialect);
    // The first word after "FROM " of a statement, without quotes.
    static QString tableOfStatement(const QString& sql);

    // Names of up to this length are table names; longer ones are written as
    // they stand (table expressions with joins).
    static constexpr int kTableNameLimit = 30;
};

} // namespace kavro
