#pragma once

#include <QWidget>

namespace kavro {

class TablePage;
class TileGrid;
class TileListModel;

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
    TileGrid* grid() const { return m_grid; }

Q_SIGNALS:
    void tableTapped(const QString& tableNo);

private:
    TileGrid* m_grid;
    TileListModel* m_model;
};

} // namespace kavro
