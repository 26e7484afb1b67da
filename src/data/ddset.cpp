/*
 * Implements opening, closing, browsing and reading for TDDSet. Open runs commandText, which is
 * built from the properties when empty, through the connection. It matches each result column to
 * the write table's column definitions and normalizes every value to its field's type. It then
 * swaps fields and rows between beginReset and endReset to the observers. Each navigation call
 * runs checkBrowseMode first, so leaving a row posts it when modified and drops it otherwise.
 * Reads go through rowValue, which serves the edit buffer for the current row while editing, and
 * setValue fills that buffer.
 */
#include "data/ddset.h"

#include "data/dberror.h"
#include "data/ddsetobserver.h"
#include "data/norvanedb.h"
#include "data/sqldialect.h"
#include "data/systemdatamodule.h"
#include "data/tablecolumns.h"

#include <algorithm>

namespace kavro {

TDDSet::TDDSet(TNorvaneDB& db, Messenger* messages)
    : m_db(db)
    , m_messages(messages)
{
}

TDDSet::TDDSet(TFSDM& system)
    : TDDSet(system.DB(), &system.messages())
{
}

TDDSet::~TDDSet()
{
    // Observers hear of the destruction while the dataset's members still exist.
    notify([](DDSetObserver* o) { o->datasetDestroyed(); });
}

void TDDSet::addObserver(DDSetObserver* observer)
{
    // Adding the same observer twice is ignored, so each one is notified once per event.
    if (!m_observers.contains(observer))
        m_observers << observer;
}

void TDDSet::removeObserver(DDSetObserver* observer)
{
    m_observers.removeAll(observer);
}

QString TDDSet::TableNameFind() const
{
    // An explicit table name wins; otherwise the table is taken from the statement text.
    if (!eTableName.isEmpty())
        return eTableName;
    return DDSetStatement::tableOfStatement(commandText);
}

// The table rows are written to: the dataset's table, or the first table of
// a table expression.
QString TDDSet::writeTable() const
{
    // A name with an alias such as "CARI c" is not plain, so its first word CARI is kept, and
    // '"STOK" s' gives STOK. Anything still not plain gives an empty name, which Post, Delete and
    // EnsureColumns reject.
    QString t = TableNameFind().trimmed();
    if (!isPlainIdentifier(t))
        t = t.section(QLatin1Char(' '), 0, 0).remove(QLatin1Char('"'));
    return isPlainIdentifier(t) ? t : QString();
}

void TDDSet::loadTableColumns(const QString& table)
{
    // With no write table the cache is emptied, so Open types every column from the result
    // metadata.
    if (table.isEmpty()) {
        m_columnsTable.clear();
        m_tableColumns.clear();
        return;
    }
    // The cache is kept per table name, compared case-insensitively, and an empty cache is read
    // again. EnsureColumns clears it so that new columns are seen.
    if (table.compare(m_columnsTable, Qt::CaseInsensitive) == 0 && !m_tableColumns.isEmpty())
        return;
    m_tableColumns = TableColumns::read(m_db, table);
    m_columnsTable = table;
}

int TDDSet::tableKeyColumns() const
{
    int n = 0;
    // Counts the columns that carry a key position; Post and Delete hand this count to
    // DDSetWriter.
    for (const DDSetField& f : m_tableColumns)
        n += f.keyPosition > 0;
    return n;
}

void TDDSet::Open()
{
    // Opening an open dataset keeps its rows and its current position.
    if (Active())
        return;
    const bool built = commandText.isEmpty();
    if (built) {
        const DDSetQuery q = DDSetStatement::build(*this, m_db.dialect());
        commandText = q.sql;
        commandParams = q.params;
    }
    SqlResult result;
    try {
        result = m_db.query(commandText, commandParams);
        // If reading the column definitions throws, the catch below handles it like a failed
        // query.
        loadTableColumns(writeTable());
    } catch (const DbError&) {
        // A statement we built is built again at the next open, after the
        // caller has put right what was wrong.
        if (built && !eNotClrCT) {
            commandText.clear();
            commandParams.clear();
        }
        throw;
    }

    QList<DDSetField> fields;
    for (int i = 0; i < result.columns().size(); ++i) {
        const QString name = result.columns()[i];
        DDSetField f;
        // Matching is by exact name. A match keeps the table's definition, while an expression
        // column gets only its name and a type taken from the driver's metadata.
        const auto known = std::find_if(m_tableColumns.begin(), m_tableColumns.end(),
                                        [&](const DDSetField& c) { return c.name == name; });
        if (known != m_tableColumns.end()) {
            f = *known;
        } else {
            f.name = name;
            f.type = columnTypeFromMeta(result.columnType(i));
        }
        f.displayLabel = m_labels.value(name);
        fields << f;
    }
    QList<QVariantList> rows;
    rows.reserve(result.size());
    for (const QVariantList& raw : result.rows()) {
        QVariantList row;
        row.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i)
            row << normalizedValue(raw.value(i), fields[i].type);
        rows << std::move(row);
    }

    notify([](DDSetObserver* o) { o->beginReset(); });
    m_fields = std::move(fields);
    m_rows = std::move(rows);
    m_state = dsBrowse;
    // The position starts at the first row with Bof set; an empty result leaves no current row and
    // sets Eof as well.
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
    m_modified = false;
    notify([](DDSetObserver* o) { o->endReset(); });
}

void TDDSet::Close()
{
    if (!Active())
        return;
    // Close drops unsaved edits rather than posting them.
    if (isEditing())
        Cancel();
    notify([](DDSetObserver* o) { o->beginReset(); });
    m_rows.clear();
    m_fields.clear();
    m_buffer.clear();
    m_state = dsInactive;
    m_current = -1;
    m_bof = m_eof = true;
    // Forgetting the statement makes the next Open build it from the properties again, which is
    // how ReopenDataSet picks up property changes.
    if (!eNotClrCT) {
        commandText.clear();
        commandParams.clear();
    }
    notify([](DDSetObserver* o) { o->endReset(); });
}

void TDDSet::ReopenDataSet()
{
    Close();
    Open();
}

void TDDSet::requireActive() const
{
    if (!Active())
        throw DbError(QStringLiteral("Veri kümesi açık değil."));
}

void TDDSet::requireEditing() const
{
    if (!isEditing())
        throw DbError(QStringLiteral("Veri kümesi düzenleme ya da ekleme durumunda değil."));
}

int TDDSet::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int TDDSet::requireField(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("%1 alanı bulunamadı.").arg(name));
    return i;
}

void TDDSet::setDisplayLabel(const QString& field, const QString& label)
{
    // The label is kept under the upper-case name for a later Open, and applied at once when the
    // field is already present.
    m_labels.insert(field.toUpper(), label);
    if (const int i = fieldIndex(field); i >= 0)
        m_fields[i].displayLabel = label;
}

// Before moving to another row: a modified row is saved, an untouched one
// dropped. Returns the position of a dropped new row (-1 when none).
int TDDSet::checkBrowseMode()
{
    if (!isEditing())
        return -1;
    if (m_modified) {
        Post();
        return -1;
    }
    // An untouched new row is removed by Cancel, which shifts the rows after it up by one; the
    // caller needs that index to adjust.
    const int dropped = m_state == dsInsert ? m_current : -1;
    Cancel();
    return dropped;
}

void TDDSet::setCurrentRow(int row)
{
    requireActive();
    // When the target is already current, no post or cancel happens.
    if (row == m_current && !m_rows.isEmpty())
        return;
    const int dropped = checkBrowseMode();
    // Example: a blank new row at 2 is dropped while the target is 4; the row that was at 4 is now
    // at 3.
    if (dropped >= 0 && row > dropped)
        --row;
    if (m_rows.isEmpty()) {
        m_current = -1;
        m_bof = m_eof = true;
        return;
    }
    // Targets outside the range are clamped, so -5 goes to row 0 and 99 goes to the last row.
    m_current = qBound(0, row, int(m_rows.size()) - 1);
    m_bof = m_eof = false;
}

void TDDSet::First()
{
    requireActive();
    checkBrowseMode();
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.isEmpty();
}

void TDDSet::Last()
{
    requireActive();
    checkBrowseMode();
    // On an empty dataset this gives -1, with both Bof and Eof set.
    m_current = int(m_rows.size()) - 1;
    m_eof = true;
    m_bof = m_rows.isEmpty();
}

void TDDSet::Next()
{
    requireActive();
    checkBrowseMode();
    // Past the last row the position is kept and only Eof is set, so a loop that runs while not
    // Eof and calls Next ends after visiting the last row.
    if (m_current + 1 < m_rows.size()) {
        ++m_current;
        m_bof = false;
    } else {
        m_eof = true;
    }
}

void TDDSet::Prior()
{
    requireActive();
    checkBrowseMode();
    if (m_current > 0) {
        --m_current;
        m_eof = false;
    } else {
        m_bof = true;
    }
}

QVariant TDDSet::rowValue(int row, int field) const
{
    // The row being edited shows its buffer, so views and totals see values that are not yet
    // posted.
    if (isEditing() && row == m_current)
        return m_buffer.value(field);
    // Rows outside the dataset, including -1 when it is empty, give an invalid QVariant instead of
    // throwing.
    if (row < 0 || row >= m_rows.size())
        return {};
    return m_rows[row].value(field);
}

QVariant TDDSet::value(int field) const
{
    requireActive();
    if (field < 0 || field >= m_fields.size())
        throw DbError(QStringLiteral("Alan sırası geçersiz: %1").arg(field));
    return rowValue(m_current, field);
}

QVariant TDDSet::value(const QString& field) const
{
    return value(requireField(field));
}

QString TDDSet::text(const QString& field) const
{
    const int i = requireField(field);
    return valueText(value(i), m_fields[i].type);
}

bool TDDSet::isNull(const QString& field) const
{
    const QVariant v = value(field);
    // Both an invalid QVariant, meaning no current row, and a typed null count as null.
    return !v.isValid() || v.isNull();
}

QVariant TDDSet::oldValue(const QString& field) const
{
    const int i = requireField(field);
    // A new row has no stored value yet, and neither does an empty dataset.
    if (m_state == dsInsert || m_current < 0)
        return {};
    return m_rows[m_current].value(i);
}

void TDDSet::setValue(const QString& field, const QVariant& value)
{
    setValue(requireField(field), value);
}

void TDDSet::setValue(int field, const QVariant& value)
{
    requireEditing();
    if (field < 0 || field >= m_fields.size())
        throw DbError(QStringLiteral("Alan sırası geçersiz: %1").arg(field));
    const DDSetField& f = m_fields[field];
    if (f.isAutoIncrement())
        throw DbError(QStringLiteral("%1 alanı otomatik numaralanır; değiştirilemez.").arg(f.name));
    // The value is converted to the field's kind before it reaches the buffer. Modified becomes
    // true even when the value is unchanged.
    m_buffer[field] = coercedValue(value, f);
    m_modified = true;
    const int row = m_current;
    notify([row](DDSetObserver* o) { o->rowChanged(row); });
}

} // namespace kavro
