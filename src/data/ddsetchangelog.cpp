/*
 * Builds the LOG entries for dataset inserts, changes and deletes as text, and writes one entry as
 * a row. Each builder walks the fields in order and turns values into text with valueText. It
 * appends them to a one-line summary (DEGISIKLIK) and a multi-line content (ICERIK1), then passes
 * the entry through finish. write stores it with the date, time and user code, and Post and Delete
 * call it inside the transaction that stores the row.
 */
#include "data/ddsetchangelog.h"

#include "data/norvanedb.h"
#include "data/sqldialect.h"

#include <QDate>
#include <QTime>

namespace kavro {

namespace {

// Content lines end with a bare carriage return, not CR LF.
const QString kLineEnd = QStringLiteral("\r");
const QString kHidden = QStringLiteral("***");

// Quotes would break the statement texts people copy out of the log.
QString withoutQuotes(QString text)
{
    return text.replace(QLatin1Char('\''), QLatin1Char(' '));
}

QString label(const DDSetField& f)
{
    // Names are padded to 12 characters, so ADI becomes "ADI         :"; longer names stay whole.
    return f.name.leftJustified(DDSetChangeLog::kLabelWidth, QLatin1Char(' ')) + QLatin1Char(':');
}

void addLine(QString& content, const QString& line)
{
    // The test covers the padded label plus the value; a line of 1000 characters or more is left
    // out entirely rather than cut.
    if (line.size() < DDSetChangeLog::kLineLimit)
        content += line + kLineEnd;
}

bool logged(const DDSetField& f)
{
    // Blobs and secret columns never reach the insert or delete text.
    return !f.isBlob() && !isSecretColumn(f.name);
}

QString recordNo(const QList<DDSetField>& fields, const QVariantList& row)
{
    if (fields.isEmpty())
        return {};
    // The first field's text identifies the row, cut to 25 characters; with no fields the number
    // is empty.
    return valueText(row.value(0), fields[0].type).left(25);
}

DDSetChangeLog::Entry finish(DDSetChangeLog::Entry e)
{
    // The 100-character limit includes the "BP : " prefix, so a long change list is cut in the
    // middle of an item.
    e.summary = withoutQuotes(e.summary).left(DDSetChangeLog::kSummaryLimit);
    e.content = withoutQuotes(e.content);
    return e;
}

} // namespace

std::optional<DDSetChangeLog::Entry> DDSetChangeLog::forEdit(const QList<DDSetField>& fields,
                                                             const QVariantList& before,
                                                             const QVariantList& after,
                                                             const QString& table)
{
    Entry e{QStringLiteral("YENILE"), table, recordNo(fields, after), QStringLiteral("BP : "), {}};
    bool changed = false;
    for (int i = 0; i < fields.size(); ++i) {
        const DDSetField& f = fields[i];
        if (f.isBlob())
            continue;
        const QString was = valueText(before.value(i), f.type);
        const QString now = valueText(after.value(i), f.type);
        const bool differs = was != now;
        // A changed secret column still counts, so a change to a password alone yields an entry.
        changed |= differs;
        if (isSecretColumn(f.name)) {
            // That a password changed is worth knowing; what it is, never.
            if (differs)
                e.summary += f.name + QLatin1Char(':') + kHidden + QStringLiteral("->") + kHidden +
                             QStringLiteral(" / ");
            continue;
        }
        if (differs) {
            e.summary += f.name + QLatin1Char(':') + was + QStringLiteral("->") + now +
                         QStringLiteral(" / ");
            addLine(e.content, label(f) + QLatin1Char(' ') + was + QStringLiteral("\t-->") +
                                   QLatin1Char(' ') + now);
        } else {
            // Unchanged fields are written too, so the content holds the whole row after the
            // change.
            addLine(e.content, label(f) + QLatin1Char(' ') + now);
        }
    }
    if (!changed)
        return std::nullopt;
    return finish(e);
}

DDSetChangeLog::Entry DDSetChangeLog::forInsert(const QList<DDSetField>& fields,
                                                const QVariantList& row, const QString& table)
{
    Entry e{QStringLiteral("EKLE"), table, recordNo(fields, row), QStringLiteral("BP : "), {}};
    for (int i = 0; i < fields.size(); ++i) {
        const DDSetField& f = fields[i];
        if (!logged(f))
            continue;
        const QString now = valueText(row.value(i), f.type);
        // Empty values are left out of the summary but still get a content line.
        if (!now.isEmpty())
            e.summary += f.name + QStringLiteral(":->") + now + QStringLiteral(" / ");
        addLine(e.content, label(f) + QLatin1Char(' ') + now);
    }
    return finish(e);
}

DDSetChangeLog::Entry DDSetChangeLog::forDelete(const QList<DDSetField>& fields,
                                                const QVariantList& row, const QString& table)
{
    // A delete has no list of changes, only its fixed marker; the content carries every logged
    // field.
    Entry e{QStringLiteral("SIL"), table, recordNo(fields, row), QStringLiteral("BD"), {}};
    for (int i = 0; i < fields.size(); ++i) {
        const DDSetField& f = fields[i];
        if (logged(f))
            addLine(e.content, label(f) + QLatin1Char(' ') + valueText(row.value(i), f.type));
    }
    return finish(e);
}

void DDSetChangeLog::write(TNorvaneDB& db, const Entry& e, const QString& userCode)
{
    const SqlDialect& d = db.dialect();
    // LOG, USER and TABLE go through the dialect's identifier quoting. The user code is cut to 15
    // characters and the table name to 50, and the time is stored as HH:mm:ss text.
    db.execute(QStringLiteral("INSERT INTO %1 (TARIH,SAAT,%2,ISLEM,%3,KAYITNO,DEGISIKLIK,ICERIK1) "
                              "VALUES (?,?,?,?,?,?,?,?)")
                   .arg(d.id(QStringLiteral("LOG")), d.id(QStringLiteral("USER")),
                        d.id(QStringLiteral("TABLE"))),
               {QDate::currentDate(), QTime::currentTime().toString(QStringLiteral("HH:mm:ss")),
                userCode.left(15), e.operation, e.table.left(50), e.recordNo, e.summary,
                e.content});
}

} // namespace kavro
