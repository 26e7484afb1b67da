/*
 * Splits a GO-separated script into batches that remember their source line range. Each batch is
 * then split into statements at semicolons outside quotes, comments and dollar-quoted bodies, and
 * the statements run in that order. batches() and statements() work on text alone. run() is the
 * only part that touches the database: it calls execute once per statement and catches DbError per
 * batch, so one failing batch does not stop the batches after it.
 */
#include "data/sqlscript.h"

#include "data/dberror.h"
#include "data/norvanedb.h"

namespace kavro {

bool SqlScript::isSeparator(const QString& line)
{
    return line.trimmed().compare(QLatin1String("GO"), Qt::CaseInsensitive) == 0;
}

QList<SqlScript::Batch> SqlScript::batches(const QString& script)
{
    QList<Batch> out;
    QStringList lines = script.split(QLatin1Char('\n'));
    Batch current;
    QStringList collected;
    // Stores the gathered lines as one batch ending at lastLine, skips it when only blanks remain,
    // and always empties collected; current keeps the firstLine recorded when collecting began.
    auto flush = [&](int lastLine) {
        const QString text = collected.join(QLatin1Char('\n'));
        if (!text.trimmed().isEmpty()) {
            current.text = text;
            current.lastLine = lastLine;
            out << current;
        }
        collected.clear();
    };
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // Drops the carriage return of CRLF line ends, so "GO\r" still matches and batch text
        // holds plain newlines.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (collected.isEmpty())
            current.firstLine = i + 1;
        if (isSeparator(line)) {
            flush(i + 1);
            continue;
        }
        collected << line;
    }
    // The text after the last separator, or the whole script when there is none, ends at the line
    // count.
    flush(int(lines.size()));
    return out;
}

QStringList SqlScript::statements(const QString& batch)
{
    QStringList out;
    QString current;
    bool meaningful = false; // anything but blanks and comments so far
    auto finish = [&] {
        if (meaningful)
            out << current.trimmed();
        current.clear();
        meaningful = false;
    };
    const int n = int(batch.size());
    int i = 0;
    while (i < n) {
        const QChar c = batch[i];
        const QChar next = i + 1 < n ? batch[i + 1] : QChar();
        // A line comment is copied up to, not including, its newline and does not set meaningful,
        // so a semicolon inside it never splits.
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            const int end = batch.indexOf(QLatin1Char('\n'), i);
            const int stop = end < 0 ? n : end;
            current += batch.mid(i, stop - i);
            i = stop;
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const int end = batch.indexOf(QLatin1String("*/"), i + 2);
            // An unclosed block comment runs to the end of the batch.
            const int stop = end < 0 ? n : end + 2;
            current += batch.mid(i, stop - i);
            i = stop;
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Quoted text or name; a doubled quote stays inside.
            int j = i + 1;
            while (j < n) {
                if (batch[j] == c) {
                    // A doubled quote, as in 'it''s', skips both characters and stays in the
                    // literal; an unclosed quote runs to the end of the batch.
                    if (j + 1 < n && batch[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            const int stop = j < n ? j + 1 : n;
            current += batch.mid(i, stop - i);
            meaningful = true;
            i = stop;
            continue;
        }
        if (c == QLatin1Char('$')) {
            // A dollar-quoted body ($$ ... $$ or $tag$ ... $tag$).
            int j = i + 1;
            // The tag is letters, digits and underscores between two dollars, so $body$ closes at
            // the next $body$. A dollar not followed by such a tag falls through and is kept as an
            // ordinary character.
            while (j < n && (batch[j].isLetterOrNumber() || batch[j] == QLatin1Char('_')))
                ++j;
            if (j < n && batch[j] == QLatin1Char('$')) {
                const QString tag = batch.mid(i, j - i + 1);
                const int end = batch.indexOf(tag, j + 1);
                const int stop = end < 0 ? n : end + int(tag.size());
                current += batch.mid(i, stop - i);
                meaningful = true;
                i = stop;
                continue;
            }
        }
        if (c == QLatin1Char(';')) {
            finish();
            ++i;
            continue;
        }
        if (!c.isSpace())
            meaningful = true;
        current += c;
        ++i;
    }
    // The last statement needs no trailing semicolon.
    finish();
    return out;
}

int SqlScript::run(const QString& script, TNorvaneDB& db, const ErrorHandler& onError)
{
    int failed = 0;
    for (const Batch& batch : batches(script)) {
        try {
            // Statements run in order, and the first DbError abandons the rest of its batch.
            for (const QString& statement : statements(batch.text))
                db.execute(statement);
        } catch (const DbError& e) {
            ++failed;
            // A null handler is allowed; the failure is still counted.
            if (onError)
                onError(batch, e.message());
        }
    }
    return failed;
}

} // namespace kavro
