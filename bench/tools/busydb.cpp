// kavro-busydb --home FOLDER: grows the demo outlet of a programme folder to
// a busy day (see support/busyday.h). bench/make-busy-db builds the demo
// first and then runs this.
#include "data/dberror.h"
#include "data/scriptedinteraction.h"
#include "data/systemdatamodule.h"
#include "support/busyday.h"

#include <QCoreApplication>

#include <cstdio>

// Reads --home and an optional --archived count, starts the system data module on that programme
// folder with a scripted interaction so that nothing is asked on a terminal, and grows its outlet
// with BusyDay::grow using the default sizes except for the archived count. An unknown argument, a
// flag without its value, or no --home prints the usage line and returns 2. A DbError prints its
// message and returns 1, and success prints the counts and the time taken.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString home;
    kavro::bench::BusyDay::Sizes sizes;
    while (!args.isEmpty()) {
        const QString a = args.takeFirst();
        if (a == u"--home" && !args.isEmpty()) {
            home = args.takeFirst();
        } else if (a == u"--archived" && !args.isEmpty()) {
            // toInt gives 0 for text that is not a number, so a bad count sets the archived checks
            // to 0 instead of being refused.
            sizes.archived = args.takeFirst().toInt();
        } else {
            std::fprintf(stderr, "kullanım: kavro-busydb --home KLASÖR [--archived SAYI]\n");
            return 2;
        }
    }
    if (home.isEmpty()) {
        std::fprintf(stderr, "kullanım: kavro-busydb --home KLASÖR [--archived SAYI]\n");
        return 2;
    }
    try {
        kavro::ScriptedInteraction quiet;
        kavro::TFSDM::Setup setup;
        setup.home = home;
        setup.interaction = &quiet;
        kavro::TFSDM sys(setup);
        sys.start();
        const auto r = kavro::bench::BusyDay::grow(sys, sizes);
        std::printf("Eklenen: %d ürün grubu, %d ürün, %d masa, %d açık adisyon, %d kapalı "
                    "adisyon, %d arşiv adisyonu (toplam %lld satır) %lld ms\n",
                    r.groups, r.products, r.tables, r.openChecks, r.closedToday, r.archived,
                    static_cast<long long>(r.lines), static_cast<long long>(r.milliseconds));
    } catch (const kavro::DbError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
