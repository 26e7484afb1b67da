#pragma once

#include "ui/touch/tilelistmodel.h"

#include <QStringList>
#include <QWidget>

namespace kavro {

class TablePage;
struct TableTile;
class TileGrid;

// The "Masa" page: a tile per table of the department, its number and the
// label of its open check below, pale yellow when free and light violet when
// a check is open.
class TablePageWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Columns = 4;
    static constexpr int Rows = 8;

    explicit TablePageWidget(QWidget* parent = nullptr);

    void showTables(const TablePage& page);
    // Only the tiles of these tables, whose checks changed.
    void showTables(const TablePage& page, const QStringList& tables);
    TileGrid* grid() const { return m_grid; }

Q_SIGNALS:
    void tableTapped(const QString& tableNo);

private:
    static TileItem itemOf(const TableTile& tile);

    TileGrid* m_grid;
    TileListModel* m_model;
};

} // namespace kavro
