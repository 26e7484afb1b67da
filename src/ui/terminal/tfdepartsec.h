#pragma once

#include "ui/touch/touchdialog.h"

#include <QStringList>

class QAbstractButton;

namespace kavro {

class ChoiceTileModel;

class TileGrid;

// "Departman Seç": one tile per department name, three columns by seven
// rows, paged when there are more. A tap marks a tile, "&Seç" takes it
// ("&Vazgeç" leaves). Any other choice from a list on the terminal uses the
// same picker under its own caption.
class TFDepartSec : public TouchDialog
{
    Q_OBJECT

public:
    static constexpr int Columns = 3;
    static constexpr int Rows = 7;

    explicit TFDepartSec(const QStringList& names, int current = -1, QWidget* parent = nullptr);

    // The marked item, -1 for none.
    int selected() const { return m_selected; }
    void select(int index);
    TileGrid* grid() const { return m_grid; }
    static QString caption() { return QStringLiteral("Departman Seç"); }

private:
    void confirm();

    ChoiceTileModel* m_model = nullptr;
    TileGrid* m_grid = nullptr;
    QAbstractButton* m_choose = nullptr;
    int m_selected = -1;
};

} // namespace kavro
