#pragma once

#include "app/cli/consoleinteraction.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <memory>

namespace kavro {
class TFSDM;
}

namespace kavro::cli {

// What every command gets: the global options and, on demand, a started
// system data module on the programme folder.
class CliContext
{
public:
    QString home;
    QString terminal;
    QDateTime now; // the terminal's fixed clock; invalid: the computer's
    bool assumeYes = false;

    CliContext();
    ~CliContext();

    // Creates and starts the system data module once.
    TFSDM& system();
    Interaction& interaction();
    void setInteraction(Interaction* interaction);
    QString programFolder() const;

private:
    std::unique_ptr<ConsoleInteraction> m_console;
    Interaction* m_interaction = nullptr;
    std::unique_ptr<TFSDM> m_system;
};

} // namespace kavro::cli
