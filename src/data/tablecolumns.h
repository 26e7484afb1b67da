#pragma once

#include "data/ddsetfield.h"

#include <QList>
#include <QString>

namespace kavro {

class TNorvaneDB;

// What the engine's catalogue says about a table's columns: declared type,
// length, nullability, primary key and auto-numbering.
class TableColumns
{
public:
    // In table order, names upper case, all marked as table columns; empty
    // when there is no such table or view.
    static QList<DDSetField> read(TNorvaneDB& db, const QString& table);
};

} // namespace kavro
