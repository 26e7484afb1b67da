#include "app/cli/consoletext.h"

namespace kavro::cli {

namespace {

bool isControl(char16_t c)
{
    // Tests single UTF-16 code units: 0x00-0x1F, then 0x7F-0x9F for DEL and C1.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

} // namespace

std::string ConsoleText::safe(const QString& text, bool keepLayout)
{
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (keepLayout && (u == u'\n' || u == u'\t'))
            continue;
        if (isControl(u))
            c = QLatin1Char('?');
    }
    return out.toStdString();
}

std::string ConsoleText::oneLine(const QString& text)
{
    // simplified() already turns line breaks and tabs into single blanks, so layout is not kept
    // here.
    return safe(text.simplified(), false);
}

QByteArray ConsoleText::safeJson(const QByteArray& json)
{
    const QString text = QString::fromUtf8(json);
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (isControl(c.unicode()))
            out += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out.toUtf8();
}

} // namespace kavro::cli
