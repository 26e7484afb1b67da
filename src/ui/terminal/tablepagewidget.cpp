/*
 * Shows the waiter's tables as tiles in a TileGrid of fixed base size, each tile built by itemOf
 * from a TableTile. The full showTables rebuilds the model with the waiter's own tile first. The
 * overload given table numbers replaces only those tiles' items, and falls back to a full rebuild
 * if any number is missing from the page or from the model.
 */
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
    m_grid->setTileFontSize(FontSize);
    m_grid->setModel(m_model);
    connect(m_grid, &TileGrid::idClicked, this,
            [this](const QVariant& id) { Q_EMIT tableTapped(id.toString()); });
}

void TablePageWidget::setScale(const TerminalStyle::Scale& scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    // The scale maps the base Columns and Rows to the grid and multiplies the font size, rounded.
    m_grid->setGridSize(scale.columns(Columns), scale.rows(Rows));
    m_grid->setTileFontSize(qRound(FontSize * scale.factor));
}

QString TablePageWidget::minutesText(int minutes)
{
    // Negative minutes show as "0 dk"; from 60 up, e.g. 125 gives "2 sa 05 dk", with the minutes
    // padded to two digits.
    if (minutes < 60)
        return QStringLiteral("%1 dk").arg(qMax(0, minutes));
    return QStringLiteral("%1 sa %2 dk")
        .arg(minutes / 60)
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

TileItem TablePageWidget::itemOf(const TableTile& t, const QDateTime& now, int decimals)
{
    TileItem item;
    item.id = t.tableNo;
    // The number, and below it who serves the open check; the waiter's own
    // check needs no number (it is his code), only what it is.
    if (t.own)
        item.caption = ownCaption();
    else
        item.caption =
            t.label.trimmed().isEmpty() ? t.tableNo : t.tableNo + QLatin1Char('\n') + t.label;
    if (t.occupied) {
        // Only occupied tables carry a note: the total in the given decimals and how long the
        // check has been open.
        item.note = TerminalStyle::money(t.total, decimals) + QStringLiteral(" · ") +
                    minutesText(t.minutesOpen(now));
    }
    // The table's own colour comes first; the waiter's own tile overrides it with one fixed colour
    // when occupied and another when free.
    item.background = QColor::fromString(t.colour());
    if (t.own)
        item.background = t.occupied ? QColor(0xB6, 0xE0, 0xC0) : QColor(0xE3, 0xF4, 0xE6);
    item.foreground = QColor(0x10, 0x2A, 0x43);
    if (t.seats > 0)
        item.toolTip = QStringLiteral("%1 kişilik").arg(t.seats);
    return item;
}

void TablePageWidget::showTables(const TablePage& page, const QDateTime& now, int decimals)
{
    QList<TileItem> items;
    // One slot more for the own tile that may lead the list.
    items.reserve(page.tiles().size() + 1);
    if (const TableTile* own = page.ownTile())
        items << itemOf(*own, now, decimals);
    for (const TableTile& t : page.tiles())
        items << itemOf(t, now, decimals);
    m_model->setItems(std::move(items));
}

void TablePageWidget::showTables(const TablePage& page, const QStringList& tables,
                                 const QDateTime& now, int decimals)
{
    for (const QString& table : tables) {
        const TableTile* tile = page.find(table);
        const int row = m_model->rowOf(table);
        if (!tile || row < 0) {
            // The page no longer matches its tiles: draw it whole.
            showTables(page, now, decimals);
            return;
        }
        m_model->setItem(row, itemOf(*tile, now, decimals));
    }
}

} // namespace kavro
