/*
 * Combines parameterised WHERE fragments. Each non-empty part is put in brackets and joined, and
 * the values are appended in the same order as the texts, so each `?` keeps its value.
 */
#include "forms/sqlcondition.h"

namespace kavro {

namespace {

SqlCondition joined(const QList<SqlCondition>& parts, const QString& joiner)
{
    SqlCondition out;
    QStringList texts;
    int used = 0;
    for (const SqlCondition& p : parts) {
        if (p.isEmpty())
            continue;
        // allOf of {"A=?",[1]}, an empty part and {"B=? OR C=?",[2,3]} gives "(A=?) AND (B=? OR
        // C=?)" with [1,2,3].
        texts << QLatin1Char('(') + p.sql.trimmed() + QLatin1Char(')');
        out.params += p.params;
        ++used;
    }
    // When every part is empty, the result is empty rather than "()".
    if (used == 0)
        return {};
    out.sql = texts.join(joiner);
    return out;
}

} // namespace

SqlCondition SqlCondition::allOf(const QList<SqlCondition>& parts)
{
    return joined(parts, QStringLiteral(" AND "));
}

SqlCondition SqlCondition::anyOf(const QList<SqlCondition>& parts)
{
    return joined(parts, QStringLiteral(" OR "));
}

SqlCondition SqlCondition::negated() const
{
    if (isEmpty())
        return {};
    return {QStringLiteral("NOT (") + sql.trimmed() + QLatin1Char(')'), params};
}

SqlCondition SqlCondition::bracketed() const
{
    if (isEmpty())
        return {};
    return {QLatin1Char('(') + sql.trimmed() + QLatin1Char(')'), params};
}

} // namespace kavro
