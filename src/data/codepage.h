#pragma once

#include <QByteArray>
#include <QString>

#include <array>

namespace kavro {

// A single-byte code page: the lower half is ASCII, the upper half a table.
// Qt 6 dropped QTextCodec, and the two pages we need (Windows-1254 for stored
// text files, CP857 for Turkish receipt printers) are small enough to carry.
class CodePage
{
public:
    static const CodePage& windows1254();
    static const CodePage& cp857();
    // Looks a page up by a name such as "CP857", "cp-1254", "windows-1254".
    static const CodePage* byName(const QString& name);

    QString name() const { return m_name; }
    QString decode(const QByteArray& bytes) const;
    // Characters the page cannot hold become `replacement`; Turkish letters
    // missing from the page fall back to their plain Latin twins first.
    QByteArray encode(const QString& text, char replacement = '?') const;
    bool canEncode(QChar c) const;

private:
    CodePage(QString name, const std::array<char16_t, 128>& upper);
    int byteFor(char16_t code) const;

    QString m_name;
    std::array<char16_t, 128> m_upper;
};

} // namespace kavro
