/*
 * Holds the state shared by one command run. The console interaction and the system data module
 * are each made on first use and then kept. setInteraction swaps the interaction held here and,
 * once the module exists, the module's own too.
 */
#include "app/cli/clicontext.h"

#include "app/cli/clierror.h"
#include "data/connectionsettings.h"
#include "data/dberror.h"
#include "data/programfolder.h"
#include "data/systemdatamodule.h"

namespace kavro::cli {

CliContext::CliContext() = default;
CliContext::~CliContext() = default;

Interaction& CliContext::interaction()
{
    if (!m_interaction) {
        m_console = std::make_unique<ConsoleInteraction>(assumeYes);
        m_interaction = m_console.get();
    }
    return *m_interaction;
}

void CliContext::setInteraction(Interaction* interaction)
{
    m_interaction = interaction;
    if (m_system)
        m_system->setInteraction(interaction);
}

QString CliContext::programFolder() const
{
    return ProgramFolder(ProgramFolder::chooseRoot(home)).root();
}

TFSDM& CliContext::system()
{
    if (m_system)
        return *m_system;
    TFSDM::Setup setup;
    setup.home = home;
    setup.terminalName = terminal;
    setup.interaction = &interaction();
    auto sys = std::make_unique<TFSDM>(setup);
    try {
        sys->start();
    } catch (const NoDatabaseConfigured& e) {
        // A folder with no database configured yet becomes a CliError that points at the init
        // command.
        throw CliError(e.why() + QStringLiteral(" Önce 'kavro-cli init' çalıştırın."));
    }
    // The module is stored only after start succeeds, so a failed start leaves nothing stored and
    // the next call tries again.
    m_system = std::move(sys);
    return *m_system;
}

} // namespace kavro::cli
