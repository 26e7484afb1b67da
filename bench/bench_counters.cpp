// NextNumber next to the bare single-statement increment, on each engine that
// is reachable (PostgreSQL when the KAVRO_TEST_PG* variables are set).
#include "data/counters.h"
#include "data/norvanedb.h"
#include "support/enginepairs.h"
#include "support/testsystem.h"

#include <QCoreApplication>

#include <memory>

using kavro::test::TestSystem;

namespace {

// One test system per engine name, built on first use and kept for every round of both benchmarks;
// the callback passed to runEnginePairs clears them at the end.
std::map<std::string, std::unique_ptr<TestSystem>> g_systems;

// KAVRO_TEST_ENGINE must be set before the TestSystem is constructed, since that is the only input
// saying which engine to build. The one untimed NextNumber call puts the BENCH counter to use
// before either benchmark times a round.
TestSystem& systemFor(const std::string& engine)
{
    auto& sys = g_systems[engine];
    if (!sys) {
        qputenv("KAVRO_TEST_ENGINE", QByteArray::fromStdString(engine));
        sys = std::make_unique<TestSystem>();
        kavro::Counters::NextNumber(sys->sys().DB(), QStringLiteral("BENCH"));
    }
    return *sys;
}

// Every round takes the next number from the same BENCH counter, so the value keeps growing across
// rounds.
void nextNumber(benchmark::State& state, std::string engine)
{
    kavro::TNorvaneDB& db = systemFor(engine).sys().DB();
    for (auto _ : state)
        benchmark::DoNotOptimize(kavro::Counters::NextNumber(db, QStringLiteral("BENCH")));
}

// The same counter row raised by one statement with nothing read back: the floor that NextNumber
// is set against.
void bareIncrement(benchmark::State& state, std::string engine)
{
    kavro::TNorvaneDB& db = systemFor(engine).sys().DB();
    for (auto _ : state)
        db.execute(
            QStringLiteral("UPDATE SAYACLAR SET SIRANO = SIRANO + 1 WHERE TABLENAME = 'BENCH'"));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return kavro::bench::runEnginePairs(&argc, argv, "NextNumber", nextNumber, "BareIncrement",
                                        bareIncrement, [] { g_systems.clear(); });
}
