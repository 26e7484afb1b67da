#pragma once

#include <QString>
#include <QStringList>

namespace kavro {

// What a template fill shares with the rest of the session's printing: the
// two lines above the most recent block (repeated at the top of each printed
// page), the description of a report's filter and the SQL condition of an
// open report filter.
struct TemplateSession
{
    QStringList pageHeaderLines{QString(), QString()};
    QString reportConditions;
    QString activeFilterCondition;
};

} // namespace kavro
