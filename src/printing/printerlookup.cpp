/*
 * Maps a stored printer name to a raw printer name: an exact match first, then the last list entry
 * that contains the trimmed name.
 */
#include "printing/printerlookup.h"

#include "printing/printersettings.h"

namespace kavro {

std::optional<QString> PrinterLookup::resolve(const QStringList& printers, const QString& wanted)
{
    const QString name = wanted.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    if (printers.contains(name))
        return name;
    // The list is walked backwards so that the last containing entry wins.
    for (qsizetype i = printers.size() - 1; i >= 0; --i) {
        if (printers[i].contains(name))
            return printers[i];
    }
    return std::nullopt;
}

std::optional<QString> PrinterLookup::resolve(TFSDM& sys, const QString& wanted)
{
    return resolve(PrinterSettings(sys).printerNames(), wanted);
}

} // namespace kavro
