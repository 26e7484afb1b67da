#pragma once

#include <QString>
#include <QVariant>

#include <memory>

namespace kavro {

class TDDSet;
class TFSDM;

// Keeps a detail dataset on the rows of its master's current row: the
// detail is read again with the master's key bound to its link column, and
// a new detail row takes the key. A master without a stored current row (an
// empty table, a row not posted yet) leaves the detail empty and refuses new
// detail rows, so no row is ever stored without its master.
class MasterDetailLink
{
public:
    // `detailColumn` and `masterColumn` are column names written by code.
    // The detail's own statement (properties or a kept commandText with one
    // `?` for the key) is set up by the caller; the link binds the value.
    MasterDetailLink(TDDSet& master, const QString& masterColumn, TDDSet& detail,
                     const QString& detailColumn);

    // Reads the detail for the master's current row (opens it when closed).
    void follow();
    // The master's key the detail shows now; null when none.
    QVariant key() const;
    TDDSet& master() { return m_master; }
    TDDSet& detail() { return m_detail; }

    // Reads `d` again and goes back to the row of the same id: a stored
    // row's looked-up columns (a department's name) come from the statement.
    static void readAgain(TDDSet& d, const QString& idColumn);

    // A dataset of one table with its columns and order, as the linked
    // forms set them up (names written by code).
    static std::unique_ptr<TDDSet> dataset(TFSDM& system, const char* table, const char* columns,
                                           const char* order);

    static QString noMasterText() { return QStringLiteral("Önce üst kayıt seçilmeli."); }

private:
    QVariant currentKey() const;

    TDDSet& m_master;
    QString m_masterColumn;
    TDDSet& m_detail;
    QString m_detailColumn;
    QVariant m_key;
    bool m_ownStatement; // a kept statement text, not one built at each open
};

} // namespace kavro
