#include "platform/foundation/DataFile.h"
#include "platform/foundation/DefaultsFile.h"
#include "platform/foundation/UserDefaults.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

// From set() to the value being readable in the defaults file, with no synchronize(): what
// the background writer gives a program that is killed right after a change.
static void BM_DefaultsSetToDisk(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "zb-bench-XXXXXX").string();
    std::filesystem::path folder = ::mkdtemp(pattern.data());
    UserDefaults::setConfigHome(folder);
    UserDefaults::resetStandard();
    auto file = UserDefaults::standardFilePath();

    std::int64_t counter = 0;
    for (auto _ : state) {
        UserDefaults::standard().set(++counter, "RateCountGameOver");
        for (;;) {
            auto data = platform::dataWithContentsOfFile(file);
            auto values = data ? DefaultsFile::decode(data.value()) : Result<Dictionary>(data.error());
            if (values && values->count("RateCountGameOver") &&
                values->at("RateCountGameOver") == Value(counter))
                break;
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }

    UserDefaults::resetStandard();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_DefaultsSetToDisk)->Unit(benchmark::kMillisecond)->UseRealTime()->ReportAggregatesOnly(true);
