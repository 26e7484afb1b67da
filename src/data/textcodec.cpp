/*
 * Detects and converts the encoding of text files. decode tries a UTF-8 byte-order mark first,
 * then strict UTF-8, then falls back to Windows-1254, and reports which one it chose so that
 * encode can write the same form back.
 */
#include "data/textcodec.h"

#include "data/codepage.h"

#include <QStringDecoder>

namespace kavro {

namespace {
const QByteArray kBom("\xEF\xBB\xBF");
}

bool TextCodec::isValidUtf8(const QByteArray& bytes)
{
    // The decoded text is thrown away; decoding the whole buffer is what sets hasError. Empty or
    // plain ASCII input counts as UTF-8.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

QString TextCodec::decode(const QByteArray& bytes, TextEncoding* detected)
{
    if (bytes.startsWith(kBom)) {
        if (detected)
            *detected = TextEncoding::Utf8WithBom;
        return QString::fromUtf8(bytes.mid(kBom.size()));
    }
    if (isValidUtf8(bytes)) {
        if (detected)
            *detected = TextEncoding::Utf8;
        return QString::fromUtf8(bytes);
    }
    if (detected)
        *detected = TextEncoding::Windows1254;
    return CodePage::windows1254().decode(bytes);
}

QByteArray TextCodec::encode(const QString& text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8WithBom:
        return kBom + text.toUtf8();
    case TextEncoding::Windows1254:
        return CodePage::windows1254().encode(text);
    case TextEncoding::Utf8:
        break;
    }
    return text.toUtf8();
}

} // namespace kavro
