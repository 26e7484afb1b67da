#include "ui/terminal/productpagewidget.h"

#include "terminal/productmenu.h"
#include "ui/terminal/checksummarypanel.h"
#include "ui/touch/tilegrid.h"
#include "ui/touch/tilelistmodel.h"

#include <QVBoxLayout>

namespace kavro {

ProductPageWidget::ProductPageWidget(QWidget* parent)
    : QWidget(parent)
    , m_grid(new TileGrid(this))
    , m_model(new TileListModel(this))
    , m_summary(new CheckSummaryPanel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_summary);
    m_grid->setModel(m_model);
    connect(m_grid, &TileGrid::idClicked, this,
            [this](const QVariant& id) { Q_EMIT productTapped(id.toString()); });
}

void ProductPageWidget::setLayoutOptions(int columns, int rows, int fontSize)
{
    if (columns != m_grid->columns() || rows != m_grid->rows())
        m_grid->setGridSize(columns, rows);
    m_grid->setTileFontSize(fontSize);
}

void ProductPageWidget::showProducts(const ProductMenu& menu)
{
    QList<TileItem> items;
    if (menu.productListOpen()) {
        for (const ProductTile& p : menu.products()) {
            TileItem item;
            item.id = p.code;
            item.caption = p.name.left(45);
            item.background = QColor(0xFF, 0xFF, 0xFF);
            item.foreground = QColor(0x10, 0x2A, 0x43);
            items << item;
        }
    }
    m_model->setItems(std::move(items));
    if (menu.currentGroup() != m_shownGroup) {
        m_shownGroup = menu.currentGroup();
        m_grid->setPage(0);
    }
}

void ProductPageWidget::showCheck(const TFDM& bill, int selected, int decimals)
{
    m_summary->showCheck(bill, selected, decimals);
}

} // namespace kavro
