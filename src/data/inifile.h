#pragma once

#include "data/textcodec.h"

#include <QFileDevice>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kavro {

// An ini file edited in place: key order, blank lines, comments, the spelling
// of keys, Turkish letters, line endings and the file's encoding all survive a
// read-modify-write. Sections and keys are matched without regard to case, as
// the suite's other programmes match them.
class IniFile
{
public:
    IniFile() = default;

    // A missing file gives an empty document (UTF-8, LF). Throws nothing;
    // `ok()` tells whether an existing file could be read.
    static IniFile load(const QString& path);
    static IniFile fromText(const QByteArray& bytes);

    bool ok() const { return m_ok; }
    TextEncoding encoding() const { return m_encoding; }
    void setEncoding(TextEncoding e) { m_encoding = e; }

    std::optional<QString> value(const QString& section, const QString& key) const;
    QString value(const QString& section, const QString& key, const QString& fallback) const;
    bool contains(const QString& section, const QString& key) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    bool removeKey(const QString& section, const QString& key);
    QStringList sections() const;
    QStringList keys(const QString& section) const;

    QByteArray toBytes() const;
    // Writes through a temporary file and a rename, so a crash never leaves a
    // half-written file; `permissions`, when given, is applied to the file.
    bool save(const QString& path,
              std::optional<QFileDevice::Permissions> permissions = std::nullopt) const;

private:
    struct Line
    {
        enum Kind { Other, Section, Entry } kind = Other;
        QString text;    // the line as it stands in the file
        QString section; // Section: its name; Entry: the key
        QString value;   // Entry only
    };
    // Index of the entry line, or -1.
    int findEntry(const QString& section, const QString& key) const;
    int findSection(const QString& section) const;
    int sectionEnd(int sectionLine) const;

    std::vector<Line> m_lines;
    TextEncoding m_encoding = TextEncoding::Utf8;
    QString m_eol = QStringLiteral("\n");
    bool m_finalNewline = true;
    bool m_ok = true;
};

} // namespace kavro
