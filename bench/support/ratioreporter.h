#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kavro::bench {

// The console report, followed by the ratio of each pair of benchmarks
// (ours next to the bare way of doing the same work, in the same run).
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void addPair(std::string ours, std::string bare)
    {
        m_pairs.emplace_back(std::move(ours), std::move(bare));
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [ours, bare] : m_pairs) {
            const auto o = m_times.find(ours);
            const auto b = m_times.find(bare);
            if (o == m_times.end() || b == m_times.end() || b->second <= 0)
                continue;
            std::printf("ratio %s / %s = %.2f\n", ours.c_str(), bare.c_str(),
                        o->second / b->second);
        }
    }

private:
    std::vector<std::pair<std::string, std::string>> m_pairs;
    std::map<std::string, double> m_times;
};

} // namespace kavro::bench
