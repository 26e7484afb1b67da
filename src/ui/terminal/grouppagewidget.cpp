/*
 * Shows the menu's product groups as tiles of a TileGrid inside a group box and turns a tile tap
 * into groupTapped with the group's code. setLayoutOptions and setScale each store their input and
 * call applyGrid, so the grid size and the box height are always worked out from the latest layout
 * options under the latest scale.
 */
#include "ui/terminal/grouppagewidget.h"

#include "terminal/productmenu.h"
#include "ui/touch/tilegrid.h"
#include "ui/touch/tilelistmodel.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace kavro {

GroupPageWidget::GroupPageWidget(QWidget* parent)
    : QWidget(parent)
    , m_box(new QGroupBox(QStringLiteral("Ürün Grupları"), this))
    , m_grid(new TileGrid(m_box))
    , m_model(new TileListModel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_box);
    auto* inner = new QVBoxLayout(m_box);
    inner->setContentsMargins(2, 2, 2, 2);
    inner->addWidget(m_grid);
    m_grid->setModel(m_model);
    // The tile id is the group code that showGroups stores in each item.
    connect(m_grid, &TileGrid::idClicked, this,
            [this](const QVariant& id) { Q_EMIT groupTapped(id.toString()); });
}

void GroupPageWidget::setLayoutOptions(int columns, int rows, int boxHeight)
{
    m_columns = columns;
    m_rows = rows;
    m_boxHeight = boxHeight;
    applyGrid();
}

void GroupPageWidget::setScale(const TerminalStyle::Scale& scale)
{
    // An unchanged scale returns early, so repeated calls do no layout work.
    if (scale == m_scale)
        return;
    m_scale = scale;
    applyGrid();
}

void GroupPageWidget::applyGrid()
{
    const int columns = m_scale.columns(m_columns);
    const int rows = m_scale.rows(m_rows);
    // The grid is resized only when the scaled column or row count really changed.
    if (columns != m_grid->columns() || rows != m_grid->rows())
        m_grid->setGridSize(columns, rows);
    // The box is at least as high as the option asks, on a larger screen
    // as much higher as everything else.
    m_box->setMinimumHeight(qMax(0, qRound(m_boxHeight * m_scale.factor)));
}

void GroupPageWidget::showGroups(const ProductMenu& menu)
{
    QList<TileItem> items;
    for (const ProductGroup& g : menu.groups()) {
        TileItem item;
        item.id = g.code;
        // Names are trimmed so padded names still fit and centre on the tile.
        item.caption = g.name.trimmed();
        // The quick list and "all products" stand out from the real groups.
        item.background = g.isPseudo() ? QColor(0xF0, 0xB4, 0x29) : QColor(0xDC, 0xEE, 0xFB);
        item.foreground = QColor(0x10, 0x2A, 0x43);
        items << item;
    }
    // The whole list is replaced on each call; tiles of groups no longer in the menu disappear.
    m_model->setItems(std::move(items));
}

} // namespace kavro
