#pragma once

#include <QAbstractItemModel>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class QGridLayout;

namespace kavro {

class TouchTile;

// A page of touch tiles, one per row of a list model: the caption comes from
// Qt::DisplayRole, the colours from Qt::BackgroundRole / Qt::ForegroundRole,
// the tooltip from Qt::ToolTipRole, the small note below the caption from
// NoteRole and the item's id from IdRole. When the items do not fit, the last
// two cells of every page become "<<" and ">>", noted with the page ("2/3").
class TileGrid : public QWidget
{
    Q_OBJECT

public:
    static constexpr int IdRole = Qt::UserRole;
    static constexpr int NoteRole = Qt::UserRole + 1;

    explicit TileGrid(QWidget* parent = nullptr);
    ~TileGrid() override;

    void setModel(QAbstractItemModel* model);
    QAbstractItemModel* model() const { return m_model; }

    void setGridSize(int columns, int rows);
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    // Shows only the first `rows` rows (0: all), for a while that something
    // else needs the room; the tiles stay, so one may be under a finger.
    void setRowLimit(int rows);
    int shownRows() const;

    void setTileFontSize(int pointSize);

    int page() const { return m_page; }
    int pageCount() const;
    // "2/3" on a paged grid, "" when everything fits on one page.
    QString pageLabel() const;
    void setPage(int page);
    void nextPage() { setPage(m_page + 1); }
    void previousPage() { setPage(m_page - 1); }
    bool isPaged() const;

    // The cells in reading order; cells without an item are hidden.
    TouchTile* tileAt(int cell) const;
    int cellCount() const { return int(m_tiles.size()); }
    // The model row shown in a cell, or -1 for an empty or paging cell.
    int rowAt(int cell) const;
    // The tile showing the item with that id on the current page, or nullptr.
    TouchTile* tileFor(const QVariant& id) const;

Q_SIGNALS:
    void tileClicked(int modelRow);
    void idClicked(const QVariant& id);
    void pageChanged(int page);

private:
    static constexpr int kEmpty = -1;
    static constexpr int kPrevious = -2;
    static constexpr int kNext = -3;

    void rebuildTiles();
    void refresh();
    void cellClicked(int cell);
    int itemCount() const;
    int itemsPerPage() const;

    QPointer<QAbstractItemModel> m_model;
    QGridLayout* m_layout = nullptr;
    QList<TouchTile*> m_tiles;
    QList<int> m_cellRow;
    int m_columns = 4;
    int m_rows = 4;
    int m_page = 0;
    int m_fontSize = 0;
    int m_rowLimit = 0;
};

} // namespace kavro
