/*
 * Imports a CSV file into one catalogue table, completely or not at all. run() checks edit rights,
 * parses the file and finds its header. Inside one transaction it then loads the stored rows and
 * indexes them by id and natural key, and plans each data line: it parses the cells, finds the
 * stored row, fills new-row defaults and checks the merged row against MasterRowRules. Last, it
 * makes sure no two lines claim one stored row and no key ends up twice. Any refusal stops the run
 * before writing. Otherwise write() appends or edits rows one by one through a TDDSet, and the
 * transaction is committed only if every row was written. m_stored, both indexes and m_plans are
 * cleared and refilled on every run.
 */
#include "backoffice/masterdataimport.h"

#include "backoffice/csvtable.h"
#include "backoffice/masterdataaccess.h"
#include "backoffice/mastervalue.h"
#include "data/dberror.h"
#include "data/ddset.h"
#include "data/norvanedb.h"
#include "data/sqldialect.h"
#include "data/systemdatamodule.h"
#include "data/transaction.h"
#include "data/userrefusal.h"

#include <QMap>

#include <algorithm>

namespace kavro {

namespace {

// Joins the parts of a natural key into one index key; checkUniqueKeys shows it as '/' in
// messages.
const QChar kKeySeparator(0x1F);

bool isBlank(const QVariant& v)
{
    // An invalid value, a null value or an empty text is blank; a text of spaces is not.
    return !v.isValid() || v.isNull() ||
           (v.metaType().id() == QMetaType::QString && v.toString().isEmpty());
}

// Null and empty text are the same to a spreadsheet, so a file read back
// unchanged changes nothing.
bool sameCell(const QVariant& stored, const QVariant& incoming, ColumnType type)
{
    // Blank matches only blank, so a blank cell against a stored 0 counts as a change.
    if (isBlank(stored) || isBlank(incoming))
        return isBlank(stored) && isBlank(incoming);
    return sameValue(stored, incoming, type);
}

QString encodingName(TextEncoding e)
{
    // Any encoding other than Windows-1254 is reported as UTF-8.
    return e == TextEncoding::Windows1254 ? QStringLiteral("Windows-1254")
                                          : QStringLiteral("UTF-8");
}

} // namespace

QStringList MasterImportReport::lines() const
{
    QStringList out;
    for (const Refusal& r : refusals)
        out << (r.line > 0 ? QStringLiteral("Satır %1: %2").arg(r.line).arg(r.reason) : r.reason);
    const QString file =
        QStringLiteral("(%1, ayırıcı \"%2\")").arg(encodingName(encoding), separator);
    // Refusals come first: with any of them the summary says nothing was written, even on a dry
    // run, and no counts are shown.
    if (!refusals.isEmpty()) {
        out << QStringLiteral("%1: %2 satır reddedildi; hiçbir kayıt yazılmadı. %3")
                   .arg(table)
                   .arg(refusals.size())
                   .arg(file);
    } else if (dryRun) {
        // A dry run only counts the plans; a stored row counts as updated here, because values are
        // compared only in write().
        out << QStringLiteral("%1: deneme; %2 yeni, %3 mevcut kayıt; hiçbir kayıt yazılmadı. %4")
                   .arg(table)
                   .arg(inserted)
                   .arg(updated)
                   .arg(file);
    } else {
        out << QStringLiteral("%1: %2 kayıt eklendi, %3 kayıt güncellendi, %4 kayıt aynı kaldı. %5")
                   .arg(table)
                   .arg(inserted)
                   .arg(updated)
                   .arg(unchanged)
                   .arg(file);
    }
    return out;
}

MasterDataImport::MasterDataImport(TFSDM& system, const MasterTable& table)
    : m_system(system)
    , m_table(table)
{
}

MasterDataImport::Header MasterDataImport::findHeader(const CsvTable& csv,
                                                      MasterImportReport& report) const
{
    // The header is the first line whose every filled cell names a column;
    // the title lines a spreadsheet export puts above it are passed over.
    Header header;
    // The first non-blank record is kept so that, when no header is found, its unknown cells can
    // be named.
    int firstFilled = -1;
    // The search stops at the first record that qualifies, so a title line whose every filled cell
    // is a column name would be taken as the header.
    for (int i = 0; i < csv.records.size() && header.record < 0; ++i) {
        const CsvTable::Record& r = csv.records[i];
        if (r.isBlank())
            continue;
        if (firstFilled < 0)
            firstFilled = i;
        bool all = true;
        for (const QString& cell : r.cells) {
            const QString name = cell.trimmed();
            // Write-only names pass here so that the loop below refuses them with their own
            // message instead of failing the header search.
            all = all && (name.isEmpty() || m_table.column(name) ||
                          m_table.writeOnly.contains(name.toUpper()));
        }
        if (all)
            header.record = i;
    }
    if (header.record < 0) {
        if (firstFilled < 0) {
            report.refusals << MasterImportReport::Refusal{0, QStringLiteral("Dosya boş.")};
            return header;
        }
        QStringList unknown;
        for (const QString& cell : csv.records[firstFilled].cells) {
            // Write-only names are listed as unknown too, because column() does not find them.
            if (!cell.trimmed().isEmpty() && !m_table.column(cell.trimmed()))
                unknown << cell.trimmed();
        }
        report.refusals << MasterImportReport::Refusal{
            csv.records[firstFilled].line,
            QStringLiteral("Başlık satırı bulunamadı; %1 tablosunda olmayan sütunlar: %2")
                .arg(m_table.name, unknown.join(QStringLiteral(", ")))};
        return header;
    }

    const CsvTable::Record& r = csv.records[header.record];
    for (const QString& cell : r.cells) {
        const QString name = cell.trimmed().toUpper();
        if (m_table.writeOnly.contains(name)) {
            report.refusals << MasterImportReport::Refusal{
                r.line, QStringLiteral("%1 sütunu dosyadan alınmaz: garson şifresi yalnız "
                                       "\"kavro-cli waiter code\" ile verilir.")
                            .arg(name)};
        } else if (!name.isEmpty() && header.columns.contains(m_table.column(name)->name)) {
            report.refusals << MasterImportReport::Refusal{
                r.line, QStringLiteral("%1 sütunu başlıkta iki kez var.").arg(name)};
        }
        // Empty and write-only header cells keep their place as empty names, so header.columns
        // stays aligned with cell positions and planRow skips them.
        header.columns << (name.isEmpty() || m_table.writeOnly.contains(name)
                               ? QString()
                               : m_table.column(name)->name);
    }
    // A row must find its stored row: by its id, or by its key.
    const bool hasId = !m_table.idColumn.isEmpty() && header.columns.contains(m_table.idColumn);
    bool hasKey = !m_table.naturalKey.isEmpty();
    for (const QString& k : m_table.naturalKey)
        hasKey = hasKey && header.columns.contains(k);
    // Without a natural key nothing is demanded, and a line without an id becomes a new row.
    if (!hasId && !hasKey && !m_table.naturalKey.isEmpty()) {
        QStringList needed = m_table.naturalKey;
        // For department prices the message asks for "UFIYATID ya da DEPART STOKID".
        if (!m_table.idColumn.isEmpty())
            needed.prepend(m_table.idColumn + QStringLiteral(" ya da"));
        report.refusals << MasterImportReport::Refusal{
            r.line, QStringLiteral("Başlıkta kayıtları bulmak için gereken sütunlar yok: %1")
                        .arg(needed.join(u' '))};
    }
    // Any refusal so far, such as a duplicate or a write-only column, makes the header unusable,
    // and run() stops.
    if (!report.ok())
        header.record = -1;
    return header;
}

void MasterDataImport::loadStored()
{
    const QStringList columns = MasterRowRules::columnsNeeded(m_table);
    const SqlDialect& d = m_system.DB().dialect();
    QStringList quoted;
    for (const QString& c : columns)
        quoted << d.id(c);
    // The names come from the catalogue, never from the file.
    const SqlResult rows = m_system.DB().query(
        QStringLiteral("SELECT %1 FROM %2").arg(quoted.join(u','), d.id(m_table.name)));
    for (int i = 0; i < rows.size(); ++i) {
        MasterRowRules::Row row;
        for (int c = 0; c < columns.size(); ++c) {
            const ColumnDef* def = m_table.column(columns[c]);
            // Values are normalised by column type, as read() does for the export, so they compare
            // with values read from the file.
            row.insert(columns[c], normalizedValue(rows.value(i, c), def->type));
        }
        m_stored << row;
        // Both indexes map to positions in m_stored.
        if (!m_table.idColumn.isEmpty())
            m_storedById.insert(idText(row.value(m_table.idColumn)), i);
        if (!m_table.naturalKey.isEmpty())
            m_storedByKey.insert(keyOf(row), i);
    }
}

QString MasterDataImport::idText(const QVariant& id) const
{
    // A blank id gives empty text; any other id gives its integer text, so "12" from a file and a
    // stored 12 meet at "12".
    return isBlank(id) ? QString() : QString::number(id.toLongLong());
}

QString MasterDataImport::keyOf(const MasterRowRules::Row& row) const
{
    QStringList parts;
    for (const QString& k : m_table.naturalKey) {
        const QVariant v = row.value(k);
        const ColumnDef* def = m_table.column(k);
        // Text parts are trimmed and other types go through idText: DEPART 3 and STOKID 45 give
        // "3", the separator, then "45".
        parts << (def->type == ColumnType::Text ? v.toString().trimmed() : idText(v));
    }
    return parts.join(kKeySeparator);
}

bool MasterDataImport::planRow(const Header& header, const MasterRowRules& rules, int line,
                               const QStringList& cells, Plan& plan, QStringList& reasons)
{
    plan.line = line;
    for (int c = 0; c < cells.size(); ++c) {
        // value() gives an empty name for cells past the header's end, so a filled extra cell is
        // refused as having no header.
        const QString column = header.columns.value(c);
        if (column.isEmpty()) {
            if (!cells[c].trimmed().isEmpty())
                reasons << QStringLiteral("%1. hücrenin sütun başlığı yok: %2")
                               .arg(c + 1)
                               .arg(cells[c].trimmed());
            continue;
        }
        const MasterValue::Reading r =
            MasterValue::read(cells[c], *m_table.column(column), m_table.isTimeOfDay(column));
        // Every bad cell is collected before returning, so one line reports all its faults
        // together.
        if (!r.ok())
            reasons << r.refusal;
        else
            plan.values.insert(column, r.value);
    }
    // Cells a spreadsheet left off at the end of a line are empty.
    for (int c = int(cells.size()); c < header.columns.size(); ++c) {
        const QString column = header.columns[c];
        if (!column.isEmpty())
            plan.values.insert(column, MasterValue::read(QString(), *m_table.column(column),
                                                         m_table.isTimeOfDay(column))
                                           .value);
    }
    // A line with a bad cell is neither looked up nor added to m_plans, so checkUniqueKeys never
    // sees it.
    if (!reasons.isEmpty())
        return false;

    const QVariant id =
        m_table.idColumn.isEmpty() ? QVariant() : plan.values.value(m_table.idColumn);
    // A filled id must name a stored row; a new row cannot be given an id from the file.
    if (!isBlank(id)) {
        const auto it = m_storedById.constFind(idText(id));
        if (it == m_storedById.constEnd()) {
            reasons << QStringLiteral("Bu %1 ile kayıt yok: %2 (yeni kayıt için boş bırakınız)")
                           .arg(m_table.idColumn, idText(id));
            return false;
        }
        plan.stored = *it;
    } else if (!m_table.naturalKey.isEmpty() &&
               std::all_of(m_table.naturalKey.begin(), m_table.naturalKey.end(),
                           [&](const QString& k) { return plan.values.contains(k); })) {
        // A key is looked up only when every key column has a value, which holds whenever the
        // header carried the key.
        const QList<int> found = m_storedByKey.values(keyOf(plan.values));
        // Twins already in the table make the key ambiguous, so the line must give the id instead.
        if (found.size() > 1) {
            reasons << QStringLiteral("%1 anahtarıyla birden fazla kayıt var; %2 sütunuyla "
                                      "belirtiniz.")
                           .arg(m_table.naturalKey.join(u'+'), m_table.idColumn);
            return false;
        }
        // -1 marks a new row.
        plan.stored = found.isEmpty() ? -1 : found.first();
    }
    if (!m_table.idColumn.isEmpty())
        plan.values.remove(m_table.idColumn); // never written: it only finds the row

    // The row as it would be stored, checked by the table's rules.
    MasterRowRules::Row merged;
    if (plan.stored >= 0) {
        // A stored row starts from its stored values, so columns the file lacks keep what they
        // had; defaults apply only to new rows.
        merged = m_stored[plan.stored];
    } else {
        // A spreadsheet cannot leave a cell out: an empty one on a new row
        // takes what a new row of the form starts with.
        for (auto it = m_table.newRowDefaults.constBegin(); it != m_table.newRowDefaults.constEnd();
             ++it) {
            if (isBlank(plan.values.value(it.key())))
                plan.values.insert(it.key(), it.value());
        }
    }
    for (auto it = plan.values.constBegin(); it != plan.values.constEnd(); ++it)
        merged.insert(it.key(), it.value());
    // The plan is recorded before the rules check, so a row refused only by the rules still takes
    // part in checkUniqueKeys; either way the file is refused.
    m_plans << plan;
    // The rules see the whole merged row: a mandatory column the file leaves out still counts as
    // filled on a stored row.
    reasons << rules.check(merged);
    return reasons.isEmpty();
}

void MasterDataImport::checkUniqueKeys(QHash<int, QStringList>& reasons) const
{
    // Two lines of the file on one stored row.
    QHash<int, int> lineOfStored;
    // The first line to claim a stored row keeps it; each later line is refused and told the first
    // line's number.
    for (const Plan& p : m_plans) {
        if (p.stored < 0)
            continue;
        if (lineOfStored.contains(p.stored))
            reasons[p.line] << QStringLiteral("Aynı kayıt %1. satırda da var.")
                                   .arg(lineOfStored.value(p.stored));
        else
            lineOfStored.insert(p.stored, p.line);
    }
    if (m_table.naturalKey.isEmpty())
        return;
    // The keys as they would be after the file: stored rows the file leaves
    // alone keep theirs, the file's rows bring their own.
    QMap<QString, QList<int>> owners; // key -> lines (0: a stored row the file leaves alone)
    // Stored rows that a line claims are left out here; their key after the file comes from the
    // plan below.
    for (int i = 0; i < m_stored.size(); ++i) {
        if (!lineOfStored.contains(i))
            owners[keyOf(m_stored[i])] << 0;
    }
    for (const Plan& p : m_plans) {
        MasterRowRules::Row row = p.stored >= 0 ? m_stored[p.stored] : MasterRowRules::Row();
        for (auto it = p.values.constBegin(); it != p.values.constEnd(); ++it)
            row.insert(it.key(), it.value());
        const QString key = keyOf(row);
        // A row that keeps its key is not to blame for a twin the table
        // already had.
        const bool kept = p.stored >= 0 && key == keyOf(m_stored[p.stored]);
        owners[key] << (kept ? 0 : p.line);
    }
    for (auto it = owners.constBegin(); it != owners.constEnd(); ++it) {
        const QList<int>& lines = it.value();
        if (lines.size() < 2)
            continue;
        const QString key = QString(it.key()).replace(kKeySeparator, u'/');
        for (const int line : lines) {
            // Only lines are blamed, so twins that only stored rows hold raise no refusal.
            if (line == 0)
                continue;
            QStringList others;
            for (const int other : lines) {
                if (other != line)
                    others << (other == 0 ? QStringLiteral("tabloda kayıtlı")
                                          : QStringLiteral("satır %1").arg(other));
            }
            reasons[line] << QStringLiteral("%1 %2 başka bir kayıtta da var (%3).")
                                 .arg(m_table.naturalKey.join(u'/'), key,
                                      others.join(QStringLiteral(", ")));
        }
    }
}

MasterImportReport MasterDataImport::run(const QByteArray& file, bool dryRun)
{
    MasterDataAccess access(m_system);
    // Only the edit right is needed now; the add right is checked later, once the plans show a new
    // row.
    access.requireEdit(m_table, false);

    MasterImportReport report;
    report.table = m_table.name;
    report.dryRun = dryRun;
    const CsvTable csv = CsvTable::parse(file);
    report.encoding = csv.encoding;
    report.separator = csv.separator;
    // An unclosed quote stops the import before the header search.
    if (csv.unterminatedQuoteLine > 0) {
        report.refusals << MasterImportReport::Refusal{
            csv.unterminatedQuoteLine, QStringLiteral("Tırnak içindeki alan kapanmamış.")};
        return report;
    }
    const Header header = findHeader(csv, report);
    if (header.record < 0)
        return report;

    TNorvaneDB& db = m_system.DB();
    // What the rows are checked against and what they change are read and
    // written in one unit of work.
    Transaction tx(db);
    // State from an earlier run on this object is cleared inside the transaction, so every check
    // uses the rows as this transaction reads them.
    m_stored.clear();
    m_storedById.clear();
    m_storedByKey.clear();
    m_plans.clear();
    loadStored();
    const MasterRowRules rules(db, m_table);

    QHash<int, QStringList> reasons; // line -> why
    QList<int> lines;
    // Data starts after the header; blank records are skipped and not counted as lines.
    for (int i = header.record + 1; i < csv.records.size(); ++i) {
        const CsvTable::Record& r = csv.records[i];
        if (r.isBlank())
            continue;
        lines << r.line;
        Plan plan;
        QStringList why;
        // The result is not used; why holds the reasons.
        planRow(header, rules, r.line, r.cells, plan, why);
        if (!why.isEmpty())
            reasons[r.line] << why;
    }
    checkUniqueKeys(reasons);
    // Refusals are listed in file order, with each line's reasons joined into one.
    for (const int line : lines) {
        if (reasons.contains(line))
            report.refusals << MasterImportReport::Refusal{
                line, reasons.value(line).join(QStringLiteral(" "))};
    }
    // A header with no data lines is refused, so such a file never reports success.
    if (lines.isEmpty() && report.ok())
        report.refusals << MasterImportReport::Refusal{0, QStringLiteral("Dosyada kayıt yok.")};
    if (!report.ok())
        return report;

    const bool adds =
        std::any_of(m_plans.begin(), m_plans.end(), [](const Plan& p) { return p.stored < 0; });
    // A file that only changes stored rows needs no add right.
    if (adds)
        access.requireEdit(m_table, true);
    if (dryRun) {
        // A dry run returns before write() and never commits.
        for (const Plan& p : m_plans)
            ++(p.stored < 0 ? report.inserted : report.updated);
        return report;
    }
    // write() stops at the first row it cannot store; the counts are then reset and nothing is
    // committed.
    write(report);
    if (report.ok()) {
        tx.commit();
        report.written = true;
    } else {
        report.inserted = report.updated = report.unchanged = 0;
    }
    return report;
}

void MasterDataImport::write(MasterImportReport& report)
{
    TDDSet ds(m_system);
    ds.eTableName = m_table.name;
    // Write-only columns stay out of the dataset, so their values are never
    // read; a new waiter is stored without a keypad code.
    ds.eColumns = m_table.columnNames().join(u',');
    for (const Plan& p : m_plans) {
        try {
            if (p.stored < 0) {
                // "1=0" opens an empty dataset, so Append starts a new row without loading the
                // table.
                ds.eFilter = QStringLiteral("1=0");
                ds.eFilterParams.clear();
            } else if (!m_table.idColumn.isEmpty()) {
                // A stored row is found by its id when the table has one, otherwise by every key
                // column; the stored values are passed as parameters.
                ds.eFilter = m_table.idColumn + QStringLiteral("=?");
                ds.eFilterParams = {m_stored[p.stored].value(m_table.idColumn)};
            } else {
                QStringList conditions;
                ds.eFilterParams.clear();
                for (const QString& k : m_table.naturalKey) {
                    conditions << k + QStringLiteral("=?");
                    ds.eFilterParams << m_stored[p.stored].value(k);
                }
                ds.eFilter = conditions.join(QStringLiteral(" AND "));
            }
            ds.ReopenDataSet();
            if (p.stored < 0) {
                ds.Append();
            } else {
                // Exactly one row must match, otherwise the line is refused as changed or deleted.
                if (ds.RecordCount() != 1)
                    throw DbError(QStringLiteral("Kayıt bu arada değişti ya da silindi."));
                ds.Edit();
            }
            bool changed = p.stored < 0;
            for (auto it = p.values.constBegin(); it != p.values.constEnd(); ++it) {
                const int field = ds.fieldIndex(it.key());
                // On a stored row only differing cells are set; a new row sets every planned
                // value.
                if (p.stored >= 0 && sameCell(ds.value(field), it.value(), ds.fields()[field].type))
                    continue;
                ds.setValue(field, it.value());
                changed = true;
            }
            // A row with nothing changed is cancelled and counted as unchanged, so a file exported
            // and read back unchanged writes nothing.
            if (!changed) {
                ds.Cancel();
                ++report.unchanged;
                continue;
            }
            ds.Post();
            ++(p.stored < 0 ? report.inserted : report.updated);
        } catch (const DbError& e) {
            // The first failure ends write(); run() sees the refusal, zeroes the counts and does
            // not commit.
            report.refusals << MasterImportReport::Refusal{
                p.line, QStringLiteral("Kayıt yazılamadı: %1").arg(e.message())};
            return;
        } catch (const UserRefusal& e) {
            report.refusals << MasterImportReport::Refusal{p.line, e.message()};
            return;
        }
    }
}

} // namespace kavro
