#include "ui/terminal/tablepagewidget.h"

#include "terminal/tablepage.h"
#include "ui/touch/tilegrid.h"
#include "ui/touch/tilelistmodel.h"

#include <QVBoxLayout>

namespace kavro {

TablePageWidget::TablePageWidget(QWidget* parent)
    : QWidget(parent)
    , m_grid(new TileGrid(this))
    , m_model(new TileListModel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    m_grid->setGridSize(Columns, Rows);
    // Numbers a waiter reads from a step away.
    m_grid->setTileFontSize(13);
    m_grid->setModel(m_model);
    connect(m_grid, &TileGrid::idClicked, this,
            [this](const QVariant& id) { Q_EMIT tableTapped(id.toString()); });
}

TileItem TablePageWidget::itemOf(const TableTile& t)
{
    TileItem item;
    item.id = t.tableNo;
    // The number, and below it who serves the open check.
    item.caption =
        t.label.trimmed().isEmpty() ? t.tableNo : t.tableNo + QLatin1Char('\n') + t.label;
    item.background = QColor::fromString(t.colour());
    item.foreground = QColor(0x10, 0x2A, 0x43);
    if (t.seats > 0)
        item.toolTip = QStringLiteral("%1 kişilik").arg(t.seats);
    return item;
}

void TablePageWidget::showTables(const TablePage& page)
{
    QList<TileItem> items;
    items.reserve(page.tiles().size());
    for (const TableTile& t : page.tiles())
        items << itemOf(t);
    m_model->setItems(std::move(items));
}

void TablePageWidget::showTables(const TablePage& page, const QStringList& tables)
{
    for (const QString& table : tables) {
        const TableTile* tile = page.find(table);
        const int row = m_model->rowOf(table);
        if (!tile || row < 0) {
            // The page no longer matches its tiles: draw it whole.
            showTables(page);
            return;
        }
        m_model->setItem(row, itemOf(*tile));
    }
}

} // namespace kavro
