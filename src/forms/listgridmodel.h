#pragma once

#include "forms/formcolumn.h"

#include <QSortFilterProxyModel>

namespace kavro {

class TDDSet;

// What a list grid shows of a dataset's model (DDSetModel): the columns a
// person may see, under their captions. Write-only columns (passwords,
// keypad codes) are not there at all, so no view, copy or print of the grid
// can reach them. A click on a header sorts on the server, through the
// form's sort, never in memory over the first rows only.
class ListGridModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit ListGridModel(QObject* parent = nullptr);

    // The dataset the source model shows, and the list's columns.
    void setColumns(const TDDSet* dataset, const FormColumns& columns);
    // The field shown in a grid column; empty for none.
    QString fieldOf(int column) const;

    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

Q_SIGNALS:
    void sortRequested(const QString& field, bool descending);

protected:
    bool filterAcceptsColumn(int sourceColumn, const QModelIndex& sourceParent) const override;

private:
    QString sourceField(int sourceColumn) const;
    QList<int> shownSourceColumns() const;

    const TDDSet* m_dataset = nullptr;
    FormColumns m_columns;
};

} // namespace kavro
