#pragma once

#include <QString>

namespace kavro {

// Texts cut to the width of a column. Widths count characters as the
// database does (code points), and a cut never splits what a reader sees as
// one character: a surrogate pair, or a letter and its combining marks.
class TextCut
{
public:
    // The number of code points.
    static qsizetype characters(const QString& text);
    // The longest start of `text` of at most `width` code points that ends on
    // a whole character.
    static QString toWidth(const QString& text, qsizetype width);
};

} // namespace kavro
