/*
 * Implements the writing half of TDDSet. Insert and Append place a placeholder row at once, then
 * fill it through OnNewRecord, a counter id and the branch, while Edit copies the current row into
 * the buffer. Post fills defaults, runs BeforePost, and writes the buffer through DDSetWriter
 * together with its LOG entry in one transaction, then stores the written row back. Delete removes
 * a row the same way. Cancel undoes either kind of edit, and EnsureColumns adds missing table
 * columns before reopening. Observers are told of each row inserted, removed or changed.
 */
#include "data/counters.h"
#include "data/dberror.h"
#include "data/ddset.h"
#include "data/ddsetchangelog.h"
#include "data/ddsetobserver.h"
#include "data/ddsetwriter.h"
#include "data/messenger.h"
#include "data/norvanedb.h"
#include "data/schemabuilder.h"
#include "data/sqldialect.h"
#include "data/transaction.h"

#include <optional>

// The changing side of the dataset: new rows, edits, posting with the
// change log, deletes, new-row ids and the columns a form expects.
namespace kavro {

namespace {

const QString kBranchField = QStringLiteral("SUBEID");

} // namespace

bool TDDSet::Insert()
{
    return startInsert(false);
}

bool TDDSet::Append()
{
    return startInsert(true);
}

bool TDDSet::startInsert(bool append)
{
    requireActive();
    // A refused kind returns false before the current edit is posted or dropped.
    if (!eAllowedUpdateKinds.testFlag(ukInsert))
        return false;
    checkBrowseMode();
    // Example: with 5 rows and row 2 current, Insert puts the new row at 2 and the old row 2 moves
    // to 3, while Append puts it at 5. On an empty dataset both go to 0.
    const int position = append || m_current < 0 ? int(m_rows.size()) : m_current;
    notify([position](DDSetObserver* o) { o->beginInsertRow(position); });
    QVariantList empty;
    for (int i = 0; i < m_fields.size(); ++i)
        empty << QVariant();
    // The placeholder row sits in m_rows at once so views show it, but its values stay in m_buffer
    // until Post.
    m_rows.insert(position, empty);
    m_buffer = empty;
    m_current = position;
    m_state = dsInsert;
    m_bof = m_eof = false;
    notify([](DDSetObserver* o) { o->endInsertRow(); });
    try {
        if (OnNewRecord)
            OnNewRecord(*this);
        // The form's own handler may already have chosen the id.
        if (!m_fields.isEmpty()) {
            const DDSetField& first = m_fields[0];
            // Only an integer first column that belongs to the table, ends in ID and is still null
            // gets a counter id.
            if (first.inTable && first.isPlainInteger() &&
                first.name.toUpper().endsWith(QLatin1String("ID")) && m_buffer[0].isNull())
                m_buffer[0] = NextRowId(m_db, writeTable(), first.name);
        }
        fillBranch(false);
    } catch (...) {
        // Any failure in the handler, the counter or the branch removes the placeholder row and
        // rethrows.
        Cancel();
        throw;
    }
    // Filled defaults do not count as a change, so moving away without editing drops the new row.
    m_modified = false;
    notify([position](DDSetObserver* o) { o->rowChanged(position); });
    return true;
}

bool TDDSet::Edit()
{
    requireActive();
    if (!eAllowedUpdateKinds.testFlag(ukModify))
        return false;
    // When already editing, the buffer is kept as it is.
    if (isEditing())
        return true;
    if (m_current < 0)
        return false;
    // The buffer starts as a copy of the stored row; oldValue reads that stored row until Post.
    m_buffer = m_rows[m_current];
    m_state = dsEdit;
    m_modified = false;
    return true;
}

void TDDSet::Cancel()
{
    if (!isEditing())
        return;
    const int row = m_current;
    if (m_state == dsInsert) {
        notify([row](DDSetObserver* o) { o->beginRemoveRow(row); });
        m_rows.removeAt(row);
        m_state = dsBrowse;
        m_buffer.clear();
        // Example: cancelling an insert at position 5 of 6 rows leaves 5 rows with row 4 current.
        // Cancelling one at 2 keeps 2, which is now the old row.
        m_current = qMin(row, int(m_rows.size()) - 1);
        m_eof = m_rows.isEmpty();
        notify([](DDSetObserver* o) { o->endRemoveRow(); });
    } else {
        m_state = dsBrowse;
        m_buffer.clear();
        notify([row](DDSetObserver* o) { o->rowChanged(row); });
    }
    m_modified = false;
}

void TDDSet::fillBranch(bool onlyWhenEmpty)
{
    const int i = fieldIndex(kBranchField);
    // This applies only to datasets flagged eSubeZorunlu that have a SUBEID field, on a connection
    // with a branch.
    if (!eSubeZorunlu || i < 0 || m_db.eSUBEID.isEmpty())
        return;
    const QVariant current = m_buffer.value(i);
    // At Post a non-zero branch already set is kept and a null or 0 one is overwritten; at insert
    // the connection's branch is always written.
    if (onlyWhenEmpty && !current.isNull() && current.toLongLong() != 0)
        return;
    m_buffer[i] = coercedValue(m_db.eSUBEID, m_fields[i]);
}

void TDDSet::setEmptyNumbersToZero()
{
    for (int i = 0; i < m_fields.size(); ++i) {
        const DDSetField& f = m_fields[i];
        // Ids stay empty: a 0 would point at a row that does not exist.
        if (!f.isNumeric() || f.isAutoIncrement() ||
            f.name.toUpper().contains(QLatin1String("ID")) || !m_buffer[i].isNull())
            continue;
        // Floats become 0.0 and other numbers become 0, so a null amount becomes 0 while a null
        // CARIID stays null.
        m_buffer[i] = f.type == ColumnType::Float ? QVariant(0.0) : QVariant(qlonglong(0));
    }
}

bool TDDSet::changeLogOn() const
{
    // Logging depends on a user code on the connection; without one, no LOG rows are written.
    return !m_db.eUserCode.isEmpty();
}

void TDDSet::showLogError(const QString& error)
{
    const QString text = QStringLiteral("Log Kaydedilemedi; ") + error;
    // Without a messenger the log failure goes only to qWarning.
    if (m_messages)
        m_messages->ShowError(text);
    else
        qWarning("%s", qPrintable(text));
}

void TDDSet::Post()
{
    requireEditing();
    // Defaults come before BeforePost, so the handler sees them and may still change them.
    if (!eNotSetNumFZero)
        setEmptyNumbersToZero();
    fillBranch(true);
    if (BeforePost)
        BeforePost(*this);

    const QString table = writeTable();
    DDSetWriter writer(m_db, table, m_fields, tableKeyColumns());
    // Both checks run before any statement, so nothing is written for a list without a single
    // write table.
    if (table.isEmpty() || !writer.hasWritableFields())
        throw DbError(QStringLiteral("Bu liste güncellenemez: tablosu belirlenemedi."));
    const bool inserting = m_state == dsInsert;
    const QVariantList before = m_rows[m_current];
    // A new row is always written, but an edit only when a table column's value differs; changes
    // limited to columns not in the table are not written.
    bool changed = inserting;
    for (int i = 0; i < m_fields.size() && !changed; ++i)
        changed = m_fields[i].inTable && !sameValue(before[i], m_buffer[i], m_fields[i].type);

    QVariantList stored = m_buffer;
    QString logError;
    if (changed) {
        // The row and its log entry are stored together; a log entry that
        // cannot be written never stops the change.
        Transaction tx(m_db);
        // What the writer returns replaces the buffer, and the log is built from it.
        stored = inserting ? writer.insert(m_buffer) : writer.update(before, m_buffer);
        if (changeLogOn()) {
            const std::optional<DDSetChangeLog::Entry> entry =
                inserting ? DDSetChangeLog::forInsert(m_fields, stored, table)
                          : DDSetChangeLog::forEdit(m_fields, before, stored, table);
            if (entry) {
                try {
                    // The log write runs in its own Transaction inside the row's; its DbError is
                    // kept as text and shown after the row is in place.
                    Transaction logTx(m_db);
                    DDSetChangeLog::write(m_db, *entry, m_db.eUserCode);
                    logTx.commit();
                } catch (const DbError& e) {
                    logError = e.message();
                }
            }
        }
        // An exception from the writer skips this commit and leaves the dataset in edit state with
        // its buffer intact.
        tx.commit();
    }

    const int row = m_current;
    // Even an unchanged edit stores the buffer back, so coerced values replace the ones read.
    m_rows[row] = stored;
    m_buffer.clear();
    m_state = dsBrowse;
    m_modified = false;
    notify([row](DDSetObserver* o) { o->rowChanged(row); });
    // The log error is shown only once the row is stored and observers are told, and AfterPost
    // runs after that.
    if (!logError.isEmpty())
        showLogError(logError);
    if (AfterPost)
        AfterPost(*this);
}

bool TDDSet::Delete()
{
    requireActive();
    if (!eAllowedUpdateKinds.testFlag(ukDelete))
        return false;
    // Deleting a new row only discards it, and nothing reaches the database.
    if (m_state == dsInsert) {
        Cancel();
        return true;
    }
    // Unsaved edits of a stored row are dropped, so the delete and its log use the row as last
    // read.
    Cancel();
    if (m_current < 0)
        return false;
    if (BeforeDelete)
        BeforeDelete(*this);

    const QString table = writeTable();
    DDSetWriter writer(m_db, table, m_fields, tableKeyColumns());
    if (table.isEmpty() || !writer.hasWritableFields())
        throw DbError(QStringLiteral("Bu listeden kayıt silinemez: tablosu belirlenemedi."));
    const QVariantList row = m_rows[m_current];
    QString logError;
    {
        Transaction tx(m_db);
        writer.remove(row);
        if (changeLogOn()) {
            try {
                Transaction logTx(m_db);
                DDSetChangeLog::write(m_db, DDSetChangeLog::forDelete(m_fields, row, table),
                                      m_db.eUserCode);
                logTx.commit();
            } catch (const DbError& e) {
                logError = e.message();
            }
        }
        tx.commit();
    }

    const int position = m_current;
    notify([position](DDSetObserver* o) { o->beginRemoveRow(position); });
    m_rows.removeAt(position);
    m_current = qMin(position, int(m_rows.size()) - 1);
    // Example: deleting row 2 of 3 leaves row 1 current with Eof set, while deleting row 0 of 3
    // keeps row 0, the former row 1.
    m_eof = m_rows.isEmpty() || position >= m_rows.size();
    m_bof = m_rows.isEmpty();
    notify([](DDSetObserver* o) { o->endRemoveRow(); });
    if (!logError.isEmpty())
        showLogError(logError);
    if (AfterDelete)
        AfterDelete(*this);
    return true;
}

qint64 TDDSet::NextRowId(TNorvaneDB& db, const QString& table, const QString& idField)
{
    // Both names are checked before they are put into the MAX statement text.
    if (!isPlainIdentifier(table) || !isPlainIdentifier(idField))
        throw DbError(QStringLiteral("Sıradaki Fis No Okunamıyor; Sayaclar Dosyasına Bakım "
                                     "Yaptırınız.(%1.%2)")
                          .arg(table, idField));
    const SqlDialect& d = db.dialect();
    try {
        // A table without a counter row continues after its largest id. Two
        // terminals seeding at once insert the same start; the second insert
        // is skipped and the increment below keeps their ids apart.
        if (!db.scalar(QStringLiteral("SELECT 1 FROM SAYACLAR WHERE TABLENAME = ?"), {table})
                 .isValid()) {
            // Example: with no counter row and a largest id of 41, the counter is seeded at 42. An
            // empty table gives a null MAX, read as 0, so the seed is 1.
            const qint64 largest =
                db.scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(d.id(idField), d.id(table)))
                    .toLongLong();
            db.execute(QStringLiteral("INSERT INTO SAYACLAR (TABLENAME,SIRANO) VALUES (?,?) "
                                      "ON CONFLICT (TABLENAME) DO NOTHING"),
                       {table, largest + 1});
        }
    } catch (const DbError& e) {
        // The message gains the counter advice, while the statement, connection flag and native
        // code are kept so callers can still test connectionLost or isUniqueViolation.
        throw DbError(QStringLiteral("Sıradaki Fis No Okunamıyor; Sayaclar Dosyasına Bakım "
                                     "Yaptırınız.(%1)")
                          .arg(e.message()),
                      e.statement(), e.connectionLost(), e.nativeCode());
    }
    // Errors from Counters::NextNumber are outside the try and pass through unchanged.
    return Counters::NextNumber(db, table);
}

void TDDSet::EnsureColumns()
{
    const QString table = writeTable();
    if (table.isEmpty())
        throw DbError(QStringLiteral("Tablo adı belirlenemedi: %1").arg(TableNameFind()));
    const SqlDialect& d = m_db.dialect();
    SchemaBuilder builder(m_db);
    // The probe reads at most one row, and any DbError from it is taken to mean the table is
    // absent.
    const QString probe = QStringLiteral("SELECT * FROM %1%2").arg(d.id(table), d.limit(1));
    bool exists = true;
    try {
        m_db.query(probe);
    } catch (const DbError& e) {
        exists = false;
        // Without a messenger the table is never created.
        const bool create =
            m_messages &&
            m_messages->AskYesNo(
                probe + QStringLiteral(" : Belirtilen Table Yok Yaratılsın mı ?\n") + e.message());
        // Created only when asked for: the declared fields are then the
        // whole table.
        if (create && !eFieldDefs.isEmpty())
            builder.EnsureTable(TableDef{table, eFieldDefs, {}, {}});
    }
    // A created table is not checked column by column; a failed probe without creation leaves the
    // table unchanged before the reopen.
    if (exists) {
        const QStringList present = m_db.columnNames(table);
        for (const ColumnDef& c : eFieldDefs) {
            // Names are compared in upper case against the connection's column list.
            if (present.contains(c.name.toUpper()))
                continue;
            // Identity columns are reported instead of added.
            if (c.type == ColumnType::Identity) {
                if (m_messages)
                    m_messages->ShowError(QStringLiteral("Bu Alan Tipi Bulunamadı; Field Name :") +
                                          c.name);
                continue;
            }
            builder.EnsureColumn(table, c);
        }
    }
    // Clearing the cache makes the reopen read the new columns' definitions.
    m_columnsTable.clear();
    m_tableColumns.clear();
    ReopenDataSet();
}

} // namespace kavro
