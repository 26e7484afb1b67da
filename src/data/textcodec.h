#pragma once

#include <QByteArray>
#include <QString>

namespace kavro {

// Text files come from two worlds: older ones in Windows-1254, newer ones in
// UTF-8. We read either and write a file back in the encoding it came in.
enum class TextEncoding { Utf8, Utf8WithBom, Windows1254 };

class TextCodec
{
public:
    // UTF-8 when the bytes are valid UTF-8 (a byte-order mark is noted),
    // otherwise Windows-1254.
    static QString decode(const QByteArray& bytes, TextEncoding* detected = nullptr);
    static QByteArray encode(const QString& text, TextEncoding encoding);
    static bool isValidUtf8(const QByteArray& bytes);
};

} // namespace kavro
