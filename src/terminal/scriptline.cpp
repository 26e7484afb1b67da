#include "terminal/scriptline.h"

#include <stdexcept>

namespace kavro {

QStringList ScriptLine::split(const QString& text)
{
    QStringList out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        while (i < n && text[i].isSpace())
            ++i;
        if (i >= n)
            break;
        QString token;
        if (text[i] == QLatin1Char('"')) {
            ++i;
            bool closed = false;
            while (i < n) {
                const QChar c = text[i++];
                // A backslash escapes only a quote or another backslash. Before any other
                // character it is kept as written, so "a\b" yields a\b.
                if (c == QLatin1Char('\\') && i < n &&
                    (text[i] == QLatin1Char('"') || text[i] == QLatin1Char('\\'))) {
                    token += text[i++];
                } else if (c == QLatin1Char('"')) {
                    closed = true;
                    break;
                } else {
                    token += c;
                }
            }
            // Reaching the end of the text inside quotes throws, so args() and textAfter report
            // the whole line as bad.
            if (!closed)
                throw std::invalid_argument("kapanmamış tırnak");
        } else {
            // An unquoted token runs to the next blank, so a quote inside it, as in ab"c, is an
            // ordinary character.
            while (i < n && !text[i].isSpace())
                token += text[i++];
        }
        out << token;
    }
    return out;
}

std::optional<ScriptLine> ScriptLine::parse(const QString& text)
{
    const QString line = text.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
        return std::nullopt;
    ScriptLine s;
    qsizetype end = 0;
    while (end < line.size() && !line[end].isSpace())
        ++end;
    // Only the verb is lowered; arguments keep their case.
    s.verb = line.left(end).toLower();
    s.rest = line.mid(end).trimmed();
    return s;
}

QString ScriptLine::textAfter(int skip) const
{
    QString remainder = rest;
    for (int i = 0; i < skip; ++i) {
        remainder = remainder.trimmed();
        qsizetype end = 0;
        if (remainder.startsWith(QLatin1Char('"'))) {
            // A quoted argument ends at its closing quote, blanks and all.
            end = 1;
            while (end < remainder.size() && remainder[end] != QLatin1Char('"'))
                end += remainder[end] == QLatin1Char('\\') ? 2 : 1;
            ++end;
        } else {
            while (end < remainder.size() && !remainder[end].isSpace())
                ++end;
        }
        remainder = remainder.mid(end);
    }
    remainder = remainder.trimmed();
    // Only a tail that is exactly one quoted argument loses its quotes: for "a" b, split gives two
    // tokens, so the text stays as written.
    if (remainder.startsWith(QLatin1Char('"'))) {
        const QStringList quoted = split(remainder);
        if (quoted.size() == 1)
            return quoted.first();
    }
    return remainder;
}

} // namespace kavro
