#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace kavro {

class DbError;
class TNorvaneDB;

// A column of one table that holds the key of a row of another.
struct RecordReference
{
    QString table;  // the referring table
    QString column; // its column
    QString referencedTable;
    QString referencedColumn;
};

// Which rows still refer to a row that is about to be deleted. The shared
// database declares few foreign keys, so the programme keeps its own list of
// the references between the outlet's tables; where the engine does enforce
// one, its refusal is recognised by its error code on either engine and the
// referring tables are read from the engine's catalogue.
class RecordReferences
{
public:
    // The references the programme knows (products, groups, departments,
    // waiter groups, revenue groups).
    static const QList<RecordReference>& catalogue();

    // The first table (of the catalogue and `extra`) holding a row that
    // refers to the row of `table` whose values `valueOf` gives; empty when
    // none does. Tables the database lacks are skipped.
    static QString referringTable(TNorvaneDB& db, const QString& table,
                                  const std::function<QVariant(const QString&)>& valueOf,
                                  const QList<RecordReference>& extra = {});

    // The engine refused a delete (or update) because of a foreign key.
    static bool isForeignKeyViolation(const DbError& error);
    // The tables whose declared foreign keys point at `table`.
    static QStringList declaredReferrers(TNorvaneDB& db, const QString& table);

    // "Silinen kayıtla ilişkili kayıtlar olduğu için kayıt silinemiyor! İlişkili tablo: " + table
    static QString refusal(const QString& table);
};

} // namespace kavro
