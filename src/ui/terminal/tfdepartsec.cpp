#include "ui/terminal/tfdepartsec.h"

#include "ui/touch/tilegrid.h"

#include <QBrush>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace kavro {

namespace {
const QColor kTile(0x33, 0x66, 0x99);
const QColor kMarked(0xFF, 0xCC, 0x33);
} // namespace

TFDepartSec::TFDepartSec(const QStringList& names, int current, QWidget* parent)
    : TouchDialog(caption(), parent)
    , m_model(new QStandardItemModel(this))
{
    for (int i = 0; i < names.size(); ++i) {
        auto* item = new QStandardItem(names[i]);
        item->setData(i, TileGrid::IdRole);
        item->setData(QBrush(kTile), Qt::BackgroundRole);
        item->setData(QBrush(Qt::white), Qt::ForegroundRole);
        m_model->appendRow(item);
    }
    m_grid = new TileGrid(this);
    m_grid->setGridSize(Columns, Rows);
    m_grid->setTileFontSize(qRound(14 * scale()));
    m_grid->setModel(m_model);
    connect(m_grid, &TileGrid::tileClicked, this, &TFDepartSec::select);
    body()->addWidget(m_grid, 1);

    m_choose = addButton(QStringLiteral("&Seç"), Role::Plain, Look::Primary);
    addButton(QStringLiteral("&Vazgeç"), Role::Reject);
    connect(m_choose, &QAbstractButton::clicked, this, &TFDepartSec::confirm);

    select(current);
    // Open on the page that shows the current item.
    if (m_selected >= 0) {
        for (int page = 0; page < m_grid->pageCount(); ++page) {
            m_grid->setPage(page);
            bool shown = false;
            for (int cell = 0; cell < m_grid->cellCount() && !shown; ++cell)
                shown = m_grid->rowAt(cell) == m_selected;
            if (shown)
                break;
        }
    }
}

void TFDepartSec::select(int index)
{
    if (index < -1 || index >= m_model->rowCount())
        index = -1;
    const auto paint = [this](int row, const QColor& face, const QColor& text) {
        if (row < 0)
            return;
        m_model->item(row)->setData(QBrush(face), Qt::BackgroundRole);
        m_model->item(row)->setData(QBrush(text), Qt::ForegroundRole);
    };
    paint(m_selected, kTile, Qt::white);
    m_selected = index;
    paint(m_selected, kMarked, Qt::black);
    m_choose->setEnabled(m_selected >= 0);
}

void TFDepartSec::confirm()
{
    if (m_selected >= 0)
        accept();
}

} // namespace kavro
