#pragma once

#include <QByteArray>
#include <QString>

#include <string>

namespace kavro::cli {

// What the programme writes to a terminal. Names, notes and settings come
// from the database and from files that anyone with a back-office login can
// fill: a control character among them (an escape sequence above all) would
// be obeyed by the terminal that shows it, so none reaches it.
class ConsoleText
{
public:
    // The text as UTF-8 with every control character (C0, DEL, C1) shown as
    // "?"; line breaks and tabs stay when `keepLayout`.
    static std::string safe(const QString& text, bool keepLayout = true);
    // One line: line breaks and runs of blanks become one blank.
    static std::string oneLine(const QString& text);
    // A JSON line as it goes out: the characters the JSON writer leaves as
    // they are (DEL and C1) become \u escapes, so the data reaches a program
    // reading the line unchanged and a terminal showing it harmlessly.
    static QByteArray safeJson(const QByteArray& json);
};

} // namespace kavro::cli
