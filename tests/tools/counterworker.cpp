// Takes numbers from a counter in a process of its own, for the tests of
// counters shared by several terminals: counterworker HOME SEQUENCE COUNT.
#include "data/counters.h"
#include "data/scriptedinteraction.h"
#include "data/systemdatamodule.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4)
        return 2;
    kavro::ScriptedInteraction ui;
    kavro::TFSDM::Setup setup;
    setup.home = args[1];
    setup.interaction = &ui;
    kavro::TFSDM system(setup);
    const int count = args[3].toInt();
    try {
        for (int i = 0; i < count; ++i)
            std::printf("%lld\n",
                        static_cast<long long>(kavro::Counters::NextNumber(system.DB(), args[2])));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
