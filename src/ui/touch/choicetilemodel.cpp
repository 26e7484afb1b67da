/*
 * Builds one standard item per name, whose value under the tile grid's id role is its index. At
 * most one row is marked, and the mark is shown by repainting that row's background and foreground
 * brushes.
 */
#include "ui/touch/choicetilemodel.h"

#include "ui/touch/tilegrid.h"

#include <QBrush>
#include <QColor>

namespace kavro {

namespace {

const QColor kTile(0x33, 0x66, 0x99);
const QColor kMarked(0xFF, 0xCC, 0x33);

} // namespace

ChoiceTileModel::ChoiceTileModel(const QStringList& names, QObject* parent)
    : QStandardItemModel(parent)
{
    for (int i = 0; i < names.size(); ++i) {
        auto* item = new QStandardItem(names[i]);
        item->setData(i, TileGrid::IdRole);
        appendRow(item);
        paint(i, false);
    }
}

int ChoiceTileModel::mark(int row)
{
    // Rows below -1 or past the end clear the mark instead of failing.
    if (row < -1 || row >= rowCount())
        row = -1;
    // paint ignores -1, so moving the mark from or to no row needs no special case.
    paint(m_marked, false);
    m_marked = row;
    paint(m_marked, true);
    return m_marked;
}

void ChoiceTileModel::paint(int row, bool marked)
{
    if (row < 0)
        return;
    item(row)->setData(QBrush(marked ? kMarked : kTile), Qt::BackgroundRole);
    item(row)->setData(QBrush(marked ? QColor(Qt::black) : QColor(Qt::white)), Qt::ForegroundRole);
}

} // namespace kavro
