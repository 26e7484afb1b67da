/*
 * Reads a table's column descriptions from the engine catalogue through the dialect's
 * columnInfoQuery and turns each catalogue row into a DDSetField.
 */
#include "data/tablecolumns.h"

#include "data/norvanedb.h"
#include "data/sqldialect.h"

namespace kavro {

QList<DDSetField> TableColumns::read(TNorvaneDB& db, const QString& table)
{
    const SqlDialect& d = db.dialect();
    const SqlResult r = db.query(d.columnInfoQuery, {table});
    QList<DDSetField> out;
    for (const QVariantList& row : r.rows()) {
        DDSetField f;
        f.name = d.columnName(row.value(0).toString());
        columnTypeFromDeclared(row.value(1).toString(), &f.type, &f.length);
        f.nullable = row.value(2).toInt() != 0;
        f.keyPosition = row.value(3).toInt();
        // A nonzero fifth value marks auto-numbering and overrides the type parsed from the
        // declared text.
        if (row.value(4).toInt() != 0)
            f.type = ColumnType::Identity;
        f.inTable = true;
        out << f;
    }
    return out;
}

} // namespace kavro
