#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

namespace kavro {

class CodePage;

// Printer control bytes inside filled text. A template writes them as decimal
// groups ("<027015>"); the filled text carries each byte as one character of
// a private-use range, so the text stays a QString and the bytes survive
// whatever code page the printer's text is later encoded into.
class PrinterCodes
{
public:
    static constexpr char16_t kFirst = 0xF700;

    static QChar marker(uchar byte) { return QChar(char16_t(kFirst + byte)); }
    static bool isMarker(QChar c) { return c.unicode() >= kFirst && c.unicode() <= kFirst + 0xFF; }
    static uchar byteOf(QChar c) { return uchar(c.unicode() - kFirst); }

    // Markers become their raw bytes; everything else is encoded in `page`.
    static QByteArray toBytes(const QString& text, const CodePage& page);
    // The text with every marker removed: for the screen, files, spreadsheets.
    static QString stripped(const QString& text);
    static QStringList stripped(const QStringList& lines);
};

} // namespace kavro
