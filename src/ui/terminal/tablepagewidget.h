#pragma once

#include "ui/terminal/terminalstyle.h"
#include "ui/touch/tilelistmodel.h"

#include <QDateTime>
#include <QStringList>
#include <QWidget>

namespace kavro {

class TablePage;
struct TableTile;
class TileGrid;

// The "Masa" page: first the waiter's own check, then a tile per table of
// the department: its number, below it the label of its open check, and in
// small type the open total and the minutes since the check was opened.
// Pale yellow when free, light violet when a check is open.
class TablePageWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Columns = 4;
    static constexpr int Rows = 8;
    static constexpr int FontSize = 13;

    explicit TablePageWidget(QWidget* parent = nullptr);

    // `now`: the terminal's clock, for the minutes; `decimals`: of the totals.
    void showTables(const TablePage& page, const QDateTime& now, int decimals);
    // Only the tiles of these tables, whose checks changed.
    void showTables(const TablePage& page, const QStringList& tables, const QDateTime& now,
                    int decimals);
    // A larger screen: more columns and rows, larger type.
    void setScale(const TerminalStyle::Scale& scale);
    TileGrid* grid() const { return m_grid; }

    // "12 dk", "1 sa 05 dk": how long a check has been open.
    static QString minutesText(int minutes);
    static QString ownCaption() { return QStringLiteral("Kendi Adisyonu"); }

Q_SIGNALS:
    void tableTapped(const QString& tableNo);

private:
    static TileItem itemOf(const TableTile& tile, const QDateTime& now, int decimals);

    TileGrid* m_grid;
    TileListModel* m_model;
    TerminalStyle::Scale m_scale;
};

} // namespace kavro
