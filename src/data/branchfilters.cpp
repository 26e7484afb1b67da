/*
 * Turns comma-enclosed branch code lists into SQL conditions and runs an interactive branch
 * picker. `codes` splits a list and drops blanks, and both filter builders and the picker start
 * from it. The filters quote each code as a literal. The picker loads the branch lines, marks
 * those already in the current list, and loops through Interaction choices until the user confirms
 * or cancels. It then joins the checked codes back into the enclosed form.
 */
#include "data/branchfilters.h"

#include "data/interaction.h"
#include "data/norvanedb.h"
#include "data/sqldialect.h"
#include "data/sqltext.h"

#include <QRegularExpression>

#include <stdexcept>

namespace kavro {

using sqltext::QuoteSql;

QStringList BranchFilters::codes(const QString& list)
{
    QStringList out;
    // ",A,,B," splits into "", "A", "", "B", ""; trimming and skipping blanks leaves A and B, so
    // both enclosed and plain lists work.
    for (const QString& part : list.split(QLatin1Char(','))) {
        const QString code = part.trimmed();
        if (!code.isEmpty())
            out << code;
    }
    return out;
}

QString BranchFilters::BranchFilter(const QString& list)
{
    const QStringList c = codes(list);
    if (c.isEmpty())
        return QStringLiteral(" 1=1 ");
    QStringList quoted;
    for (const QString& code : c)
        quoted << QuoteSql(code);
    return QStringLiteral(" (SUBEID IN (SELECT SUBEID FROM SUBELER WHERE SUBEKODU IN (") +
           quoted.join(QLatin1Char(',')) + QStringLiteral(") )) ");
}

QString BranchFilters::BranchLikeFilter(const QString& list, const QString& column)
{
    // The column is pasted into the SQL text unquoted, so only an identifier, optionally dotted,
    // is accepted.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_.]*$"));
    if (!name.match(column).hasMatch())
        throw std::invalid_argument("branch filter on an invalid column name");
    const QStringList c = codes(list);
    if (c.isEmpty())
        return QString();
    QStringList parts;
    for (const QString& code : c)
        parts << QLatin1Char('(') + column + QStringLiteral(" LIKE ") +
                     QuoteSql(QStringLiteral("%,") + code + QStringLiteral(",%")) +
                     QLatin1Char(')');
    return parts.join(QStringLiteral(" OR ")) + QStringLiteral(" OR ") +
           QStringLiteral(" COALESCE(") + column + QStringLiteral(",'')=''");
}

std::optional<QString> BranchFilters::ChooseBranches(TNorvaneDB& db, Interaction& interaction,
                                                     const QString& statement,
                                                     const QString& currentList,
                                                     const QString& userList)
{
    const SqlDialect& d = db.dialect();
    QStringList lines;
    if (statement.trimmed().isEmpty()) {
        const QString sql = QStringLiteral("SELECT SUBEKODU %1 ' ' %1 COALESCE(SUBEADI,'') "
                                           "FROM SUBELER ORDER BY SUBEKODU")
                                .arg(d.concatOperator);
        const QStringList own = codes(userList);
        for (const QVariantList& row : db.query(sql).rows()) {
            const QString line = row.value(0).toString();
            // The code is the first space-separated word of the line, so it is compared with the
            // user's list here and with the current list below.
            const QString code = line.section(QLatin1Char(' '), 0, 0);
            if (own.isEmpty() || own.contains(code, Qt::CaseInsensitive))
                lines << line;
        }
    } else {
        for (const QVariantList& row : db.query(statement).rows())
            lines << row.value(0).toString();
    }

    QList<bool> checked;
    const QStringList current = codes(currentList);
    for (const QString& line : lines)
        checked << current.contains(line.section(QLatin1Char(' '), 0, 0), Qt::CaseInsensitive);

    // The check list as a sequence of choices: each choice toggles a line,
    // the last item confirms.
    const QString done = QStringLiteral("Tamam");
    for (;;) {
        QStringList items;
        for (int i = 0; i < lines.size(); ++i)
            items << (checked[i] ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + lines[i];
        items << done;
        const std::optional<int> pick =
            interaction.chooseItem(QStringLiteral("Liste"), items, int(items.size()) - 1);
        if (!pick)
            return std::nullopt;
        // The last item, "Tamam", sits at index lines.size(), so picking it, or any index outside
        // the lines, ends the loop; a missing pick cancels the whole choice.
        if (*pick < 0 || *pick >= lines.size())
            break;
        checked[*pick] = !checked[*pick];
    }
    QString result;
    for (int i = 0; i < lines.size(); ++i) {
        if (checked[i])
            result += QLatin1Char(',') + lines[i].section(QLatin1Char(' '), 0, 0);
    }
    // Each checked code added a leading comma; this trailing one closes the list, giving ",A,B,",
    // while no checks leave it empty.
    if (!result.isEmpty())
        result += QLatin1Char(',');
    return result;
}

} // namespace kavro
