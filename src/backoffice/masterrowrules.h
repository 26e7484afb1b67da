#pragma once

#include "backoffice/masterdatacatalogue.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kavro {

class TNorvaneDB;

// The rules a row of master data keeps whichever way it arrives: mandatory
// columns filled, prices not negative, references to groups, departments,
// products and waiter groups that exist, and the rules of table numbers and
// waiter codes (no "Z" of a closed check; a table of a hall never numbered
// with the code of a waiter of that hall). The rows it compares with are read
// once, at construction.
class MasterRowRules
{
public:
    using Row = QHash<QString, QVariant>; // column name (upper case) -> value

    MasterRowRules(TNorvaneDB& db, const MasterTable& table);

    // The reasons the row is refused; empty when it may be stored.
    QStringList check(const Row& row) const;

    // The columns a stored row must be read with for `check`.
    static QStringList columnsNeeded(const MasterTable& table);

private:
    QSet<QString> codes(const QString& sql) const;
    QStringList checkProduct(const Row& row) const;
    QStringList checkPricedProduct(const Row& row) const;
    QStringList checkTable(const Row& row) const;
    QStringList checkWaiter(const Row& row) const;

    TNorvaneDB& m_db;
    const MasterTable& m_table;
    QSet<QString> m_groups;
    QSet<QString> m_departments;
    QSet<QString> m_revenueGroups;
    QSet<QString> m_waiterGroups;
    QSet<QString> m_products;
    QList<QStringList> m_waiters; // GKODU, DEPKODU
    QList<QStringList> m_tables;  // DEPART, MASANO
};

} // namespace kavro
