/*
 * Holds the tiles behind a TileGrid and answers the grid's roles from them. setItems and setItem
 * compare the new data with what is stored first, so an unchanged list sends no signal at all.
 * Only a change in the number of tiles resets the model, which is what makes the grid start again.
 */
#include "ui/touch/tilelistmodel.h"

#include "ui/touch/tilegrid.h"

namespace kavro {

void TileListModel::setItems(QList<TileItem> items)
{
    if (items == m_items)
        return;
    if (items.size() == m_items.size()) {
        // Same number of tiles (a table got occupied): the grid keeps its page.
        m_items = std::move(items);
        if (!m_items.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_items.size()) - 1));
        return;
    }
    // A change in length, such as 5 tiles becoming 6, resets the model, so views re-read the row
    // count and every row.
    beginResetModel();
    m_items = std::move(items);
    endResetModel();
}

void TileListModel::setItem(int row, TileItem item)
{
    // Rows out of range and an item equal to the stored one are ignored, and no signal is sent.
    if (row < 0 || row >= m_items.size() || m_items[row] == item)
        return;
    m_items[row] = std::move(item);
    Q_EMIT dataChanged(index(row), index(row));
}

int TileListModel::rowOf(const QVariant& id) const
{
    // A linear search: when two tiles share an id, the lowest row wins.
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items[i].id == id)
            return i;
    }
    return -1;
}

int TileListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

QVariant TileListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size())
        return {};
    const TileItem& item = m_items[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return item.caption;
    case Qt::BackgroundRole:
        // Invalid colours and empty strings come back as an empty QVariant, so the grid can tell
        // "not set" from a set value.
        return item.background.isValid() ? QVariant(item.background) : QVariant();
    case Qt::ForegroundRole:
        return item.foreground.isValid() ? QVariant(item.foreground) : QVariant();
    case Qt::ToolTipRole:
        return item.toolTip.isEmpty() ? QVariant() : QVariant(item.toolTip);
    case TileGrid::IdRole:
        return item.id;
    case TileGrid::NoteRole:
        return item.note.isEmpty() ? QVariant() : QVariant(item.note);
    default:
        return {};
    }
}

} // namespace kavro
