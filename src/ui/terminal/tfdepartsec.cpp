/*
 * Shows a paged tile grid of names in which a tap only marks an item and "&Seç" accepts the
 * dialog, with selected() holding the marked index afterwards. select() stores whatever the
 * model's mark() returns, and the choose button is enabled only while that value is zero or more.
 * The constructor marks the given current index and then turns the grid to the page that shows it.
 */
#include "ui/terminal/tfdepartsec.h"

#include "ui/touch/choicetilemodel.h"
#include "ui/touch/tilegrid.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace kavro {

TFDepartSec::TFDepartSec(const QStringList& names, int current, QWidget* parent)
    : TouchDialog(caption(), parent)
{
    m_model = new ChoiceTileModel(names, this);
    m_grid = new TileGrid(this);
    m_grid->setGridSize(Columns, Rows);
    m_grid->setTileFontSize(qRound(14 * scale()));
    m_grid->setModel(m_model);
    connect(m_grid, &TileGrid::tileClicked, this, &TFDepartSec::select);
    body()->addWidget(m_grid, 1);

    m_choose = addButton(QStringLiteral("&Seç"), Role::Plain, Look::Primary);
    addButton(QStringLiteral("&Vazgeç"), Role::Reject);
    connect(m_choose, &QAbstractButton::clicked, this, &TFDepartSec::confirm);

    // The item must be marked before the page search, because the search compares cells against
    // m_selected.
    select(current);
    // Open on the page that shows the current item.
    if (m_selected >= 0) {
        // Pages are tried in order until one of their cells maps to the selected row. If none
        // does, the grid stays on the last page tried.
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
    m_selected = m_model->mark(index);
    m_choose->setEnabled(m_selected >= 0);
}

void TFDepartSec::confirm()
{
    // The dialog is accepted only while an item is marked. A call with nothing marked does
    // nothing.
    if (m_selected >= 0)
        accept();
}

} // namespace kavro
