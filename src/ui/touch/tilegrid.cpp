/*
 * Shows the first column of a model's rows as a fixed grid of tiles, paging when the rows do not
 * fit: the two cells after a full page's items then become "<<" and ">>" tiles whose note shows
 * the page label. m_cellRow maps each cell to a model row or to one of the markers kEmpty,
 * kPrevious and kNext; refresh fills it and the tiles, and cellClicked reads it back to emit
 * tileClicked and idClicked or to turn the page. Any model change, grid size change or row limit
 * change ends in refresh, and tiles are rebuilt only when the grid size changes.
 */
#include "ui/touch/tilegrid.h"

#include "ui/touch/touchtile.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QGridLayout>

namespace kavro {

namespace {

QColor colorOf(const QVariant& value)
{
    // Accepts brushes, colours and colour names; any other value, an empty one included, gives an
    // invalid QColor.
    if (value.typeId() == QMetaType::QBrush)
        return value.value<QBrush>().color();
    if (value.typeId() == QMetaType::QColor)
        return value.value<QColor>();
    if (value.typeId() == QMetaType::QString)
        return QColor::fromString(value.toString());
    return {};
}

} // namespace

TileGrid::TileGrid(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QGridLayout(this))
{
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_layout->setSpacing(3);
    rebuildTiles();
}

TileGrid::~TileGrid()
{
    // A model that is our child dies after this part of us is gone; it must
    // not call back into the tiles.
    if (m_model)
        m_model->disconnect(this);
}

void TileGrid::setModel(QAbstractItemModel* model)
{
    // The old model's connections are dropped so its signals no longer refresh this grid.
    if (m_model)
        m_model->disconnect(this);
    m_model = model;
    // A new model always starts on the first page.
    m_page = 0;
    if (model) {
        // Every structural or content change simply redraws the page; a page of
        // tiles is small enough that finer bookkeeping buys nothing.
        const auto changed = [this] { refresh(); };
        connect(model, &QAbstractItemModel::modelReset, this, changed);
        connect(model, &QAbstractItemModel::rowsInserted, this, changed);
        connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
        connect(model, &QAbstractItemModel::rowsMoved, this, changed);
        connect(model, &QAbstractItemModel::layoutChanged, this, changed);
        connect(model, &QAbstractItemModel::dataChanged, this, changed);
        // A destroyed model is forgotten, so the tiles fall back to an empty grid.
        connect(model, &QObject::destroyed, this, [this] {
            m_model = nullptr;
            refresh();
        });
    }
    refresh();
}

void TileGrid::setGridSize(int columns, int rows)
{
    // Sizes below one become one.
    m_columns = qMax(1, columns);
    m_rows = qMax(1, rows);
    rebuildTiles();
}

void TileGrid::setTileFontSize(int pointSize)
{
    m_fontSize = pointSize;
    for (TouchTile* tile : std::as_const(m_tiles)) {
        QFont font = tile->font();
        // Zero or less keeps each tile's current point size.
        if (pointSize > 0)
            font.setPointSize(pointSize);
        tile->setFont(font);
    }
}

int TileGrid::itemCount() const
{
    return m_model ? m_model->rowCount() : 0;
}

int TileGrid::shownRows() const
{
    // A limit of zero means all rows, and a limit above the grid's rows is capped: 4 rows with a
    // limit of 2 show 2.
    return m_rowLimit > 0 ? qMin(m_rowLimit, m_rows) : m_rows;
}

void TileGrid::setRowLimit(int rows)
{
    if (rows == m_rowLimit)
        return;
    m_rowLimit = qMax(0, rows);
    // Rows beyond the limit give their room up; the rows shown keep theirs
    // even when a page leaves cells empty, so that tiles do not move.
    const int shown = shownRows() * m_columns;
    for (int cell = 0; cell < m_tiles.size(); ++cell) {
        QSizePolicy policy = m_tiles[cell]->sizePolicy();
        // Tiles in hidden rows release their space, while cells within shown rows keep it when
        // empty.
        policy.setRetainSizeWhenHidden(cell < shown);
        m_tiles[cell]->setSizePolicy(policy);
    }
    m_page = 0;
    refresh();
}

bool TileGrid::isPaged() const
{
    // Paging starts only when the items outnumber the shown cells.
    return itemCount() > m_columns * shownRows();
}

int TileGrid::itemsPerPage() const
{
    const int cells = m_columns * shownRows();
    // A grid too small for two paging cells still shows one item per page.
    return isPaged() ? qMax(1, cells - 2) : cells;
}

int TileGrid::pageCount() const
{
    const int count = itemCount();
    // The same 10 items at 4 per page give (10 + 3) / 4 = 3 pages; an empty model still counts as
    // one page, so page indices stay valid.
    return count == 0 ? 1 : (count + itemsPerPage() - 1) / itemsPerPage();
}

QString TileGrid::pageLabel() const
{
    // An unpaged grid shows no label; the second of three pages reads "2/3".
    return isPaged() ? QStringLiteral("%1/%2").arg(m_page + 1).arg(pageCount()) : QString();
}

void TileGrid::setPage(int page)
{
    // Out-of-range pages are clamped, and asking for the page already shown emits nothing.
    page = qBound(0, page, pageCount() - 1);
    if (page == m_page)
        return;
    m_page = page;
    refresh();
    Q_EMIT pageChanged(m_page);
}

TouchTile* TileGrid::tileAt(int cell) const
{
    return cell >= 0 && cell < m_tiles.size() ? m_tiles.at(cell) : nullptr;
}

int TileGrid::rowAt(int cell) const
{
    // Markers lower than kEmpty are reported as kEmpty.
    return cell >= 0 && cell < m_cellRow.size() ? qMax(kEmpty, m_cellRow.at(cell)) : kEmpty;
}

TouchTile* TileGrid::tileFor(const QVariant& id) const
{
    for (int cell = 0; cell < m_tiles.size(); ++cell) {
        const int row = rowAt(cell);
        // Only cells showing a model row on the current page are searched, so an id on another
        // page gives nullptr.
        if (row >= 0 && m_model->index(row, 0).data(IdRole) == id)
            return m_tiles.at(cell);
    }
    return nullptr;
}

void TileGrid::rebuildTiles()
{
    qDeleteAll(m_tiles);
    m_tiles.clear();
    // With fewer than three cells the paging tiles need cells of their own.
    const int cells = qMax(m_columns * m_rows, 3);
    for (int cell = 0; cell < cells; ++cell) {
        auto* tile = new TouchTile(this);
        QSizePolicy policy = tile->sizePolicy();
        // Whether a tile keeps its space follows the row limit in force, as in setRowLimit.
        policy.setRetainSizeWhenHidden(cell < shownRows() * m_columns);
        tile->setSizePolicy(policy);
        // Each tile's click carries its cell index, looked up in m_cellRow at click time.
        connect(tile, &TouchTile::clicked, this, [this, cell] { cellClicked(cell); });
        m_layout->addWidget(tile, cell / m_columns, cell % m_columns);
        m_tiles << tile;
    }
    // New tiles get the grid's font size.
    setTileFontSize(m_fontSize);
    refresh();
}

void TileGrid::refresh()
{
    // Rows removed since the last refresh can leave the page past the end; it is pulled back and
    // pageChanged is emitted at the end.
    const int clamped = qBound(0, m_page, pageCount() - 1);
    const bool pageMoved = clamped != m_page;
    m_page = clamped;
    const int count = itemCount();
    const int perPage = itemsPerPage();
    const int first = m_page * perPage;
    const bool paged = isPaged();

    // Each cell starts empty; cells beyond the page and its paging tiles stay hidden.
    m_cellRow.fill(kEmpty, m_tiles.size());
    for (int cell = 0; cell < m_tiles.size(); ++cell) {
        TouchTile* tile = m_tiles.at(cell);
        int& row = m_cellRow[cell];
        // On the second page with 4 per page and 10 items, first = 4: cells 0 to 3 show rows 4 to
        // 7, cell 4 is "<<" and cell 5 is ">>".
        if (cell < perPage && first + cell < count)
            row = first + cell;
        else if (paged && cell == perPage)
            row = kPrevious;
        else if (paged && cell == perPage + 1)
            row = kNext;

        if (row >= 0) {
            const QModelIndex index = m_model->index(row, 0);
            QString caption = index.data(Qt::DisplayRole).toString();
            // A literal '&' in the caption is doubled so it is not taken as a mnemonic.
            tile->setText(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
            tile->setToolTip(index.data(Qt::ToolTipRole).toString());
            tile->setColors(colorOf(index.data(Qt::BackgroundRole)),
                            colorOf(index.data(Qt::ForegroundRole)));
            tile->setNote(index.data(NoteRole).toString());
            tile->setEnabled(true);
        } else if (row == kPrevious || row == kNext) {
            tile->setText(row == kPrevious ? QStringLiteral("<<") : QStringLiteral(">>"));
            tile->setToolTip({});
            tile->setColors({}, {});
            tile->setNote(pageLabel());
            // "<<" is disabled on the first page and ">>" on the last.
            tile->setEnabled(row == kPrevious ? m_page > 0 : m_page < pageCount() - 1);
        }
        // Empty cells are hidden; whether they keep their space depends on the size policy set
        // earlier.
        tile->setVisible(row != kEmpty);
    }
    if (pageMoved)
        Q_EMIT pageChanged(m_page);
}

void TileGrid::cellClicked(int cell)
{
    const int row = cell < m_cellRow.size() ? m_cellRow.at(cell) : kEmpty;
    if (row == kPrevious) {
        previousPage();
    } else if (row == kNext) {
        nextPage();
    } else if (row >= 0 && m_model && row < m_model->rowCount()) {
        Q_EMIT tileClicked(row);
        Q_EMIT idClicked(m_model->index(row, 0).data(IdRole));
    }
}

} // namespace kavro
