#pragma once

#include "terminal/waiterchoice.h"
#include "ui/touch/touchdialog.h"

#include <QList>

namespace kavro {

class TileGrid;

// "Garson Seç": one tile per waiter, by name; a tap chooses him.
class TFgarsonSec : public TouchDialog
{
    Q_OBJECT

public:
    static constexpr int Columns = 5;
    static constexpr int Rows = 8;

    explicit TFgarsonSec(const QList<WaiterEntry>& waiters, QWidget* parent = nullptr);
    static QString caption() { return QStringLiteral("Garson Seç"); }

    // The waiter tapped; empty before.
    QString chosenCode() const { return m_chosen; }
    TileGrid* grid() const { return m_grid; }

private:
    QList<WaiterEntry> m_waiters;
    TileGrid* m_grid = nullptr;
    QString m_chosen;
};

} // namespace kavro
