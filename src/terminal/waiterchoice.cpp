/*
 * Looks up the waiters a department may use, all from the GARSON table. of reads every waiter
 * whose code is not empty, in code order, and keeps those WaiterLogin::listOffers allows for the
 * department. byName sorts that list again with TurkishOrder. find looks up one exact code, and
 * codeOf cuts the code out of a text, such as a listed entry, so that find can take it.
 */
#include "terminal/waiterchoice.h"

#include "data/norvanedb.h"
#include "data/sqlresult.h"
#include "tables/waiterlogin.h"
#include "terminal/turkishorder.h"

namespace kavro {

QList<WaiterEntry> WaiterChoice::of(TNorvaneDB& db, const QString& department)
{
    // The department list is matched here rather than by LIKE in the
    // statement: a code is found as a whole, whatever characters it holds.
    QList<WaiterEntry> out;
    db.forEachRow(QStringLiteral("SELECT GKODU,GADI,DEPKODU FROM GARSON WHERE GKODU IS NOT NULL "
                                 "AND GKODU<>'' ORDER BY GKODU"),
                  {}, [&](const QVariantList& row) {
                      if (WaiterLogin::listOffers(row.value(2).toString(), department))
                          out << WaiterEntry{row.value(0).toString(), row.value(1).toString()};
                  });
    return out;
}

QList<WaiterEntry> WaiterChoice::byName(TNorvaneDB& db, const QString& department)
{
    QList<WaiterEntry> out = of(db, department);
    TurkishOrder::sort(out, [](const WaiterEntry& w) -> const QString& { return w.name; });
    return out;
}

std::optional<WaiterEntry> WaiterChoice::find(TNorvaneDB& db, const QString& code,
                                              const QString& department)
{
    // Blanks around the code are dropped, and a code that is empty or blank finds nobody without
    // running a query.
    const QString wanted = code.trimmed();
    if (wanted.isEmpty())
        return std::nullopt;
    const SqlResult rows =
        db.query(QStringLiteral("SELECT GKODU,GADI,DEPKODU FROM GARSON WHERE GKODU=?"), {wanted});
    // Several rows with the same code are tried in turn, and the first one the department allows
    // is returned.
    for (int i = 0; i < rows.size(); ++i) {
        if (WaiterLogin::listOffers(rows.value(i, 2).toString(), department))
            return WaiterEntry{rows.value(i, 0).toString(), rows.value(i, 1).toString()};
    }
    return std::nullopt;
}

QString WaiterChoice::codeOf(const QString& text)
{
    // Only the first colon splits: "07:A:B" gives "07", and " 12 " with no colon gives "12".
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    return (colon < 0 ? text : text.left(colon)).trimmed();
}

} // namespace kavro
