/*
 * Re-inserts a deleted row from the text its LOG row saved. RestoreDeleted reads the LOG row,
 * checks that its operation is SIL and that its table exists, parses ICERIK1 as NAME:value lines,
 * keeps the values that match non-auto-increment columns of that table, and runs one parameterised
 * INSERT. Every outcome, success or failure, is shown through the Messenger and also returned as a
 * boolean.
 */
#include "data/logrestore.h"

#include "data/dberror.h"
#include "data/messenger.h"
#include "data/norvanedb.h"
#include "data/sqldialect.h"
#include "data/tablecolumns.h"

#include <QRegularExpression>

namespace kavro {

namespace {

// Flags were logged as the words of the programme that wrote them.
QVariant flagOrText(const QString& value)
{
    // Used only for numeric columns: TRUE and FALSE in any letter case become 1 and 0; any other
    // text, such as a number, is passed on for coercedValue to convert.
    if (value.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0)
        return 1;
    if (value.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0)
        return 0;
    return value;
}

} // namespace

LogRestore::LogRestore(TNorvaneDB& db, Messenger& messages)
    : m_db(db)
    , m_messages(messages)
{
}

bool LogRestore::RestoreDeleted(const QVariant& logId)
{
    const SqlDialect& d = m_db.dialect();
    SqlResult log;
    try {
        log = m_db.query(QStringLiteral("SELECT ISLEM,%1,ICERIK1 FROM %2 WHERE LOGID=?")
                             .arg(d.id(QStringLiteral("TABLE")), d.id(QStringLiteral("LOG"))),
                         {logId});
    } catch (const DbError& e) {
        // A failing LOG query is shown as information and ends the restore.
        m_messages.ShowInfo(e.message());
        return false;
    }
    // An unknown logId (no row) and any operation other than SIL give the same error.
    if (log.isEmpty() || log.text(0, QStringLiteral("ISLEM")).trimmed() != QLatin1String("SIL")) {
        m_messages.ShowError(QStringLiteral("Sadece Silinen LOG kayıtları için kullanılabilir."));
        return false;
    }
    // The table name is data: it must name one of our tables, as they are.
    const QString table = log.text(0, QStringLiteral("TABLE")).trimmed().toUpper();
    // Checked against the upper-cased names the database itself reports, so the name later written
    // into the INSERT is one of them.
    if (!m_db.tableNames().contains(table)) {
        m_messages.ShowInfo(QStringLiteral("Silinen kayıt tabloya tekrar eklenemedi. Nedeni : ") +
                            QStringLiteral("%1 tablosu bulunamadı.").arg(table));
        return false;
    }
    const QList<DDSetField> fields = TableColumns::read(m_db, table);

    QStringList columns;
    QVariantList values;
    // Lines are split on CR or LF alone, so a CRLF ending leaves empty lines, which the colon test
    // below skips.
    const QStringList lines =
        log.text(0, QStringLiteral("ICERIK1")).split(QRegularExpression(QStringLiteral("[\r\n]")));
    try {
        for (const QString& line : lines) {
            // The name ends at the first colon and later colons stay in the value: "SAAT: 12:30"
            // gives name SAAT and value "12:30".
            const int colon = line.indexOf(QLatin1Char(':'));
            if (colon < 0)
                continue;
            const QString name = line.left(colon).trimmed().toUpper();
            QString value = line.mid(colon + 1);
            // Every occurrence of "30.12.1899" is removed from the value, so "30.12.1899 12:30"
            // becomes "12:30", and a value that was only that text becomes empty and is skipped.
            value.remove(QLatin1String("30.12.1899"));
            value = value.trimmed();
            const auto field = std::find_if(fields.begin(), fields.end(),
                                            [&](const DDSetField& f) { return f.name == name; });
            // Empty values, names that are not columns of the table and auto-increment columns are
            // left out of the INSERT, so the database fills them in.
            if (value.isEmpty() || field == fields.end() || field->isAutoIncrement() ||
                columns.contains(field->name))
                continue;
            columns << d.id(field->name);
            values << coercedValue(field->isNumeric() ? flagOrText(value) : QVariant(value),
                                   *field);
        }
        // With nothing to insert, the error goes through the same catch and message as a failed
        // insert.
        if (columns.isEmpty())
            throw DbError(QStringLiteral("Kayıtta geri alınacak alan yok."));
        // One placeholder per column keeps every logged value a bound parameter; only the checked
        // table name and the column names are written into the SQL text.
        QStringList marks;
        for (int i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        m_db.execute(
            QStringLiteral(" INSERT INTO %1(%2) VALUES (%3) ")
                .arg(d.id(table), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            values);
    } catch (const DbError& e) {
        m_messages.ShowInfo(QStringLiteral("Silinen kayıt tabloya tekrar eklenemedi. Nedeni : ") +
                            e.message());
        return false;
    }
    m_messages.ShowInfo(QStringLiteral("Silinen kayıt tabloya tekrar eklendi."));
    return true;
}

} // namespace kavro
