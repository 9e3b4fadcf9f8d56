#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

// The store's own limit on its rating prompt: at most three in any 365 days. The times of the
// prompts shown are kept in a small state file of the platform's, apart from the app's defaults.
class StoreReviewHistory {
public:
    using WallClock = std::function<std::chrono::system_clock::time_point()>;
    static constexpr int promptsPerPeriod = 3;
    static constexpr std::chrono::hours period{24 * 365};

    // The file in the user's data folder, and the system's wall clock when none is given.
    StoreReviewHistory();
    StoreReviewHistory(std::filesystem::path file, WallClock clock);

    // True, and the prompt recorded, unless the limit is reached. A state file that cannot be
    // read counts as no prompts shown.
    bool admitPrompt();

    static std::filesystem::path defaultFile();

private:
    std::vector<std::int64_t> load() const;

    std::filesystem::path file_;
    WallClock clock_;
};
