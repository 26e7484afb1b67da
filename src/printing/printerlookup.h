#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace kavro {

class TFSDM;

// Which raw printer a stored printer name means: the printer of that name,
// else the last printer (in the order of the printer list) whose name
// contains it, case counting. A name that means no printer gives nothing.
class PrinterLookup
{
public:
    static std::optional<QString> resolve(const QStringList& printers, const QString& wanted);
    // Against the raw printers of the settings.
    static std::optional<QString> resolve(TFSDM& sys, const QString& wanted);
};

} // namespace kavro
