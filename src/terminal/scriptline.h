#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kavro {

// One line of a session script taken apart: the verb (lower case) and its
// arguments. Arguments are separated by blanks; one in double quotes may hold
// blanks, be empty or contain \" and \\.
struct ScriptLine
{
    QString verb;
    QString rest; // everything after the verb, as written (trimmed)

    // Nothing for a blank line or a comment ("#" first).
    static std::optional<ScriptLine> parse(const QString& text);
    // The arguments; throws std::invalid_argument for an unterminated quote.
    QStringList args() const { return split(rest); }
    // The text after the first `skip` arguments: a single quoted argument
    // without its quotes, else the rest of the line as written.
    QString textAfter(int skip) const;

    static QStringList split(const QString& text);
};

} // namespace kavro
