#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QVariant>

namespace kavro {

// One tile of a touch page: what it stands for and how it looks.
struct TileItem
{
    QVariant id; // reported by TileGrid::idClicked
    QString caption;
    QColor background;
    QColor foreground;
    QString toolTip;
    QString note; // small, below the caption

    bool operator==(const TileItem&) const = default;
};

// The tiles of a page as a list model, for TileGrid. The screens fill it from
// the controller's state each time they redraw; an unchanged list leaves the
// grid (and its page) alone.
class TileListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setItems(QList<TileItem> items);
    // One tile changed; the others and the grid's page stay.
    void setItem(int row, TileItem item);
    const QList<TileItem>& items() const { return m_items; }
    // The row of the tile with that id, -1 when there is none.
    int rowOf(const QVariant& id) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<TileItem> m_items;
};

} // namespace kavro
