/*
 * Runs repeatable schema operations through SchemaBuilder and records each one as a "1" marker in
 * CONFIG through ConfigStore. Every public operation goes through guarded, which runs the work in
 * a Transaction. Without a Messenger, a DbError reaches the caller, which is the upgrade step.
 * With a Messenger, the error is reported and the call returns false. setMarker is always the last
 * statement inside that transaction, so a marker commits only together with its change.
 */
#include "data/schemaupkeep.h"

#include "data/configstore.h"
#include "data/dberror.h"
#include "data/messenger.h"
#include "data/norvanedb.h"
#include "data/sqlscript.h"
#include "data/textcodec.h"
#include "data/transaction.h"

#include <QFile>

#include <functional>

namespace kavro {

namespace {
// The marker values: "1" means the operation is done, and "0" is the default that ReadConfig
// writes on the first read.
const QString kOn = QStringLiteral("1");
const QString kOff = QStringLiteral("0");
} // namespace

SchemaUpkeep::SchemaUpkeep(TNorvaneDB& db, ConfigStore* markers)
    : m_db(db)
    , m_builder(db)
    , m_markers(markers)
{
}

SchemaUpkeep::SchemaUpkeep(TNorvaneDB& db, ConfigStore& markers, Messenger& messages)
    : m_db(db)
    , m_builder(db)
    , m_markers(&markers)
    , m_messages(&messages)
{
}

const QString& SchemaUpkeep::viewSection()
{
    static const QString s = QStringLiteral("Guncelleme");
    return s;
}

const QString& SchemaUpkeep::tableSection()
{
    static const QString s = QStringLiteral("Guncelleme YeniTablolar");
    return s;
}

const QString& SchemaUpkeep::columnSection()
{
    static const QString s = QStringLiteral("Guncelleme YeniAlanlar");
    return s;
}

// For example, name "V" and version "3" give "V 3 Olusturuldu".
QString SchemaUpkeep::viewMarker(const QString& name, const QString& version)
{
    return name + QLatin1Char(' ') + version + QStringLiteral(" Olusturuldu");
}

QString SchemaUpkeep::tableMarker(const QString& table)
{
    return table + QStringLiteral(" Olusturuldu");
}

QString SchemaUpkeep::columnMarker(const QString& table, const QString& column)
{
    return table + QLatin1Char(' ') + column + QStringLiteral(" Eklendi");
}

// Without markers this is always false, so nothing is ever recorded as done.
bool SchemaUpkeep::markerDone(const QString& section, const QString& key)
{
    // The first read writes the key with "0", as every setting does.
    return m_markers && m_markers->ReadConfig(section, key, kOff) == kOn;
}

void SchemaUpkeep::setMarker(const QString& section, const QString& key)
{
    // An existing "1" is not written again. A failed write throws so that guarded rolls back the
    // change the marker would describe.
    if (!m_markers || markerDone(section, key))
        return;
    if (!m_markers->WriteConfig(section, key, kOn))
        throw DbError(QStringLiteral("Güncelleme işareti yazılamadı: [%1] %2").arg(section, key));
}

void SchemaUpkeep::report(const QString& text, bool reportErrors)
{
    if (!m_messages)
        return;
    // The per-computer switch is read only when there is a marker store; without one, only
    // reportErrors makes the report loud.
    const bool loud =
        reportErrors ||
        (m_markers && m_markers->ReadComputerConfig(QStringLiteral("Database Islemleri"),
                                                    QStringLiteral("Teknik Hata Mesajlarini Uyar"),
                                                    kOff) == kOn);
    if (loud)
        m_messages->ReportError(text);
    else
        m_messages->ShowStatus(text, 0);
}

bool SchemaUpkeep::guarded(const std::function<void()>& body, bool reportErrors)
{
    // All or nothing: a view that cannot be created again is not left
    // dropped, a marker never outlives a failed change. (Inside a step this
    // is a savepoint of the step's transaction.)
    auto inTransaction = [&] {
        Transaction tx(m_db);
        body();
        tx.commit();
    };
    // Without a Messenger nothing is caught, so the throw unwinds into the numbered step's own
    // transaction. Even with a Messenger, only DbError is caught.
    if (!m_messages) {
        inTransaction();
        return true;
    }
    try {
        inTransaction();
        return true;
    } catch (const DbError& e) {
        report(e.message(), reportErrors);
        return false;
    }
}

bool SchemaUpkeep::EnsureView(const QString& version, const QString& name, const QString& select,
                              bool dropFirst, bool reportErrors)
{
    return guarded(
        [&] {
            const QString key = viewMarker(name, version);
            // The catalogue lookup uses the name in upper case.
            const bool exists = m_db.viewNames().contains(name.toUpper());
            // Three cases: a missing view is created; an existing view is recreated only with
            // dropFirst, a marker store and no "1" marker for this version; otherwise it is left
            // alone. The marker is set in every case that gets this far.
            if (!exists)
                m_builder.EnsureView(name, select, false);
            else if (dropFirst && m_markers && !markerDone(viewSection(), key))
                m_builder.EnsureView(name, select, true);
            setMarker(viewSection(), key);
        },
        reportErrors);
}

bool SchemaUpkeep::EnsureTable(const TableDef& table)
{
    return guarded(
        [&] {
            m_builder.EnsureTable(table);
            setMarker(tableSection(), tableMarker(table.name));
        },
        false);
}

bool SchemaUpkeep::EnsureColumn(const QString& table, const ColumnDef& column)
{
    return guarded(
        [&] {
            // The explicit check gives a readable message instead of an engine error, and leaves
            // no marker behind.
            if (!m_db.tableExists(table))
                throw DbError(
                    QStringLiteral("%1 tablosu yok; %2 alanı eklenemedi.").arg(table, column.name));
            m_builder.EnsureColumn(table, column);
            setMarker(columnSection(), columnMarker(table, column.name));
        },
        false);
}

bool SchemaUpkeep::EnsureColumns(const QString& table, const QList<ColumnDef>& columns)
{
    bool ok = true;
    // &= does not short-circuit, so every column is tried even after one fails; a single failure
    // makes the result false.
    for (const ColumnDef& c : columns)
        ok &= EnsureColumn(table, c);
    return ok;
}

// The key is used as given, under the [Guncelleme] section.
bool SchemaUpkeep::markedStep(const QString& key, const std::function<void()>& body)
{
    return guarded(
        [&] {
            body();
            setMarker(viewSection(), key);
        },
        false);
}

int SchemaUpkeep::RunScriptFile(const QString& path, TNorvaneDB& target, bool showErrors)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (m_messages && showErrors)
            m_messages->ShowError(QStringLiteral("Dosya okunamadı: ") + path);
        // -1 cannot be confused with a count of failed batches, which is never negative.
        return -1;
    }
    const QString script = TextCodec::decode(file.readAll());
    // Called for each failed batch. The text always goes to the status line and is also shown as
    // an error when showErrors is set; without a Messenger it is dropped.
    return SqlScript::run(script, target, [&](const SqlScript::Batch& batch, const QString& error) {
        if (!m_messages)
            return;
        const QString text = QStringLiteral("Error. Command : ") + batch.text +
                             QStringLiteral("\n Message : ") + error;
        if (showErrors)
            m_messages->ShowError(text);
        m_messages->ShowStatus(text, 0);
    });
}

} // namespace kavro
