/*
 * Opens any table of the connection for free editing, except the system tables and, through the
 * column filter, the secret columns. Callers should first call tabsShown or tableNames to fill the
 * choices, then openTable. openTable checks the form right, resolves the typed name against the
 * connection's own table list, and builds a dataset over the filtered and quoted columns. The
 * dataset, table name and column list are stored as the current table only after the dataset has
 * opened.
 */
#include "forms/tableeditor.h"

#include "data/ddset.h"
#include "data/ddsetfield.h"
#include "data/norvanedb.h"
#include "data/sessionvalues.h"
#include "data/sqldialect.h"
#include "data/systemdatamodule.h"
#include "data/userrefusal.h"
#include "data/userrights.h"

namespace kavro {

TableEditor::TableEditor(TFSDM& system)
    : m_sys(system)
{
}

TableEditor::~TableEditor() = default;

const QStringList& TableEditor::tabNames()
{
    static const QStringList names = {QStringLiteral("MASALAR"), QStringLiteral("GARSON"),
                                      QStringLiteral("DEPART"),  QStringLiteral("URUNGRUP"),
                                      QStringLiteral("URUN"),    QStringLiteral("MUSTERI")};
    return names;
}

const QStringList& TableEditor::systemTables()
{
    static const QStringList names = {
        QStringLiteral("USER"),            // users
        QStringLiteral("USERD"),           // form rights of users and groups
        QStringLiteral("ERISIM"),          // who logged in when
        QStringLiteral("GARSONGRUPYETKI"), // waiter groups' rights
        QStringLiteral("CONFIG"),          // settings
        QStringLiteral("PTARIH"),          // the programme date, changed by its own procedure
        QStringLiteral("LOG"),             // the change log
        QStringLiteral("LOGLISTESI"),
        QStringLiteral("SAYACLAR"),  // counters of ids and document numbers
        QStringLiteral("TDCONNSTR"), // connection strings
        QStringLiteral("SUBELER"),   // branches with their connection strings
    };
    return names;
}

bool TableEditor::isSystemTable(const QString& table)
{
    // Trimming and upper-casing first means " user " or "Log" are refused just like "USER" and
    // "LOG".
    return systemTables().contains(table.trimmed().toUpper());
}

void TableEditor::requireRight()
{
    // Both checks read the session, so a refusal comes before any database work; the rights check
    // is made against this form's caption under the user's group.
    if (m_sys.session().userCode.isEmpty())
        throw UserRefusal(QStringLiteral("Önce kullanıcı girişi yapılmalı."));
    if (!m_sys.rights().CanEdit(m_sys.session().userGroup, caption()))
        throw UserRefusal(
            QStringLiteral("\"%1\" formunda değiştirme yetkiniz yok.").arg(caption()));
}

QStringList TableEditor::tableNames()
{
    // Each call asks the connection again, so tables created since the last call appear. Names are
    // upper-cased here, which is what lets openTable match typed text without regard to case.
    m_allTables = m_sys.DB().tableNames();
    QStringList out;
    for (const QString& t : std::as_const(m_allTables)) {
        if (!isSystemTable(t) && isPlainIdentifier(t))
            out << t.toUpper();
    }
    out.sort();
    return out;
}

QStringList TableEditor::tabsShown()
{
    const QStringList tables = tableNames();
    QStringList out;
    // The tabs keep the fixed order of tabNames, not the sorted order, and a tab whose table is
    // missing is dropped.
    for (const QString& tab : tabNames()) {
        if (tables.contains(tab))
            out << tab;
    }
    return out;
}

void TableEditor::openTable(const QString& name)
{
    requireRight();
    const QString wanted = name.trimmed().toUpper();
    // A system table is refused with its own message before the lookup, so the user learns that it
    // exists but may not be changed, rather than reading "not found".
    if (isSystemTable(wanted))
        throw UserRefusal(refusedText(wanted));
    // Only a name of the connection's own list reaches a statement.
    const QStringList tables = tableNames();
    const qsizetype at = tables.indexOf(wanted);
    if (at < 0)
        throw UserRefusal(QStringLiteral("Tablo bulunamadı: %1").arg(name.trimmed()));
    // From here on the listed name is used, never the caller's text.
    const QString table = tables.at(at);

    QStringList columns;
    // Secret columns are dropped before the statement is built, so their values are never fetched
    // into the grid.
    for (const QString& c : m_sys.DB().columnNames(table)) {
        if (!isSecretColumn(c) && isPlainIdentifier(c))
            columns << c.toUpper();
    }
    // A table that is left with no columns after the filter is treated like a refused table.
    if (columns.isEmpty())
        throw UserRefusal(refusedText(table));

    auto data = std::make_unique<TDDSet>(m_sys);
    data->eTableName = table;
    QStringList quoted;
    for (const QString& c : std::as_const(columns))
        quoted << m_sys.DB().dialect().id(c);
    // Each column name is quoted by the connection's SQL dialect and the names are joined with
    // commas, for example "ADI,KODU" after quoting.
    data->eColumns = quoted.join(QLatin1Char(','));
    data->eTop = QString::number(m_rowLimit);
    // The branch and user filters belong to the forms; here the whole table
    // is the point.
    data->eFilterOptions = foNotUseUserFilter | foNotUseSubeFilter;
    // Open runs before anything is stored. If it throws, the previously opened dataset, table name
    // and columns are kept as they were.
    data->Open();
    m_data = std::move(data);
    m_table = table;
    m_columns = columns;
}

} // namespace kavro
