/*
 * Shortens text to a width counted in code points, cutting only at grapheme boundaries so that a
 * combining mark or a surrogate pair is never split.
 */
#include "data/textcut.h"

#include <QTextBoundaryFinder>

namespace kavro {

qsizetype TextCut::characters(const QString& text)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()))
            ++n;
    }
    return n;
}

QString TextCut::toWidth(const QString& text, qsizetype width)
{
    if (width <= 0)
        return QString();
    if (characters(text) <= width)
        return text;
    // Example: an e with a combining accent, then x, at width 2. The first grapheme adds 2 and is
    // kept; the next would make 3, so only the accented e is returned.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype kept = 0; // UTF-16 length of the whole characters kept
    qsizetype codePoints = 0;
    for (qsizetype at = graphemes.toNextBoundary(); at > 0; at = graphemes.toNextBoundary()) {
        const qsizetype more = characters(text.mid(kept, at - kept));
        if (codePoints + more > width)
            break;
        codePoints += more;
        kept = at;
    }
    return text.left(kept);
}

} // namespace kavro
