#include "data/codematch.h"

namespace kavro {

CodeMatch::Condition CodeMatch::candidates(const QString& column, const QString& value)
{
    // Folding keeps the length of every code we meet, so equal length is a
    // safe first cut for both engines.
    return {QStringLiteral("LENGTH(%1) = ?").arg(column), {int(value.size())}};
}

bool CodeMatch::same(const QString& a, const QString& b)
{
    return fold(a) == fold(b);
}

namespace {

bool isPlainAscii(QChar c)
{
    return c.unicode() < 0x80 && c.toUpper() != QLatin1Char('I');
}

} // namespace

QString CodeMatch::prefixPattern(const QString& text)
{
    // The engines fold ASCII letters alike, so every other letter (and the
    // four forms of I) stands for any one character.
    QString pattern;
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            pattern += QLatin1Char('\\') + c;
        else if (isPlainAscii(c))
            pattern += c.toUpper();
        else
            pattern += QLatin1Char('_');
    }
    return pattern + QLatin1Char('%');
}

QString CodeMatch::foldLetters(const QString& text)
{
    QString out = text;
    for (QChar& c : out) {
        if (c == QChar(0x0131) || c == QChar(0x0130) || c == QLatin1Char('i'))
            c = QLatin1Char('I');
    }
    return out.toUpper();
}

} // namespace kavro
