#pragma once
// The demo outlet grown to a hotel's busy day: a large menu, many tables,
// the day's closed checks with their order tickets and a year of archived
// checks. The rows are made by the database itself (one INSERT ... SELECT
// over a counted series per table, in one transaction), so that a large
// database is ready in seconds on either engine.

#include <QDate>
#include <QString>

namespace kavro {
class TFSDM;
}

namespace kavro::bench {

class BusyDay
{
public:
    struct Sizes
    {
        int products = 20000;   // in all, the demo's included
        int groups = 200;       // in all, the demo's included
        int tables = 300;       // of the department below, its demo tables included
        int openChecks = 60;    // on the added tables, five printed lines each
        int closedToday = 5000; // `closedLines` lines and two print jobs each
        int closedLines = 4;
        int archived = 300000; // three lines each, over the year before the day
        QString department = QStringLiteral("01");
    };

    struct Result
    {
        int products = 0, groups = 0, tables = 0, openChecks = 0, closedToday = 0, archived = 0;
        qint64 lines = 0;
        qint64 milliseconds = 0;
    };

    // Adds to the outlet of a database on which the demo was built. The
    // demo's own rows stay as they are, so that the same touches work on
    // both. Throws DbError; nothing is added then.
    static Result grow(TFSDM& sys, const Sizes& sizes);
    static Result grow(TFSDM& sys) { return grow(sys, Sizes{}); }
};

} // namespace kavro::bench
