/*
 * Free helpers that turn values into SQL text: quoted literals, LIKE-escaped text, dialect dates
 * and times, numbers with a point, and digit-only ids, plus rounding under a forced
 * round-to-nearest mode. None of them touches a connection. Dates and times take their literal
 * syntax from the SqlDialect passed in.
 */
#include "data/sqltext.h"

#include "data/sqldialect.h"

#include <QLocale>

#include <cfenv>
#include <cmath>

namespace kavro::sqltext {

QString QuoteSql(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

QString LikeEscaped(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return escaped;
}

QString SqlDate(const SqlDialect& dialect, const QDate& date)
{
    return dialect.date(date);
}

QString SqlTime(const SqlDialect& dialect, const QString& format, const QTime& time)
{
    // "HH:MM:SS" means hours, minutes, seconds; "NN" is the other spelling
    // of minutes.
    QString qtFormat = format.toUpper();
    // HH is replaced before MM, and every MM becomes minutes, so "hh:nn" upper-cased to "HH:NN"
    // gives "hh:mm".
    qtFormat.replace(QLatin1String("HH"), QLatin1String("hh"));
    qtFormat.replace(QLatin1String("MM"), QLatin1String("mm"));
    qtFormat.replace(QLatin1String("NN"), QLatin1String("mm"));
    qtFormat.replace(QLatin1String("SS"), QLatin1String("ss"));
    return dialect.timeLiteral.arg(
        time.toString(qtFormat.isEmpty() ? QStringLiteral("hh:mm:ss") : qtFormat));
}

QString SqlNumber(double value)
{
    // Gives e.g. "0.1" for 0.1 and "1e+21" for 1e21.
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return text;
}

QString SqlId(const QString& id)
{
    QString digits;
    for (QChar c : id) {
        // Only ASCII digits pass, so "12a3" gives "0123" and an empty id gives "0".
        if (c.isDigit() && c.unicode() < 128)
            digits.append(c);
    }
    return QLatin1Char('0') + digits;
}

double RoundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const int previous = std::fegetround();
    // The caller's rounding mode is saved and restored; under nearest, ties go to even, so
    // RoundTo(2.5, 0) is 2 and RoundTo(3.5, 0) is 4.
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value * scale);
    std::fesetround(previous);
    return rounded / scale;
}

} // namespace kavro::sqltext
