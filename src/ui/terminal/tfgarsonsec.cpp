/*
 * Shows the given waiters as name tiles and closes as accepted on the first valid tap, keeping
 * that waiter's code for chosenCode(). There is no confirm button, only "&Vazgeç". A tile row
 * indexes the copied m_waiters list, so names and codes stay paired by position.
 */
#include "ui/terminal/tfgarsonsec.h"

#include "ui/touch/choicetilemodel.h"
#include "ui/touch/tilegrid.h"

#include <QVBoxLayout>

namespace kavro {

TFgarsonSec::TFgarsonSec(const QList<WaiterEntry>& waiters, QWidget* parent)
    : TouchDialog(caption(), parent)
    , m_waiters(waiters)
{
    QStringList names;
    for (const WaiterEntry& w : waiters)
        names << w.name;
    m_grid = new TileGrid(this);
    m_grid->setGridSize(Columns, Rows);
    m_grid->setTileFontSize(qRound(11 * scale()));
    m_grid->setModel(new ChoiceTileModel(names, this));
    connect(m_grid, &TileGrid::tileClicked, this, [this](int row) {
        // A row outside the list is ignored and the dialog stays open with nothing chosen.
        if (row < 0 || row >= m_waiters.size())
            return;
        m_chosen = m_waiters[row].code;
        accept();
    });
    body()->addWidget(m_grid, 1);
    addButton(QStringLiteral("&Vazgeç"), Role::Reject);
}

} // namespace kavro
