/*
 * Hides dataset columns from a list grid and turns header clicks into sort requests. setColumns
 * swaps the dataset and column list inside a model reset, then re-runs the column filter.
 * filterAcceptsColumn maps a source column to a field name through the dataset. It keeps that
 * column when the list shows the field, or, for a field the list does not name, when
 * isSecretColumn says no. headerData and sort map grid columns back to fields by counting the
 * accepted source columns again.
 */
#include "forms/listgridmodel.h"

#include "data/ddset.h"

namespace kavro {

ListGridModel::ListGridModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    // No re-sorting or re-filtering in memory as the source changes; sort is overridden to ask the
    // server, and setColumns re-filters itself.
    setDynamicSortFilter(false);
}

void ListGridModel::setColumns(const TDDSet* dataset, const FormColumns& columns)
{
    beginResetModel();
    m_dataset = dataset;
    m_columns = columns;
    endResetModel();
    invalidateColumnsFilter();
}

QString ListGridModel::sourceField(int sourceColumn) const
{
    if (!m_dataset || sourceColumn < 0 || sourceColumn >= m_dataset->FieldCount())
        return {};
    return m_dataset->fields()[sourceColumn].name;
}

bool ListGridModel::filterAcceptsColumn(int sourceColumn, const QModelIndex&) const
{
    const QString field = sourceField(sourceColumn);
    if (field.isEmpty())
        return false;
    if (const FormColumn* c = m_columns.find(field))
        return !c->hidden();
    return !isSecretColumn(field);
}

QList<int> ListGridModel::shownSourceColumns() const
{
    QList<int> out;
    const int n = sourceModel() ? sourceModel()->columnCount() : 0;
    for (int c = 0; c < n; ++c) {
        if (filterAcceptsColumn(c, {}))
            out << c;
    }
    return out;
}

QString ListGridModel::fieldOf(int column) const
{
    // A grid column past the last shown one yields -1, which sourceField turns into an empty name.
    return sourceField(shownSourceColumns().value(column, -1));
}

QVariant ListGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        const QString field = fieldOf(section);
        if (const FormColumn* c = m_columns.find(field))
            return c->label();
        return field;
    }
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

void ListGridModel::sort(int column, Qt::SortOrder order)
{
    const QString field = fieldOf(column);
    if (!field.isEmpty())
        Q_EMIT sortRequested(field, order == Qt::DescendingOrder);
}

} // namespace kavro
