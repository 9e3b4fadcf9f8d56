#include "platform/services/Analytics.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

// What one logged event costs the thread that logs it (the game's main thread): the line is
// built there, the appending happens on the writer thread.
static void BM_AnalyticsLogEvent(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zb-bench-XXXXXX").string();
    std::filesystem::path folder = ::mkdtemp(pattern.data());
    {
        Analytics analytics;
        analytics.setEventLogPath(folder / "analytics.jsonl");
        for (auto _ : state)
            analytics.logEvent("correct_answer", {});
        analytics.flush();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AnalyticsLogEvent)->Unit(benchmark::kMicrosecond)->ReportAggregatesOnly(true);
