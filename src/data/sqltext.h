#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace kavro {

struct SqlDialect;

// Building SQL text, for the few places where the text itself is the feature
// (report statements written by an administrator, template query lines).
// Everything else binds its values as parameters.
namespace sqltext {

// Every single quote doubled, the whole in single quotes.
QString QuoteSql(const QString& text);
QString SqlDate(const SqlDialect& dialect, const QDate& date);
// `format` in the suite's notation ("HH:MM:SS", "HH:NN"); minutes may be
// written MM after the hours, as the callers do.
QString SqlTime(const SqlDialect& dialect, const QString& format, const QTime& time);
// Shortest text that reads back as the same number, with a point.
QString SqlNumber(double value);
// An integer id that may be empty, written after a literal "0" so that the
// statement stays valid ("WHERE USERID=0" + id). Anything but digits is dropped.
QString SqlId(const QString& id);
// `text` inside a bound LIKE pattern whose statement says ESCAPE '\': its
// own percent signs, underscores and backslashes are taken literally.
QString LikeEscaped(const QString& text);
// value × 10^decimals rounded to the nearest integer (ties to even), divided
// back.
double RoundTo(double value, int decimals);

} // namespace sqltext
} // namespace kavro
