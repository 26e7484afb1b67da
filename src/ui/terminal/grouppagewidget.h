#pragma once

#include "ui/terminal/terminalstyle.h"

#include <QWidget>

class QGroupBox;

namespace kavro {

class ProductMenu;
class TileGrid;
class TileListModel;

// The "Menü" page: the product groups of the department in a box
// "Ürün Grupları", one tile each, paged when they do not fit.
class GroupPageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit GroupPageWidget(QWidget* parent = nullptr);

    // Columns and rows of the grid and the least height of the box, from
    // the layout options.
    void setLayoutOptions(int columns, int rows, int boxHeight);
    // A larger screen: more columns, larger type.
    void setScale(const TerminalStyle::Scale& scale);
    void showGroups(const ProductMenu& menu);
    TileGrid* grid() const { return m_grid; }

Q_SIGNALS:
    void groupTapped(const QString& code);

private:
    void applyGrid();

    QGroupBox* m_box;
    TileGrid* m_grid;
    TileListModel* m_model;
    int m_columns = 3;
    int m_rows = 6;
    int m_boxHeight = 300;
    TerminalStyle::Scale m_scale;
};

} // namespace kavro
