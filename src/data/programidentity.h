#pragma once

#include <QString>

namespace kavro {

// Who this programme is inside the suite that shares the database.
struct ProgramIdentity
{
    static constexpr auto programName = "Kavro"; // CONFIG.PROGNAME
    static constexpr int moduleCode = 8;         // selects "Database.Ini" and the DB date
    static constexpr auto applicationTitle = "Norvane Kavro";
    static constexpr auto jetIniSection = "Hotel"; // names the embedded database file
    static constexpr auto connectionIniName = "Database";

    static QString name() { return QString::fromLatin1(programName); }
    static QString title() { return QString::fromLatin1(applicationTitle); }
};

} // namespace kavro
