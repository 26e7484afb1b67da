/*
 * Keeps an ini file as a list of lines, each holding its original text plus, for headers and
 * entries, the parsed name and value. fromText builds the list. Lookups scan it, finding the first
 * matching header and then its entries up to the next header. Edits change or insert single lines,
 * and toBytes joins the stored texts with the file's own line ending and encoding, so untouched
 * lines are written back as read.
 */
#include "data/inifile.h"

#include <QFile>
#include <QSaveFile>

namespace kavro {

namespace {

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniFile IniFile::load(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return IniFile();
    // An existing file that cannot be opened yields an empty document marked not ok, instead of
    // one that would replace the file on save.
    if (!file.open(QIODevice::ReadOnly)) {
        IniFile failed;
        failed.m_ok = false;
        return failed;
    }
    return fromText(file.readAll());
}

IniFile IniFile::fromText(const QByteArray& bytes)
{
    IniFile ini;
    // decode reports the detected encoding through the pointer; toBytes writes back in it.
    const QString text = TextCodec::decode(bytes, &ini.m_encoding);
    // A single CRLF anywhere makes CRLF the ending for every line written back.
    if (text.contains(QLatin1String("\r\n")))
        ini.m_eol = QStringLiteral("\r\n");
    ini.m_finalNewline = text.isEmpty() || text.endsWith(QLatin1Char('\n'));

    QStringList rows = text.split(QLatin1Char('\n'));
    // Text ending in a newline splits into a trailing empty piece that is not a line;
    // m_finalNewline restores that newline on output. Empty text ends with no lines at all.
    if (ini.m_finalNewline && !rows.isEmpty())
        rows.removeLast();
    QString current;
    for (QString row : rows) {
        if (row.endsWith(QLatin1Char('\r')))
            row.chop(1);
        Line line;
        line.text = row;
        const QString trimmed = row.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            line.kind = Line::Section;
            line.section = trimmed.mid(1, trimmed.size() - 2).trimmed();
            current = line.section;
        } else if (!trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char(';')) &&
                   trimmed.contains(QLatin1Char('='))) {
            // The line is split at its first '=', so a value may itself contain '='. Lines
            // starting with ';' or lacking '=' stay Other and are only carried through.
            const int eq = row.indexOf(QLatin1Char('='));
            line.kind = Line::Entry;
            line.section = row.left(eq).trimmed();
            line.value = row.mid(eq + 1).trimmed();
        }
        ini.m_lines.push_back(line);
    }
    return ini;
}

int IniFile::findSection(const QString& section) const
{
    for (int i = 0; i < int(m_lines.size()); ++i) {
        if (m_lines[i].kind == Line::Section && sameName(m_lines[i].section, section))
            return i;
    }
    return -1;
}

int IniFile::sectionEnd(int sectionLine) const
{
    int i = sectionLine + 1;
    // The returned index is one past the section's last line: the next header, or the end of the
    // list.
    while (i < int(m_lines.size()) && m_lines[i].kind != Line::Section)
        ++i;
    return i;
}

int IniFile::findEntry(const QString& section, const QString& key) const
{
    // A section may appear twice in a hand-edited file; the first one wins,
    // as it does for the Windows profile functions.
    const int start = findSection(section);
    if (start < 0)
        return -1;
    const int end = sectionEnd(start);
    // Entries above the first header belong to no section and are never found.
    for (int i = start + 1; i < end; ++i) {
        if (m_lines[i].kind == Line::Entry && sameName(m_lines[i].section, key))
            return i;
    }
    return -1;
}

std::optional<QString> IniFile::value(const QString& section, const QString& key) const
{
    const int i = findEntry(section, key);
    if (i < 0)
        return std::nullopt;
    return m_lines[i].value;
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const
{
    return value(section, key).value_or(fallback);
}

bool IniFile::contains(const QString& section, const QString& key) const
{
    return findEntry(section, key) >= 0;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    // Line breaks would split the entry; the profile functions store one line.
    QString flat = value;
    flat.replace(QLatin1String("\r\n"), QLatin1String(" "));
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    flat.replace(QLatin1Char('\r'), QLatin1Char(' '));

    const int i = findEntry(section, key);
    if (i >= 0) {
        Line& line = m_lines[i];
        const int eq = line.text.indexOf(QLatin1Char('='));
        // Everything up to and including '=' is kept, so the key's spelling and its spacing
        // survive; only the value text changes.
        line.text = line.text.left(eq + 1) + flat;
        line.value = flat;
        return;
    }
    Line entry;
    entry.kind = Line::Entry;
    entry.section = key;
    entry.value = flat;
    entry.text = key + QLatin1Char('=') + flat;

    int start = findSection(section);
    if (start < 0) {
        Line header;
        header.kind = Line::Section;
        header.section = section;
        header.text = QLatin1Char('[') + section + QLatin1Char(']');
        // A missing section is appended at the end of the file, with the name spelled as given.
        m_lines.push_back(header);
        m_lines.push_back(entry);
        return;
    }
    // After the last entry of the section, before trailing blank lines.
    int end = sectionEnd(start);
    int insertAt = end;
    // With lines [A], x=1, blank, [B], end is 3 and insertAt stops at 2, so the new key follows
    // x=1 and the blank line still separates the sections. It never moves above the header's next
    // line.
    while (insertAt > start + 1 && m_lines[insertAt - 1].text.trimmed().isEmpty())
        --insertAt;
    m_lines.insert(m_lines.begin() + insertAt, entry);
}

bool IniFile::removeKey(const QString& section, const QString& key)
{
    const int i = findEntry(section, key);
    if (i < 0)
        return false;
    // Only the first match in the first such section goes; a duplicate key further down becomes
    // the one later lookups find.
    m_lines.erase(m_lines.begin() + i);
    return true;
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (const Line& line : m_lines) {
        if (line.kind == Line::Section)
            out << line.section;
    }
    return out;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList out;
    const int start = findSection(section);
    if (start < 0)
        return out;
    const int end = sectionEnd(start);
    for (int i = start + 1; i < end; ++i) {
        if (m_lines[i].kind == Line::Entry)
            out << m_lines[i].section;
    }
    return out;
}

QByteArray IniFile::toBytes() const
{
    QString text;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        text += m_lines[i].text;
        // The line ending follows every line but the last, and the last too when the text read had
        // a final newline.
        if (i + 1 < m_lines.size() || m_finalNewline)
            text += m_eol;
    }
    return TextCodec::encode(text, m_encoding);
}

bool IniFile::save(const QString& path, std::optional<QFileDevice::Permissions> permissions) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The permissions are set on the temporary file before any data is written, and again on the
    // final path after the rename.
    if (permissions)
        file.setPermissions(*permissions);
    file.write(toBytes());
    // commit renames the temporary file over the target. It returns false after an earlier write
    // error, leaving the old file in place.
    if (!file.commit())
        return false;
    if (permissions)
        QFile::setPermissions(path, *permissions);
    return true;
}

} // namespace kavro
