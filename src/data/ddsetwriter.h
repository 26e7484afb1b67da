#pragma once

#include "data/ddsetfield.h"
#include "data/sqlresult.h"

#include <QList>
#include <QString>
#include <QVariantList>

namespace kavro {

class TNorvaneDB;

// Writes one dataset row back to its table with bound values: an INSERT
// that hands back the stored row (with its new id and defaults), an UPDATE
// of the changed columns and a DELETE, both addressed by the key. A key
// that does not hit exactly one row is an error, never a silent success;
// the caller runs the writer inside a transaction, so such a statement is
// undone.
class DDSetWriter
{
public:
    // `fields` are the dataset's fields; `tableKeyColumns` is the number of
    // columns in the table's primary key.
    DDSetWriter(TNorvaneDB& db, const QString& table, const QList<DDSetField>& fields,
                int tableKeyColumns);

    // Returns the row as stored.
    QVariantList insert(const QVariantList& row);
    // Returns the row as stored; `row` itself when no column changed.
    QVariantList update(const QVariantList& before, const QVariantList& after);
    void remove(const QVariantList& row);

    // Columns that are written: the dataset's fields of the table.
    bool hasWritableFields() const;

private:
    QList<int> keyFields() const;
    QString whereKey(const QVariantList& row, QVariantList& params) const;
    QString returningList() const;
    QVariant bound(int field, const QVariant& value) const;
    QVariantList merged(const QVariantList& row, const SqlResult& stored) const;

    TNorvaneDB& m_db;
    QString m_table;
    const QList<DDSetField>& m_fields;
    int m_tableKeyColumns;
};

} // namespace kavro
