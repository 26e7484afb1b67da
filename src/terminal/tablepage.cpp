/*
 * Keeps the table tiles of one department for the table page: each table's layout and state with
 * the open check on it, plus the working waiter's own check as a separate tile. rebuild reads
 * everything in one statement, then indexes the tiles by table number after a Turkish-order sort.
 * refreshChecks and refreshTable later update only check data or a single tile. Every tile that
 * really changed is collected, so takeChanges hands the screen either a full-redraw flag or the
 * changed table numbers. rebuild must run first: with no department both refreshes do nothing.
 */
#include "terminal/tablepage.h"

#include "bill/checkrow.h"
#include "bill/rowshape.h"
#include "data/dberror.h"
#include "data/systemdatamodule.h"
#include "terminal/turkishorder.h"

#include <utility>

namespace kavro {

namespace {

// A table's tiles with the open check of each table, if it has one (the
// open-check index is unique, so there is at most one), and the waiter's own
// check. Every check is reached through that index: the day's closed checks
// are never read.
const QString kTables = QStringLiteral(
    "SELECT M.MASANO,M.XPOS,M.YPOS,M.KISIS,M.STATU,A.FISCOUNTER,A.KISI AS ADISYONKISI,"
    "A.TOPLAM,A.ASAATI,%1 AS ANO,0 AS OWN FROM MASALAR M "
    "LEFT JOIN ADISYON A ON A.DEPKODU=? AND A.MASANO=M.MASANO AND %2 WHERE M.DEPART=?");
const QString kOwnCheck =
    QStringLiteral("SELECT A.MASANO,0 AS XPOS,0 AS YPOS,0 AS KISIS,0 AS STATU,A.FISCOUNTER,"
                   "A.KISI AS ADISYONKISI,A.TOPLAM,A.ASAATI,%1 AS ANO,1 AS OWN FROM ADISYON A "
                   "WHERE A.DEPKODU=? AND A.MASANO=? AND %2");

// Where each column stands in a result, looked up once per statement.
struct Columns
{
    // These are the column positions in one result. refreshChecks builds them from a statement
    // with no layout or OWN columns.
    int tableNo, seats, status, x, y, fis, covers, total, opened, label, own;
    explicit Columns(const SqlResult& r)
        : tableNo(r.columnIndex(QStringLiteral("MASANO")))
        , seats(r.columnIndex(QStringLiteral("KISIS")))
        , status(r.columnIndex(QStringLiteral("STATU")))
        , x(r.columnIndex(QStringLiteral("XPOS")))
        , y(r.columnIndex(QStringLiteral("YPOS")))
        , fis(r.columnIndex(QStringLiteral("FISCOUNTER")))
        , covers(r.columnIndex(QStringLiteral("ADISYONKISI")))
        , total(r.columnIndex(QStringLiteral("TOPLAM")))
        , opened(r.columnIndex(QStringLiteral("ASAATI")))
        , label(r.columnIndex(QStringLiteral("ANO")))
        , own(r.columnIndex(QStringLiteral("OWN")))
    {
    }
};

void takeCheck(TableTile& t, const SqlResult& rows, const Columns& c, int i)
{
    // The LEFT JOIN leaves FISCOUNTER null for a table with no open check; every check field is
    // then emptied.
    t.occupied = !rows.value(i, c.fis).isNull();
    t.label = t.occupied ? rows.value(i, c.label).toString() : QString();
    t.checkCovers = t.occupied ? rows.value(i, c.covers).toInt() : 0;
    t.total = t.occupied ? Decimal::fromDouble(rows.value(i, c.total).toDouble()) : Decimal();
    t.opened = t.occupied ? RowShape::toDateTime(rows.value(i, c.opened)) : QDateTime();
}

TableTile tileOf(const SqlResult& rows, const Columns& c, int i)
{
    TableTile t;
    t.tableNo = rows.value(i, c.tableNo).toString();
    t.seats = rows.value(i, c.seats).toInt();
    t.status = rows.value(i, c.status).toInt();
    t.x = rows.value(i, c.x).toInt();
    t.y = rows.value(i, c.y).toInt();
    // OWN is 1 only in rows from the own-check statement. The c.own >= 0 test guards against a
    // column index below zero.
    t.own = c.own >= 0 && rows.value(i, c.own).toInt() == 1;
    takeCheck(t, rows, c, i);
    return t;
}

} // namespace

QString TableTile::colour() const
{
    // An open check decides the colour before the table's stored state, so a reserved table that
    // has a check shows as occupied.
    if (occupied)
        return occupiedColour();
    if (status == kReserved)
        return reservedColour();
    return status == kClosed ? closedColour() : freeColour();
}

int TableTile::minutesOpen(const QDateTime& now) const
{
    if (!occupied)
        return -1;
    if (!opened.isValid())
        return 0;
    // Counts whole minutes, rounded down, and a start time later than now gives 0. Example: opened
    // at 10:00:00 with now at 10:02:59 gives 179 seconds, so 2.
    return int(qMax<qint64>(0, opened.secsTo(now) / 60));
}

QString TablePage::labelExpression(TFSDM& sys) const
{
    // The label shows the check's document number before the waiter when so
    // set; a check without a number then shows a blank and the waiter.
    const bool withNumber = sys.config().readSwitch(
        QStringLiteral("Gorunum"), QStringLiteral("Adisyon Nosu Resmin Altında Gorunsun"),
        QStringLiteral("1"));
    const QString concat = sys.DB().dialect().concatOperator;
    // The database dialect supplies the concatenation operator. The same expression feeds every
    // tile statement, so labels read alike after a rebuild and after a refresh.
    return withNumber ? QStringLiteral("COALESCE(A.ADISYONNO,'') %1 ' ' %1 "
                                       "COALESCE(A.GARSONKODU,'')")
                            .arg(concat)
                      : QStringLiteral("COALESCE(A.GARSONKODU,'')");
}

void TablePage::clear()
{
    // Only a page that held something reports a full redraw, so clearing an empty page stays
    // silent.
    const bool had = !m_tiles.isEmpty() || !m_department.isEmpty();
    m_department.clear();
    m_tiles.clear();
    m_own = TableTile();
    m_index.clear();
    if (had)
        m_changes = {true, {}};
}

void TablePage::rebuild(TFSDM& sys, const QString& departmentCode, const QString& ownTable)
{
    clear();
    // A rebuild always asks for a full redraw, even for an empty department.
    m_changes = {true, {}};
    m_department = departmentCode;
    if (departmentCode.isEmpty())
        return;
    const QString label = labelExpression(sys);
    const QString open = CheckRow::openCondition(QStringLiteral("A"));
    QString sql = kTables.arg(label, open);
    // Both placeholders of the tables statement take the department: one joins that department's
    // checks, the other selects its tables.
    QVariantList params{departmentCode, departmentCode};
    if (!ownTable.isEmpty()) {
        sql += QStringLiteral(" UNION ALL ") + kOwnCheck.arg(label, open);
        params << departmentCode << ownTable;
        // From here on the own tile exists even if the waiter has no open check on that table; in
        // that case it stays free.
        m_own.tableNo = ownTable;
        m_own.own = true;
    }
    try {
        const SqlResult rows = sys.DB().query(sql, params);
        const Columns columns(rows);
        m_tiles.reserve(rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            TableTile t = tileOf(rows, columns, i);
            if (t.own)
                m_own = t;
            else
                m_tiles << t;
        }
    } catch (const DbError& e) {
        sys.messages().ReportError(e.message());
        // On failure the page keeps no tiles and an empty index. The department and own table stay
        // set, so later refreshes still run.
        m_tiles.clear();
        return;
    }
    // The index is built after the sort because it maps table numbers to positions in the sorted
    // list.
    TurkishOrder::sort(m_tiles, [](const TableTile& t) -> const QString& { return t.tableNo; });
    for (int i = 0; i < m_tiles.size(); ++i)
        m_index.insert(m_tiles[i].tableNo, i);
}

void TablePage::refreshChecks(TFSDM& sys)
{
    if (m_department.isEmpty())
        return;
    const QString sql =
        QStringLiteral(
            "SELECT A.MASANO,A.FISCOUNTER,A.KISI AS ADISYONKISI,A.TOPLAM,A.ASAATI,%1 AS ANO "
            "FROM ADISYON A "
            "WHERE A.DEPKODU=? AND %2")
            .arg(labelExpression(sys), CheckRow::openCondition(QStringLiteral("A")));
    // Open checks are keyed by table number; a tile whose table is missing from this map now has
    // no open check.
    QHash<QString, TableTile> open;
    try {
        const SqlResult rows = sys.DB().query(sql, {m_department});
        const Columns columns(rows);
        for (int i = 0; i < rows.size(); ++i) {
            TableTile t;
            takeCheck(t, rows, columns, i);
            open.insert(rows.value(i, columns.tableNo).toString(), t);
        }
    } catch (const DbError& e) {
        sys.messages().ReportError(e.message());
        return;
    }
    // Only the check fields are replaced; layout and state keep their rebuild values. A tile is
    // marked changed only when something differs.
    const auto take = [this, &open](TableTile& tile) {
        const auto check = open.constFind(tile.tableNo);
        TableTile fresh = tile;
        fresh.occupied = check != open.cend();
        fresh.label = fresh.occupied ? check->label : QString();
        fresh.checkCovers = fresh.occupied ? check->checkCovers : 0;
        fresh.total = fresh.occupied ? check->total : Decimal();
        fresh.opened = fresh.occupied ? check->opened : QDateTime();
        if (fresh == tile)
            return;
        tile = fresh;
        changed(tile.tableNo);
    };
    for (TableTile& tile : m_tiles)
        take(tile);
    // The own tile is refreshed from the same department-wide result.
    if (!m_own.tableNo.isEmpty())
        take(m_own);
}

void TablePage::refreshTable(TFSDM& sys, const QString& tableNo)
{
    if (m_department.isEmpty())
        return;
    const QString label = labelExpression(sys);
    const QString open = CheckRow::openCondition(QStringLiteral("A"));
    try {
        // The own table is read through its own statement, even when the same number is also a
        // department table.
        if (!m_own.tableNo.isEmpty() && tableNo == m_own.tableNo) {
            const SqlResult rows =
                sys.DB().query(kOwnCheck.arg(label, open), {m_department, tableNo});
            // No open check of his own: the tile stays, free.
            TableTile fresh;
            fresh.tableNo = m_own.tableNo;
            fresh.own = true;
            if (!rows.isEmpty())
                fresh = tileOf(rows, Columns(rows), 0);
            update(fresh);
            return;
        }
        // A table the last rebuild did not list is ignored; new tables appear only after a
        // rebuild.
        if (!m_index.contains(tableNo))
            return;
        // The extra condition narrows the tables statement to one table, so its three parameters
        // are the department, the department again and the table.
        const SqlResult rows =
            sys.DB().query(kTables.arg(label, open) + QStringLiteral(" AND M.MASANO=?"),
                           {m_department, m_department, tableNo});
        // With no row the tile stays as it was.
        if (!rows.isEmpty())
            update(tileOf(rows, Columns(rows), 0));
    } catch (const DbError& e) {
        sys.messages().ReportError(e.message());
    }
}

void TablePage::update(const TableTile& fresh)
{
    if (fresh.own) {
        if (m_own == fresh)
            return;
        m_own = fresh;
        changed(fresh.tableNo);
        return;
    }
    const auto at = m_index.constFind(fresh.tableNo);
    // Tiles are matched by table number; an unknown table or an identical tile records nothing.
    if (at == m_index.cend() || m_tiles[*at] == fresh)
        return;
    m_tiles[*at] = fresh;
    changed(fresh.tableNo);
}

void TablePage::changed(const QString& tableNo)
{
    // Once a full redraw is pending the list is not grown, and each table is listed at most once.
    if (!m_changes.all && !m_changes.tables.contains(tableNo))
        m_changes.tables << tableNo;
}

TablePage::Changes TablePage::takeChanges()
{
    // Hands over the pending changes and starts a new empty set, so each change is reported once.
    return std::exchange(m_changes, Changes{});
}

const TableTile* TablePage::ownTile() const
{
    // Null when the last rebuild had no own table.
    return m_own.tableNo.isEmpty() ? nullptr : &m_own;
}

const TableTile* TablePage::find(const QString& tableNo) const
{
    const auto at = m_index.constFind(tableNo);
    if (at != m_index.cend())
        return &m_tiles[*at];
    // The department tiles are looked up first, and an empty number never matches the own tile.
    return !tableNo.isEmpty() && tableNo == m_own.tableNo ? &m_own : nullptr;
}

} // namespace kavro
