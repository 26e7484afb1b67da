/*
 * Builds a connection string for status lines and logs: the embedded engine shows its file, a
 * server shows user, database and host.
 */
#include "data/connectiontarget.h"

namespace kavro {

QString ConnectionTarget::describe() const
{
    if (isEmbedded())
        return QStringLiteral("Provider=%1;Data Source=%2").arg(driver, databaseName);
    QString source = host.isEmpty() ? QStringLiteral("localhost") : host;
    // A port of 0 adds no suffix; host db1 with port 5433 gives db1:5433.
    if (port > 0)
        source += QLatin1Char(':') + QString::number(port);
    return QStringLiteral("Provider=%1;User ID=%2;Initial Catalog=%3;Data Source=%4")
        .arg(driver, user, databaseName, source);
}

} // namespace kavro
