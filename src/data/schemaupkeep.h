#pragma once

#include "data/schemabuilder.h"
#include "data/tabledef.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace kavro {

class ConfigStore;
class Messenger;
class TNorvaneDB;

// The one-time schema operations, each recorded in CONFIG under the marker
// the suite's programmes share ([Guncelleme] view + version + " Olusturuldu",
// [Guncelleme YeniTablolar] table + " Olusturuldu", [Guncelleme YeniAlanlar]
// table + " " + column + " Eklendi"). The database's own catalogue decides
// what is missing, so an operation is safe to repeat; a marker becomes "1"
// only once its object really exists.
//
// Inside a numbered upgrade step a failure is thrown, so that the step's
// transaction takes everything back. Used from a form (with a Messenger), a
// failure is reported — through ReportError when asked for or when the
// per-computer switch [Database Islemleri] "Teknik Hata Mesajlarini Uyar" is
// "1", otherwise on the status line — and the call returns false.
class SchemaUpkeep
{
public:
    // `markers` may be null: a database without CONFIG (the setup database).
    SchemaUpkeep(TNorvaneDB& db, ConfigStore* markers);
    SchemaUpkeep(TNorvaneDB& db, ConfigStore& markers, Messenger& messages);

    static QString viewMarker(const QString& name, const QString& version);
    static QString tableMarker(const QString& table);
    static QString columnMarker(const QString& table, const QString& column);
    static const QString& viewSection();
    static const QString& tableSection();
    static const QString& columnSection();

    // Creates the view when missing. When `dropFirst` is set an existing
    // view whose marker for this version is not "1" is replaced, which is
    // how a new version of a view reaches older databases.
    bool EnsureView(const QString& version, const QString& name, const QString& select,
                    bool dropFirst, bool reportErrors = false);
    // Creates the table, or adds the columns and indexes it lacks.
    bool EnsureTable(const TableDef& table);
    bool EnsureColumn(const QString& table, const ColumnDef& column);
    bool EnsureColumns(const QString& table, const QList<ColumnDef>& columns);

    // A named upgrade of its own ("ERISIM Tablosu 1Yaratildi", ...) under
    // [Guncelleme]: runs `body`, which must be safe to repeat, and then
    // sets the marker.
    bool markedStep(const QString& key, const std::function<void()>& body);
    bool markerDone(const QString& section, const QString& key);

    // Runs an SQL script file on `target`: batches end at a line that is
    // exactly "GO". A failed batch is shown when `showErrors` and the script
    // goes on. Returns the number of failed batches (-1: file unreadable).
    int RunScriptFile(const QString& path, TNorvaneDB& target, bool showErrors);

    SchemaBuilder& builder() { return m_builder; }
    TNorvaneDB& db() { return m_db; }
    ConfigStore* markers() const { return m_markers; }

private:
    bool guarded(const std::function<void()>& body, bool reportErrors);
    void setMarker(const QString& section, const QString& key);
    void report(const QString& text, bool reportErrors);

    TNorvaneDB& m_db;
    SchemaBuilder m_builder;
    ConfigStore* m_markers;
    Messenger* m_messages = nullptr;
};

} // namespace kavro
