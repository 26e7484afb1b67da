#pragma once

#include "data/decimal.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace kavro {

class TFSDM;

// One table button of the table page: the table's number and, below it, the
// label of its open check, its total and how long it has been open. The
// waiter's own check (numbered with his code) has a tile of its own.
struct TableTile
{
    QString tableNo; // MASANO
    QString label;   // ANO: document number and waiter, or the waiter alone
    bool occupied = false;
    bool own = false;    // the logged-in waiter's own check, not a table
    int seats = 0;       // MASALAR.KISIS
    int status = 0;      // MASALAR.STATU
    int checkCovers = 0; // KISI of the open check
    int x = 0, y = 0;
    Decimal total;    // TOPLAM of the open check
    QDateTime opened; // ASAATI of the open check

    // Whole minutes the check has been open at `now` (never negative); -1
    // for a free table.
    int minutesOpen(const QDateTime& now) const;
    // Pale yellow for a free table, light violet for one with an open check.
    // A free table that is reserved or closed shows that instead, so the
    // waiter does not seat guests there; an open check still comes first.
    QString colour() const;
    static QString freeColour() { return QStringLiteral("#FFFFCC"); }
    static QString occupiedColour() { return QStringLiteral("#BEBEF7"); }
    static QString reservedColour() { return QStringLiteral("#9FD8A8"); }
    static QString closedColour() { return QStringLiteral("#C8C8C8"); }
    static constexpr int kReserved = 4;
    static constexpr int kClosed = 5;

    bool operator==(const TableTile&) const = default;
};

// The tables of the current department with their open checks, as the table
// page shows them (ordered by table number). The tiles are built once when a
// waiter enters the department; after that only the open checks are read
// again, all of the department's or one table's, each by one statement
// through the open-check index, so that a busy day's closed checks are never
// read. Every change is collected for the screen, which redraws only the
// tiles named.
class TablePage
{
public:
    // The department's tables and their open checks, and the tile of the
    // waiter's own check (`ownTable`: his code; none when empty), all read by
    // one statement; a failure is reported and leaves the page empty.
    void rebuild(TFSDM& sys, const QString& departmentCode, const QString& ownTable = {});
    // The open checks of the department read again: tiles whose check came,
    // went or changed are updated. A table added since the page was built
    // appears with the next rebuild.
    void refreshChecks(TFSDM& sys);
    // The tile of one table read again (its check opened, printed, closed
    // or moved). A table that is not on the page is left alone.
    void refreshTable(TFSDM& sys, const QString& tableNo);
    void clear();

    const QString& departmentCode() const { return m_department; }
    // The tables, ordered by number (the own check's tile is not among them).
    const QList<TableTile>& tiles() const { return m_tiles; }
    // The tile of the waiter's own check; nullptr when the page has none.
    const TableTile* ownTile() const;
    // A table's tile, or the own check's tile by the waiter's code.
    const TableTile* find(const QString& tableNo) const;

    // What changed since the screen last took it: everything (the page was
    // built or cleared), or the numbers of the tables whose tile changed.
    struct Changes
    {
        bool all = false;
        QStringList tables;
        bool isEmpty() const { return !all && tables.isEmpty(); }
    };
    Changes takeChanges();

private:
    QString labelExpression(TFSDM& sys) const;
    void update(const TableTile& fresh);
    void changed(const QString& tableNo);

    QString m_department;
    QList<TableTile> m_tiles;
    TableTile m_own;             // its tableNo is empty when the page has no own tile
    QHash<QString, int> m_index; // table number -> position in m_tiles
    Changes m_changes;
};

} // namespace kavro
