// Another terminal's print queue in a process of its own, for the tests of
// two terminals on one queue and of a terminal killed while it sends:
//   queueworker HOME TERMINAL deliver ID   prints "printed" or "not printed"
//   queueworker HOME TERMINAL retry        prints how many jobs printed
#include "data/scriptedinteraction.h"
#include "data/systemdatamodule.h"
#include "printing/printqueue.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4)
        return 2;
    kavro::ScriptedInteraction ui;
    kavro::TFSDM::Setup setup;
    setup.home = args[1];
    setup.terminalName = args[2];
    setup.interaction = &ui;
    try {
        kavro::TFSDM system(setup);
        system.start();
        kavro::PrintQueue queue(system);
        if (args[3] == QLatin1String("deliver") && args.size() == 5) {
            std::printf("%s\n", queue.deliver(args[4].toLongLong()) ? "printed" : "not printed");
        } else if (args[3] == QLatin1String("retry")) {
            std::printf("%d\n", queue.retryPending());
        } else {
            return 2;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fflush(stdout);
    return 0;
}
