/*
 * Finds the next free "table/n" for an additional check. It reads the table numbers of the
 * department's open checks that begin with the base table and a slash, then counts up from the
 * starting number past every number taken.
 */
#include "bill/extrachecknumber.h"

#include "bill/checkrow.h"
#include "data/norvanedb.h"
#include "data/sqlresult.h"

#include <QSet>

namespace kavro {

QString ExtraCheckNumber::baseTable(const QString& tableNo)
{
    const qsizetype slash = tableNo.indexOf(QLatin1Char('/'));
    return slash < 0 ? tableNo : tableNo.left(slash);
}

QString ExtraCheckNumber::next(TNorvaneDB& db, const QString& department, const QString& table,
                               int from)
{
    const QString prefix = baseTable(table) + QLatin1Char('/');
    // Compared by a bound prefix, not LIKE: a table number may hold "%" or
    // "_", and the engines disagree on LIKE's letter case.
    const SqlResult rows =
        db.query(QStringLiteral("SELECT MASANO FROM ADISYON WHERE DEPKODU=? AND %1 AND "
                                "SUBSTR(MASANO,1,?)=?")
                     .arg(CheckRow::openCondition()),
                 {department, qint64(prefix.size()), prefix});
    QSet<int> taken;
    for (int i = 0; i < rows.size(); ++i) {
        bool ok = false;
        // Only whole numbers after the prefix count: "12/3" gives 3, while a tail such as "3a"
        // fails toInt and is skipped.
        const int n = rows.value(i, 0).toString().mid(prefix.size()).toInt(&ok);
        if (ok)
            taken.insert(n);
    }
    // A `from` of 0 or below starts at 1; with 1, 2 and 4 taken, the loop stops at 3.
    int n = qMax(from, 1);
    while (taken.contains(n))
        ++n;
    return prefix + QString::number(n);
}

} // namespace kavro
