#pragma once

#include <QList>
#include <QString>

namespace kavro {

class TFSDM;

// One table button of the table page: the table's number and, below it, the
// label of its open check.
struct TableTile
{
    QString tableNo; // MASANO
    QString label;   // ANO: document number and waiter, or the waiter alone
    bool occupied = false;
    int seats = 0;       // MASALAR.KISIS
    int status = 0;      // MASALAR.STATU
    int checkCovers = 0; // KISI of the open check
    int x = 0, y = 0;

    // Pale yellow for a free table, light violet for one with an open check.
    QString colour() const;
    static QString freeColour() { return QStringLiteral("#FFFFCC"); }
    static QString occupiedColour() { return QStringLiteral("#BEBEF7"); }
};

// The tables of the current department with their open checks, as the table
// page shows them (ordered by table number).
class TablePage
{
public:
    // One statement; a failure is reported and leaves the page empty.
    void rebuild(TFSDM& sys, const QString& departmentCode);
    void clear() { m_tiles.clear(); }

    const QList<TableTile>& tiles() const { return m_tiles; }
    const TableTile* find(const QString& tableNo) const;

private:
    QList<TableTile> m_tiles;
};

} // namespace kavro
