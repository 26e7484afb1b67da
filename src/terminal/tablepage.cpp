#include "terminal/tablepage.h"

#include "bill/checkrow.h"
#include "data/dberror.h"
#include "data/systemdatamodule.h"
#include "terminal/turkishorder.h"

#include <algorithm>

namespace kavro {

QString TableTile::colour() const
{
    return occupied ? occupiedColour() : freeColour();
}

void TablePage::rebuild(TFSDM& sys, const QString& departmentCode)
{
    m_tiles.clear();
    if (departmentCode.isEmpty())
        return;
    TNorvaneDB& db = sys.DB();
    const QString concat = db.dialect().concatOperator;
    // The label shows the check's document number before the waiter when so
    // set; a check without a number then shows a blank and the waiter.
    const bool withNumber = sys.config().readSwitch(
        QStringLiteral("Gorunum"), QStringLiteral("Adisyon Nosu Resmin Altında Gorunsun"),
        QStringLiteral("1"));
    const QString label = withNumber ? QStringLiteral("COALESCE(A.ADISYONNO,'') %1 ' ' %1 "
                                                      "COALESCE(A.GARSONKODU,'')")
                                           .arg(concat)
                                     : QStringLiteral("COALESCE(A.GARSONKODU,'')");
    const QString open = CheckRow::openCondition(QStringLiteral("A"));
    const QString sql =
        QStringLiteral(
            "SELECT M.MASANO,M.XPOS,M.YPOS,M.KISIS,M.STATU,"
            "(SELECT MIN(A.KISI) FROM ADISYON A WHERE A.MASANO=M.MASANO AND A.DEPKODU=? AND %2) "
            "AS ADISYONKISI,"
            "(SELECT MIN(%1) FROM ADISYON A WHERE A.MASANO=M.MASANO AND A.DEPKODU=? AND %2) AS ANO,"
            "(SELECT COUNT(*) FROM ADISYON A WHERE A.MASANO=M.MASANO AND A.DEPKODU=? AND %2) "
            "AS ACIK "
            "FROM MASALAR M WHERE M.DEPART=?")
            .arg(label, open);
    try {
        const SqlResult rows =
            db.query(sql, {departmentCode, departmentCode, departmentCode, departmentCode});
        m_tiles.reserve(rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            TableTile t;
            t.tableNo = rows.text(i, QStringLiteral("MASANO"));
            t.label = rows.text(i, QStringLiteral("ANO"));
            t.occupied = rows.value(i, QStringLiteral("ACIK")).toInt() > 0;
            t.seats = rows.value(i, QStringLiteral("KISIS")).toInt();
            t.status = rows.value(i, QStringLiteral("STATU")).toInt();
            t.checkCovers = rows.value(i, QStringLiteral("ADISYONKISI")).toInt();
            t.x = rows.value(i, QStringLiteral("XPOS")).toInt();
            t.y = rows.value(i, QStringLiteral("YPOS")).toInt();
            m_tiles << t;
        }
    } catch (const DbError& e) {
        sys.messages().ReportError(e.message());
        m_tiles.clear();
        return;
    }
    std::stable_sort(m_tiles.begin(), m_tiles.end(), [](const TableTile& a, const TableTile& b) {
        return TurkishOrder::less(a.tableNo, b.tableNo);
    });
}

const TableTile* TablePage::find(const QString& tableNo) const
{
    for (const TableTile& t : m_tiles) {
        if (t.tableNo == tableNo)
            return &t;
    }
    return nullptr;
}

} // namespace kavro
