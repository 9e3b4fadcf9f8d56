/*
 * Decides whether one more review prompt may be shown, from the times of earlier prompts kept in a
 * JSON file. admitPrompt() reads the list through load(), drops the times that have left the
 * period, and then either refuses or appends the present time and writes the whole list back. No
 * times are held in memory between calls, so the file is what carries the count from one run to
 * the next. The clock is passed in, which lets a caller choose what "now" is.
 */
#include "platform/services/StoreReviewHistory.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/DataFile.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/services/DataFolder.h"

#include <algorithm>
#include <system_error>

namespace {
std::int64_t secondsSinceEpoch(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}
} // namespace

StoreReviewHistory::StoreReviewHistory()
    : StoreReviewHistory(defaultFile(), [] { return std::chrono::system_clock::now(); }) {}

StoreReviewHistory::StoreReviewHistory(std::filesystem::path file, WallClock clock)
    : file_(std::move(file))
    , clock_(std::move(clock)) {}

std::filesystem::path StoreReviewHistory::defaultFile() {
    return DataFolder::applicationFolder() / "store-review.json";
}

std::vector<std::int64_t> StoreReviewHistory::load() const {
    std::error_code ec;
    // This overload reports trouble through ec instead of throwing. A check that fails returns
    // false as well, so it ends like a missing file: an empty list and no console line.
    if (!std::filesystem::exists(file_, ec))
        return {};
    auto complain = [&](const std::string& why) {
        platform::consoleLine("Store review: ignoring the damaged state file " + file_.string() + " (" + why +
                              "); counting no prompts shown");
        return std::vector<std::int64_t>{};
    };
    auto data = platform::dataWithContentsOfFile(file_, 64u << 10);
    if (!data)
        return complain(data.error().localizedDescription);
    auto json = JSONSerialization::jsonObject(data.value());
    if (!json)
        return complain(json.error().localizedDescription);
    const Dictionary* root = json.value().asDictionary();
    // A root that is not a dictionary leaves a default iterator here. The next line tests root
    // before comparing, so that iterator is never looked at.
    auto it = root ? root->find("prompts") : Dictionary::const_iterator{};
    const Array* prompts = root && it != root->end() ? it->second.asArray() : nullptr;
    if (!prompts)
        return complain("no list of prompts");
    std::vector<std::int64_t> times;
    for (const auto& entry : *prompts) {
        const std::int64_t* seconds = entry.asInteger();
        // One bad entry discards the whole list, including the times already read from it.
        if (!seconds)
            return complain("a prompt time that is not a whole number");
        times.push_back(*seconds);
    }
    return times;
}

bool StoreReviewHistory::admitPrompt() {
    const std::int64_t now = secondsSinceEpoch(clock_());
    // The period is 365 x 24 hours, or 31,536,000 seconds. A prompt exactly that old has t equal
    // to start and is dropped; one a second younger still counts.
    const std::int64_t start = now - std::chrono::duration_cast<std::chrono::seconds>(period).count();
    std::vector<std::int64_t> times = load();
    // Prompts older than the period no longer count; one "in the future" (the clock was set
    // back) still does, so that changing the clock cannot bring prompts back.
    std::erase_if(times, [&](std::int64_t t) { return t <= start; });
    // With three times left the call is refused before anything is written, so the expired entries
    // stay in the file until a prompt is next admitted.
    if (static_cast<int>(times.size()) >= promptsPerPeriod)
        return false;
    times.push_back(now);
    Array prompts(times.begin(), times.end());
    auto data = JSONSerialization::data(Value(Dictionary{{"prompts", Value(std::move(prompts))}}));
    // Saving does not affect the answer: the prompt is admitted even when the write fails, and
    // later calls then count from whatever the file still holds.
    if (data) {
        if (auto error = platform::writeDataAtomically(file_, data.value()))
            platform::consoleLine("Store review: cannot save " + file_.string() + ": " +
                                  error->localizedDescription);
    }
    return true;
}
