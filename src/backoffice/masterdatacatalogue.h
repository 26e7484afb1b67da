#pragma once

#include "data/tabledef.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kavro {

// One table of an outlet's master data as it travels to and from a
// spreadsheet: which columns a file may carry, how a row of the file finds
// its row in the table, and what a new row starts with.
struct MasterTable
{
    QString name;        // the table's own name, also the word on the command line
    QString formCaption; // the form whose rights guard the table
    // The row id the system gives (empty when the key is typed by people).
    QString idColumn;
    // The columns people know a row by; unique over the table. Empty: a row
    // is found by its id only.
    QStringList naturalKey;
    QList<ColumnDef> columns; // every column a file may carry, in the table's order
    QStringList mandatory;    // never empty on a stored row
    // Kept in the table, never read into a file nor taken from one: keypad
    // codes and passwords.
    QStringList writeOnly;
    QStringList timeOfDay;                   // date-times of which only the time counts ("17:00")
    QStringList nonNegative;                 // prices and rates
    QHash<QString, QVariant> newRowDefaults; // for columns a file leaves out

    const ColumnDef* column(const QString& name) const; // case-insensitive; null when none
    bool isMandatory(const QString& column) const { return mandatory.contains(column); }
    bool isTimeOfDay(const QString& column) const { return timeOfDay.contains(column); }
    // The columns a file holds, in the table's order.
    QStringList columnNames() const;
};

// The master-data tables a manager may keep in a spreadsheet: product
// groups, products, department prices, happy hours, departments, tables and
// waiters. Any other table is refused, so a table name from the command line
// never reaches a statement unless it is one of these.
class MasterDataCatalogue
{
public:
    static const QList<MasterTable>& tables();
    // The table of this name (case-insensitive), or null.
    static const MasterTable* find(const QString& name);
    static QStringList names();
    static QString unknownTableText(const QString& name);
};

} // namespace kavro
