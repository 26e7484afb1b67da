#include "terminal/emptychecks.h"

#include "bill/checkrow.h"
#include "data/norvanedb.h"

namespace kavro {

namespace {

// NOT EXISTS rather than NOT IN: a line row without a check number must not
// make every check look as if it had lines.
const QString kWithoutLines =
    QStringLiteral("NOT EXISTS (SELECT 1 FROM ADSSATIR L WHERE L.FISCOUNTER=ADISYON.FISCOUNTER)");

} // namespace

bool EmptyChecks::hasRows(qint64 fisCounter)
{
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM ADSSATIR WHERE FISCOUNTER=?"),
                       {fisCounter})
               .toLongLong() > 0;
}

bool EmptyChecks::removeIfEmpty(qint64 fisCounter)
{
    return m_db.execute(QStringLiteral("DELETE FROM ADISYON WHERE FISCOUNTER=? AND %1 AND %2")
                            .arg(CheckRow::openCondition(), kWithoutLines),
                        {fisCounter}) > 0;
}

int EmptyChecks::removeDepartmentChecks(const QString& departmentCode,
                                        const QDateTime& openedBefore)
{
    return m_db.execute(QStringLiteral("DELETE FROM ADISYON WHERE DEPKODU=? AND %1 AND %2 AND "
                                       "(ASAATI IS NULL OR ASAATI<?)")
                            .arg(CheckRow::openCondition(), kWithoutLines),
                        {departmentCode, openedBefore});
}

} // namespace kavro
