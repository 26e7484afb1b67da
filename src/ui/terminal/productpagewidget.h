#pragma once

#include <QWidget>

namespace kavro {

class CheckSummaryPanel;
class ProductMenu;
class TFDM;
class TileGrid;
class TileListModel;

// The "Ürün" page: the products of the chosen group, one tile each (the price
// is not on the tile), and the check summary below.
class ProductPageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ProductPageWidget(QWidget* parent = nullptr);

    void setLayoutOptions(int columns, int rows, int fontSize);
    // A new group starts on its first page.
    void showProducts(const ProductMenu& menu);
    void showCheck(const TFDM& bill, int selected, int decimals);

    TileGrid* grid() const { return m_grid; }
    CheckSummaryPanel* summary() const { return m_summary; }

Q_SIGNALS:
    void productTapped(const QString& code);

private:
    TileGrid* m_grid;
    TileListModel* m_model;
    CheckSummaryPanel* m_summary;
    QString m_shownGroup;
};

} // namespace kavro
