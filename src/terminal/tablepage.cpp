#include "terminal/tablepage.h"

#include "bill/checkrow.h"
#include "data/dberror.h"
#include "data/systemdatamodule.h"
#include "terminal/turkishorder.h"

#include <utility>

namespace kavro {

namespace {

// A table's tiles with the open check of each table, if it has one (the
// open-check index is unique, so there is at most one). The check is joined
// through that index: the day's closed checks are never read.
const QString kTables = QStringLiteral(
    "SELECT M.MASANO,M.XPOS,M.YPOS,M.KISIS,M.STATU,A.FISCOUNTER,A.KISI AS ADISYONKISI,"
    "%1 AS ANO FROM MASALAR M LEFT JOIN ADISYON A ON A.DEPKODU=? AND A.MASANO=M.MASANO AND %2 "
    "WHERE M.DEPART=?");

// Where each column stands in a result, looked up once per statement.
struct Columns
{
    int tableNo, seats, status, x, y, fis, covers, label;
    explicit Columns(const SqlResult& r)
        : tableNo(r.columnIndex(QStringLiteral("MASANO")))
        , seats(r.columnIndex(QStringLiteral("KISIS")))
        , status(r.columnIndex(QStringLiteral("STATU")))
        , x(r.columnIndex(QStringLiteral("XPOS")))
        , y(r.columnIndex(QStringLiteral("YPOS")))
        , fis(r.columnIndex(QStringLiteral("FISCOUNTER")))
        , covers(r.columnIndex(QStringLiteral("ADISYONKISI")))
        , label(r.columnIndex(QStringLiteral("ANO")))
    {
    }
};

void takeCheck(TableTile& t, const SqlResult& rows, const Columns& c, int i)
{
    t.occupied = !rows.value(i, c.fis).isNull();
    t.label = t.occupied ? rows.value(i, c.label).toString() : QString();
    t.checkCovers = t.occupied ? rows.value(i, c.covers).toInt() : 0;
}

TableTile tileOf(const SqlResult& rows, const Columns& c, int i)
{
    TableTile t;
    t.tableNo = rows.value(i, c.tableNo).toString();
    t.seats = rows.value(i, c.seats).toInt();
    t.status = rows.value(i, c.status).toInt();
    t.x = rows.value(i, c.x).toInt();
    t.y = rows.value(i, c.y).toInt();
    takeCheck(t, rows, c, i);
    return t;
}

} // namespace

QString TableTile::colour() const
{
    return occupied ? occupiedColour() : freeColour();
}

QString TablePage::labelExpression(TFSDM& sys) const
{
    // The label shows the check's document number before the waiter when so
    // set; a check without a number then shows a blank and the waiter.
    const bool withNumber = sys.config().readSwitch(
        QStringLiteral("Gorunum"), QStringLiteral("Adisyon Nosu Resmin Altında Gorunsun"),
        QStringLiteral("1"));
    const QString concat = sys.DB().dialect().concatOperator;
    return withNumber ? QStringLiteral("COALESCE(A.ADISYONNO,'') %1 ' ' %1 "
                                       "COALESCE(A.GARSONKODU,'')")
                            .arg(concat)
                      : QStringLiteral("COALESCE(A.GARSONKODU,'')");
}

void TablePage::clear()
{
    const bool had = !m_tiles.isEmpty() || !m_department.isEmpty();
    m_department.clear();
    m_tiles.clear();
    m_index.clear();
    if (had)
        m_changes = {true, {}};
}

void TablePage::rebuild(TFSDM& sys, const QString& departmentCode)
{
    clear();
    m_changes = {true, {}};
    m_department = departmentCode;
    if (departmentCode.isEmpty())
        return;
    const QString sql =
        kTables.arg(labelExpression(sys), CheckRow::openCondition(QStringLiteral("A")));
    try {
        const SqlResult rows = sys.DB().query(sql, {departmentCode, departmentCode});
        const Columns columns(rows);
        m_tiles.reserve(rows.size());
        for (int i = 0; i < rows.size(); ++i)
            m_tiles << tileOf(rows, columns, i);
    } catch (const DbError& e) {
        sys.messages().ReportError(e.message());
        m_tiles.clear();
        return;
    }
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
            "SELECT A.MASANO,A.FISCOUNTER,A.KISI AS ADISYONKISI,%1 AS ANO FROM ADISYON A "
            "WHERE A.DEPKODU=? AND %2")
            .arg(labelExpression(sys), CheckRow::openCondition(QStringLiteral("A")));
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
    for (TableTile& tile : m_tiles) {
        const auto check = open.constFind(tile.tableNo);
        const bool occupied = check != open.cend();
        const QString label = occupied ? check->label : QString();
        const int covers = occupied ? check->checkCovers : 0;
        if (tile.occupied == occupied && tile.label == label && tile.checkCovers == covers)
            continue;
        tile.occupied = occupied;
        tile.label = label;
        tile.checkCovers = covers;
        changed(tile.tableNo);
    }
}

void TablePage::refreshTable(TFSDM& sys, const QString& tableNo)
{
    if (m_department.isEmpty() || !m_index.contains(tableNo))
        return;
    const QString sql =
        kTables.arg(labelExpression(sys), CheckRow::openCondition(QStringLiteral("A"))) +
        QStringLiteral(" AND M.MASANO=?");
    try {
        const SqlResult rows = sys.DB().query(sql, {m_department, m_department, tableNo});
        if (!rows.isEmpty())
            update(tileOf(rows, Columns(rows), 0));
    } catch (const DbError& e) {
        sys.messages().ReportError(e.message());
    }
}

void TablePage::update(const TableTile& fresh)
{
    const auto at = m_index.constFind(fresh.tableNo);
    if (at == m_index.cend() || m_tiles[*at] == fresh)
        return;
    m_tiles[*at] = fresh;
    changed(fresh.tableNo);
}

void TablePage::changed(const QString& tableNo)
{
    if (!m_changes.all && !m_changes.tables.contains(tableNo))
        m_changes.tables << tableNo;
}

TablePage::Changes TablePage::takeChanges()
{
    return std::exchange(m_changes, Changes{});
}

const TableTile* TablePage::find(const QString& tableNo) const
{
    const auto at = m_index.constFind(tableNo);
    return at == m_index.cend() ? nullptr : &m_tiles[*at];
}

} // namespace kavro
