#pragma once

#include "data/ddsetstatement.h"
#include "forms/formcolumn.h"
#include "forms/sqlcondition.h"

#include <QList>
#include <QString>

namespace kavro {

class TDDSet;
struct SqlDialect;

// One column of the list's order.
struct SortKey
{
    QString column;
    bool descending = false;
};

// The statement of a standard form's list: the form's own base condition,
// the person's conditions (filter row, grid filter, date range, tab), the
// branch limits and the order. Without a condition of the person the list
// shows the first rows only, limited by the server; any condition lifts the
// limit. The dataset is opened again only when the statement or one of its
// values changed.
class ListQuery
{
public:
    explicit ListQuery(FormColumns columns = {});

    const FormColumns& columns() const { return m_columns; }
    void setColumns(FormColumns columns) { m_columns = std::move(columns); }

    // Conditions written by code.
    void setBaseFilter(const SqlCondition& condition) { m_base = condition; }
    const SqlCondition& baseFilter() const { return m_base; }
    void setBranchCondition(const SqlCondition& condition) { m_branch = condition; }

    // Conditions of the person, as ListFilter makes them.
    void setFilterRowCondition(const SqlCondition& c) { m_filterRow = c; }
    void setGridCondition(const SqlCondition& c) { m_grid = c; }
    void setDateCondition(const SqlCondition& c) { m_date = c; }
    void setTabCondition(const SqlCondition& c) { m_tab = c; }
    void clearUserConditions();
    // All of them, each in brackets, joined with AND.
    SqlCondition userCondition() const;

    void setRowLimit(int rows) { m_rowLimit = rows; }
    int rowLimit() const { return m_rowLimit; }
    // The limit applies while the person has set no condition.
    bool limited() const { return m_rowLimit > 0 && userCondition().isEmpty(); }

    // The order: only the list's plain data columns; a lookup or unknown
    // column is left out. Empty keeps the default order.
    void setSort(const QList<SortKey>& keys);
    void setDefaultOrder(const QString& order) { m_defaultOrder = order; }
    // "A,B DESC", names written as the engine needs them.
    QString orderText(const SqlDialect& dialect) const;

    // Puts the conditions, order and limit into the dataset's properties.
    void applyTo(DDSetProperties& properties, const SqlDialect& dialect) const;
    // Applies them and reopens the dataset when its statement or values
    // changed (or it is closed). Returns whether it was (re)opened.
    bool refresh(TDDSet& dataset);
    // The statement the dataset opens with.
    DDSetQuery statement(const DDSetProperties& dataset, const SqlDialect& dialect) const;
    // The number of rows the list shows, counted by the server.
    DDSetQuery countStatement(const DDSetProperties& dataset, const SqlDialect& dialect) const;

    // "Toplam : n Kayıt", or when the limit cut the list
    // "İlk n Kayıt ... Hepsi İçin % İle Filitreleyiniz... ".
    QString countLabel(int rows) const;

private:
    FormColumns m_columns;
    SqlCondition m_base;
    SqlCondition m_branch;
    SqlCondition m_filterRow;
    SqlCondition m_grid;
    SqlCondition m_date;
    SqlCondition m_tab;
    int m_rowLimit = 0;
    QList<SortKey> m_sort;
    QString m_defaultOrder;
    DDSetQuery m_opened; // the statement the dataset was last opened with
    bool m_everOpened = false;
};

} // namespace kavro
