// The Z report of a busy day: every department's day of 2,500, 5,000 and
// 10,000 closed checks of eight lines each, on each reachable engine. The
// report gives the time per check of the whole run and of each of its steps
// (archive, XML files, stock slips, deletion, XRAP); a step that grows no
// faster than the day keeps its time per check flat across the sizes.
#include "data/norvanedb.h"
#include "data/statementobserver.h"
#include "data/systemdatamodule.h"
#include "support/busyday.h"
#include "support/enginepairs.h"
#include "support/testsystem.h"
#include "terminal/zreport.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <map>
#include <memory>

using kavro::test::TestSystem;

namespace {

// qFatal aborts the process, so a failed setup never produces timings.
void fail(const QString& why)
{
    qFatal("%s", qPrintable(why));
}

// Time spent in the statements of each step, by what a statement touches.
class StepClock : public kavro::StatementObserver
{
public:
    // There is one timer, so each afterStatement measures from the most recent beforeStatement;
    // statements must not nest.
    void beforeStatement(kavro::TNorvaneDB&, const QString&) override { m_timer.start(); }
    void afterStatement(kavro::TNorvaneDB&, const QString& sql, qint64, bool) override
    {
        // Only statement time is summed per step, so the step figures can add up to less than the
        // whole report.
        m_nanos[stepOf(sql)] += m_timer.nsecsElapsed();
    }
    const std::map<std::string, qint64>& nanos() const { return m_nanos; }

private:
    static std::string stepOf(const QString& sql)
    {
        // Case and whitespace are normalised first. The tests run in order and the first match
        // wins: a DELETE on FISARSIV counts as archive, any statement naming SDEPART counts as
        // stock, and only the remaining DELETEs count as delete.
        const QString s = sql.simplified().toUpper();
        if (s.contains(QLatin1String("FISARSIV")) || s.contains(QLatin1String("FSSTRARV")))
            return "archive";
        if (s.contains(QLatin1String("DEPOFIS")) || s.contains(QLatin1String("SAYACLAR")) ||
            s.contains(QLatin1String("POSTURU")) || s.contains(QLatin1String("DEPART")))
            return "stock";
        if (s.startsWith(QLatin1String("DELETE")))
            return "delete";
        if (s.contains(QLatin1String("XRAP")))
            return "xrap";
        // Only ordered SELECTs count as xml; everything else goes to other.
        if (s.startsWith(QLatin1String("SELECT")) && s.contains(QLatin1String("ORDER BY")))
            return "xml";
        return "other";
    }

    QElapsedTimer m_timer;
    std::map<std::string, qint64> m_nanos;
};

void zReport(benchmark::State& state, std::string engine)
{
    // The number of closed checks: 2,500, 5,000 or 10,000, from the Arg values set in main.
    const int checks = int(state.range(0));
    for (auto _ : state) {
        // The whole database is rebuilt each iteration with the clock paused, so only the report
        // itself is timed.
        state.PauseTiming();
        qputenv("KAVRO_TEST_ENGINE", QByteArray::fromStdString(engine));
        auto system = std::make_unique<TestSystem>(TestSystem::Options{false});
        const kavro::test::CliRun init =
            kavro::test::runCli({QStringLiteral("--home"), system->home(), QStringLiteral("init"),
                                 QStringLiteral("--demo")});
        if (init.status != 0)
            fail(QStringLiteral("kavro-cli init --demo: %1").arg(init.err));
        kavro::TFSDM& sys = system->sys();
        sys.start();
        kavro::bench::BusyDay::Sizes sizes;
        sizes.products = 2000;
        sizes.groups = 50;
        sizes.tables = 100;
        sizes.openChecks = 0;
        sizes.closedToday = checks;
        sizes.closedLines = 8;
        sizes.archived = 0;
        kavro::bench::BusyDay::grow(sys, sizes);
        // The answers are queued before the report starts, to be given in this order.
        for (const char* answer : {"582", "ok", "yes"})
            system->ui().queueAnswer(QString::fromLatin1(answer));
        kavro::ZReport report(sys, system->ui());
        StepClock clock;
        // The observer is attached only after the day is grown, so the seeding statements are not
        // counted.
        sys.DB().setObserver(&clock);
        QElapsedTimer whole;
        state.ResumeTiming();
        whole.start();

        const auto outcome = report.Run({QStringLiteral("01"), true}, QStringLiteral("X RAPORU"));

        const qint64 spent = whole.nsecsElapsed();
        state.PauseTiming();
        // Detached before the system and the clock go away at the end of the iteration.
        sys.DB().setObserver(nullptr);
        // E.g. 5,000 checks taking 2.5 s give 2.5e9 ns / 1,000 / 5,000 = 500 µs per check.
        state.counters["us_per_check"] = double(spent) / 1000.0 / checks;
        if (outcome != kavro::ZReport::Outcome::Completed)
            fail(QStringLiteral("the Z report did not complete"));
        for (const auto& [step, nanos] : clock.nanos())
            state.counters[step + "_us_per_check"] = double(nanos) / 1000.0 / checks;
        // Teardown also happens with the clock paused.
        system.reset();
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const std::string& e : kavro::bench::reachableEngines()) {
        // One benchmark per reachable engine. Each size runs a single iteration because every
        // iteration grows a whole day, and results are reported in real time.
        benchmark::RegisterBenchmark(("zreport/" + e).c_str(), zReport, e)
            ->Arg(2500)
            ->Arg(5000)
            ->Arg(10000)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
