#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace kavro {

class TDDSet;
class TFSDM;

// The general table editor without its widgets: any table of the
// connection in an editable grid, for the hotel's IT person. The tables that
// hold who may do what, the settings, the log and the counters are refused,
// and columns that hold passwords or keypad codes are never read, so they
// can be neither shown nor changed here. The table opened is always a name
// of the connection's own list, never the text typed; changes go through
// the dataset and so to the log; the row limit is the server's.
class TableEditor
{
public:
    explicit TableEditor(TFSDM& system);
    ~TableEditor();
    TableEditor(const TableEditor&) = delete;
    TableEditor& operator=(const TableEditor&) = delete;

    static QString caption() { return QStringLiteral("Table Edit"); }
    static QString namedPassword() { return QStringLiteral("Genel Tablolar"); }
    static const QStringList& tabNames();
    // Users, rights, settings, the log, counters and connection strings.
    static const QStringList& systemTables();
    static bool isSystemTable(const QString& table);

    // Throws UserRefusal unless a user is logged in whose group may change
    // the form's data (without a rights row, the user's level decides).
    void requireRight();

    // The connection's tables, the refused ones left out, sorted.
    QStringList tableNames();
    // The tabs that name a table of this database.
    QStringList tabsShown();

    // Opens `name` (found without regard to case in the connection's list).
    // Throws UserRefusal for an unknown or refused table; DbError.
    void openTable(const QString& name);
    QString currentTable() const { return m_table; }
    TDDSet* dataset() { return m_data.get(); }
    // The columns the grid shows: every column but the secret ones.
    QStringList columns() const { return m_columns; }

    int rowLimit() const { return m_rowLimit; }
    void setRowLimit(int rows) { m_rowLimit = rows > 0 ? rows : 1; }

    static QString refusedText(const QString& table)
    {
        return QStringLiteral("%1 tablosu burada değiştirilemez.").arg(table);
    }

private:
    TFSDM& m_sys;
    std::unique_ptr<TDDSet> m_data;
    QString m_table;
    QStringList m_columns;
    QStringList m_allTables;
    int m_rowLimit = 1000;
};

} // namespace kavro
