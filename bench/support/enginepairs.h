#pragma once

#include "support/ratioreporter.h"

#include <QtGlobal>

#include <benchmark/benchmark.h>
#include <functional>
#include <string>
#include <vector>

namespace kavro::bench {

using EngineBenchmark = void (*)(benchmark::State&, std::string engine);

// The engines a benchmark can reach: SQLite always, PostgreSQL when the
// KAVRO_TEST_PG* variables name a server.
inline std::vector<std::string> reachableEngines()
{
    std::vector<std::string> engines{"sqlite"};
    if (qEnvironmentVariableIsSet("KAVRO_TEST_PGPORT"))
        engines.push_back("postgresql");
    return engines;
}

// Runs `ours` next to `bare` on every reachable engine and prints their
// ratio; `cleanup` drops what the benchmarks built before the programme ends.
inline int runEnginePairs(int* argc, char** argv, const std::string& oursName, EngineBenchmark ours,
                          const std::string& bareName, EngineBenchmark bare,
                          const std::function<void()>& cleanup)
{
    benchmark::Initialize(argc, argv);
    RatioReporter reporter;
    for (const std::string& e : reachableEngines()) {
        benchmark::RegisterBenchmark((oursName + "/" + e).c_str(), ours, e);
        benchmark::RegisterBenchmark((bareName + "/" + e).c_str(), bare, e);
        reporter.addPair(oursName + "/" + e, bareName + "/" + e);
    }
    benchmark::RunSpecifiedBenchmarks(&reporter);
    cleanup();
    return 0;
}

} // namespace kavro::bench
