/*
 * Turns filled text into printer bytes: each run of ordinary characters is encoded in the code
 * page, and each marker character is written as its own raw byte. stripped drops the markers for
 * display.
 */
#include "printing/printercodes.h"

#include "data/codepage.h"

#include <QStringList>

namespace kavro {

QByteArray PrinterCodes::toBytes(const QString& text, const CodePage& page)
{
    QByteArray out;
    out.reserve(text.size());
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isMarker(text.at(i)))
            continue;
        // Runs between markers are encoded as whole strings, not character by character.
        if (i > start)
            out += page.encode(text.mid(start, i - start));
        // For example, the marker U+F71B gives byte 27 (0xF71B - 0xF700).
        out += char(byteOf(text.at(i)));
        start = i + 1;
    }
    if (start < text.size())
        out += page.encode(text.mid(start));
    return out;
}

QString PrinterCodes::stripped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!isMarker(c))
            out += c;
    return out;
}

QStringList PrinterCodes::stripped(const QStringList& lines)
{
    QStringList out;
    out.reserve(lines.size());
    for (const QString& line : lines)
        out << stripped(line);
    return out;
}

} // namespace kavro
