/*
 * Times loadCategoryCatalogue from empty containers to finished records, and flags the run as an
 * error if the count is wrong.
 */
#include "data/CategoryCatalogue.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"

#include <benchmark/benchmark.h>

// Launch step: read and parse the bundled category file and build the twenty records.
static void BM_LoadCategoryCatalogue(benchmark::State& state) {
    Bundle::setMainResourcePath({});
    // Swallows console output so that printing doesn't distort the timing; the previous sink
    // returns after the loop.
    auto previous = platform::setConsoleSink([](std::string_view) {});
    for (auto _ : state) {
        // Fresh containers in each pass keep earlier records from adding to the count checked
        // below.
        Dictionary dictAllAffirmations;
        std::vector<std::shared_ptr<CategoryDataModel>> arrAllAffirmations;
        loadCategoryCatalogue(dictAllAffirmations, arrAllAffirmations);
        if (arrAllAffirmations.size() != 20)
            state.SkipWithError("the bundled category file did not give twenty categories");
        benchmark::DoNotOptimize(arrAllAffirmations.data());
    }
    platform::setConsoleSink(previous);
}
BENCHMARK(BM_LoadCategoryCatalogue)->Unit(benchmark::kMicrosecond)->ReportAggregatesOnly(true);
