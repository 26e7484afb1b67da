/*
 * Builds the list's SQL settings from condition slots and sort keys, and opens the dataset only
 * when the built statement differs from the last one opened. applyTo copies the base, user and
 * branch conditions, the order and the row limit into dataset properties. statement and
 * countStatement apply these to a copy and build it through DDSetStatement. refresh writes them
 * into the live dataset and compares the result with m_opened.
 */
#include "forms/listquery.h"

#include "data/ddset.h"
#include "data/ddsetfield.h"
#include "data/norvanedb.h"
#include "data/sqldialect.h"

namespace kavro {

ListQuery::ListQuery(FormColumns columns)
    : m_columns(std::move(columns))
{
}

void ListQuery::clearUserConditions()
{
    m_filterRow = {};
    m_grid = {};
    m_date = {};
    m_tab = {};
}

SqlCondition ListQuery::userCondition() const
{
    return SqlCondition::allOf({m_filterRow, m_grid, m_date, m_tab});
}

void ListQuery::setSort(const QList<SortKey>& keys)
{
    QList<SortKey> kept;
    for (const SortKey& k : keys) {
        const FormColumn* c = m_columns.find(k.column);
        // Only the table's own columns can order the statement; a person
        // never sorts by a column that is not shown.
        if (c && c->isData() && !c->hidden() && isPlainIdentifier(c->name))
            kept << SortKey{c->name, k.descending};
    }
    // Keys that fail the check are dropped without notice; if all are dropped, m_sort is empty and
    // orderText falls back to the default order.
    m_sort = kept;
}

QString ListQuery::orderText(const SqlDialect& dialect) const
{
    if (m_sort.isEmpty())
        return m_defaultOrder;
    QStringList parts;
    for (const SortKey& k : m_sort)
        parts << dialect.id(k.column) + (k.descending ? QStringLiteral(" DESC") : QString());
    return parts.join(QLatin1Char(','));
}

void ListQuery::applyTo(DDSetProperties& p, const SqlDialect& dialect) const
{
    p.eFilter = m_base.sql;
    p.eFilterParams = m_base.params;
    const SqlCondition user = userCondition();
    p.eFilterUser = user.sql;
    p.eFilterUserParams = user.params;
    p.eFilterSube = m_branch.sql;
    p.eFilterSubeParams = m_branch.params;
    p.eOrder = orderText(dialect);
    // eTop is text: with a limit of 100 and any user condition set, it is the empty string.
    p.eTop = limited() ? QString::number(m_rowLimit) : QString();
}

DDSetQuery ListQuery::statement(const DDSetProperties& dataset, const SqlDialect& dialect) const
{
    DDSetProperties p = dataset;
    applyTo(p, dialect);
    return DDSetStatement::build(p, dialect);
}

DDSetQuery ListQuery::countStatement(const DDSetProperties& dataset,
                                     const SqlDialect& dialect) const
{
    DDSetProperties p = dataset;
    applyTo(p, dialect);
    // The order is dropped before wrapping, since the outer SELECT COUNT(*) reads the inner
    // statement as a derived table named TBL1.
    p.eOrder.clear();
    const DDSetQuery inner = DDSetStatement::build(p, dialect);
    return {QStringLiteral("SELECT COUNT(*) FROM (") + inner.sql + QStringLiteral(") TBL1"),
            inner.params};
}

bool ListQuery::refresh(TDDSet& dataset)
{
    const SqlDialect& dialect = dataset.connection().dialect();
    applyTo(dataset, dialect);
    const DDSetQuery q = DDSetStatement::build(dataset, dialect);
    // The reopen is skipped only when the dataset is open, was opened before, and both the text
    // and the bound values match; a closed dataset always opens.
    if (dataset.Active() && m_everOpened && q.sql == m_opened.sql && q.params == m_opened.params)
        return false;
    dataset.commandText.clear();
    dataset.commandParams.clear();
    if (dataset.Active())
        dataset.ReopenDataSet();
    else
        dataset.Open();
    m_opened = q;
    m_everOpened = true;
    return true;
}

QString ListQuery::countLabel(int rows) const
{
    // Example: with a limit of 500 and no user condition, 500 rows give the first-500 label asking
    // for a % filter; 499 rows give the total label.
    if (limited() && rows >= m_rowLimit)
        return QStringLiteral("İlk ") + QString::number(m_rowLimit) +
               QStringLiteral(" Kayıt ... Hepsi İçin % İle Filitreleyiniz... ");
    return QStringLiteral("Toplam : ") + QString::number(rows) + QStringLiteral(" Kayıt");
}

} // namespace kavro
