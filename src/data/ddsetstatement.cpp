/*
 * Assembles a dataset's SELECT text and its bound parameter list from the dataset's properties. A
 * plain table name is quoted through the SqlDialect, and the dialect's row limit is added at the
 * end. tableOfStatement reads the table name back out of such text.
 */
#include "data/ddsetstatement.h"

#include "data/dberror.h"
#include "data/ddsetfield.h"
#include "data/sqldialect.h"

#include <QRegularExpression>
#include <QStringList>

namespace kavro {

DDSetQuery DDSetStatement::build(const DDSetProperties& p, const SqlDialect& d)
{
    DDSetQuery q;
    QString table = p.eTableName;
    // Longer names are table expressions and go into the statement unchecked and unquoted.
    if (table.size() <= kTableNameLimit) {
        if (!isPlainIdentifier(table))
            throw DbError(QStringLiteral("Geçersiz tablo adı: %1").arg(table));
        table = d.id(table);
    }
    // -1 means no limit; an empty eTop leaves it so, while 0 is accepted as a limit.
    int limit = -1;
    if (!p.eTop.trimmed().isEmpty()) {
        bool ok = false;
        limit = p.eTop.trimmed().toInt(&ok);
        if (!ok || limit < 0)
            throw DbError(QStringLiteral("Geçersiz kayıt sayısı: %1").arg(p.eTop));
    }

    q.sql = p.eDistinct ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ");
    if (!p.eColumns.isEmpty())
        q.sql += p.eColumns + QStringLiteral(" FROM ") + table;
    else
        q.sql += QStringLiteral(" * FROM ") + table;

    QStringList conditions;
    // Conditions and their parameters are added in the same order (main, then user, then branch
    // filter), so each ? lines up with its value. A condition switched off by its option drops its
    // parameters too.
    const auto add = [&](const QString& condition, const QVariantList& params, FilterOption off) {
        if (condition.trimmed().isEmpty() || p.eFilterOptions.testFlag(off))
            return;
        conditions << QStringLiteral(" (") + condition + QStringLiteral(") ");
        q.params += params;
    };
    add(p.eFilter, p.eFilterParams, foNotUseFilter);
    add(p.eFilterUser, p.eFilterUserParams, foNotUseUserFilter);
    add(p.eFilterSube, p.eFilterSubeParams, foNotUseSubeFilter);
    if (!conditions.isEmpty())
        q.sql += QStringLiteral(" WHERE (") + conditions.join(QStringLiteral(" AND ")) +
                 QStringLiteral(")");
    if (!p.eOrder.isEmpty())
        q.sql += QStringLiteral(" ORDER BY ") + p.eOrder + QStringLiteral(" ");
    if (limit >= 0)
        q.sql += d.limit(limit);
    return q;
}

QString DDSetStatement::tableOfStatement(const QString& sql)
{
    // Only the first FROM counts, and the name runs up to the next whitespace: FROM "Items" i
    // gives ITEMS, and FROM A,B gives A,B.
    static const QRegularExpression from(QStringLiteral("\\bFROM\\s+(\\S+)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = from.match(sql);
    if (!m.hasMatch())
        return {};
    QString name = m.captured(1).toUpper();
    name.remove(QLatin1Char('"'));
    name.remove(QLatin1Char('['));
    name.remove(QLatin1Char(']'));
    return name;
}

} // namespace kavro
