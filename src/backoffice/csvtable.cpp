/*
 * Reads and writes CSV text. parse decodes the bytes through TextCodec, drops a byte-order mark,
 * guesses the separator from the first line, then walks the text once. The walk is a two-state
 * machine, inside or outside quotes, that builds records tagged with the file line they start on.
 * line and field write the other way, always with "," and CRLF line ends, quoting a field only
 * when it needs it.
 */
#include "backoffice/csvtable.h"

namespace kavro {

namespace {

// The separator is the one the first line uses more, counted outside quotes;
// a line with neither is one column, and "," does no harm there.
QChar guessSeparator(const QString& text)
{
    // Quotes toggle the counting off, so in `"1,5";2` only the semicolon counts. A tie, including
    // none of either, gives ",".
    int commas = 0;
    int semicolons = 0;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted && c == u',')
            ++commas;
        else if (!quoted && c == u';')
            ++semicolons;
    }
    return semicolons > commas ? QLatin1Char(';') : QLatin1Char(',');
}

} // namespace

bool CsvTable::Record::isBlank() const
{
    // True for a record with no cells or only whitespace cells: the line ";;" gives three empty
    // cells and is blank.
    for (const QString& c : cells) {
        if (!c.trimmed().isEmpty())
            return false;
    }
    return true;
}

CsvTable CsvTable::parse(const QByteArray& bytes)
{
    CsvTable t;
    QString text = TextCodec::decode(bytes, &t.encoding);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    t.separator = guessSeparator(text);

    int line = 1;
    // A record keeps the line it starts on, while line keeps counting breaks inside quotes, so the
    // next record's number stays right.
    Record current{line, {}};
    QString cell;
    bool quoted = false;
    bool cellStarted = false; // the record has a cell, even an empty one
    int quoteLine = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                // A doubled quote inside a quoted field is one quote: `"a""b"` reads as a"b.
                if (i + 1 < n && text.at(i + 1) == u'"') {
                    cell += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                // Only "\n" advances the count inside quotes; a lone "\r" there is kept as text
                // without a new line number.
                if (c == u'\n')
                    ++line;
                cell += c;
            }
            continue;
        }
        // After a closing quote the cell is not empty, so text following it is kept plainly:
        // `"ab"c` reads as abc.
        if (c == u'"' && cell.isEmpty()) {
            // Only a quote that opens a field quotes it; one inside plain
            // text (12" pizza) is a character.
            quoted = true;
            quoteLine = line;
            cellStarted = true;
        } else if (c == t.separator) {
            current.cells << cell;
            cell.clear();
            cellStarted = true;
        } else if (c == u'\r' || c == u'\n') {
            // CR LF counts as one break; a lone CR is a break on its own.
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            // An empty line makes no record but still counts a line. A line holding only "," makes
            // two empty cells.
            if (cellStarted || !cell.isEmpty()) {
                current.cells << cell;
                t.records << current;
            }
            cell.clear();
            cellStarted = false;
            ++line;
            current = Record{line, {}};
        } else {
            cell += c;
        }
    }
    // The unterminated field is still kept below as the last cell, since opening the quote set
    // cellStarted.
    if (quoted)
        t.unterminatedQuoteLine = quoteLine;
    if (cellStarted || !cell.isEmpty()) {
        current.cells << cell;
        t.records << current;
    }
    return t;
}

QString CsvTable::field(const QString& value)
{
    // ";" is quoted too even though the writer uses ",", so a file written here reads the same
    // whichever separator the guess picks. Outer blanks force quotes, as in " a".
    const bool plain = !value.contains(u'"') && !value.contains(u',') && !value.contains(u';') &&
                       !value.contains(u'\n') && !value.contains(u'\r') &&
                       value.trimmed().size() == value.size();
    if (plain)
        return value;
    // Quotes are doubled inside: 12" pizza becomes "12"" pizza".
    return u'"' + QString(value).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
}

QString CsvTable::line(const QStringList& fields)
{
    QStringList out;
    out.reserve(fields.size());
    for (const QString& f : fields)
        out << field(f);
    return out.join(u',') + QStringLiteral("\r\n");
}

} // namespace kavro
