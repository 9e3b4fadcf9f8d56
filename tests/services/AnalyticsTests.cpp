/*
 * Checks the event log that the analytics client writes, one JSON object to a line. Most tests
 * send events to a file in a temporary folder, flush, and read the file back through eventsIn; one
 * relies on the client's destructor in place of the flush. The rest cover what surrounds the file:
 * existing contents, a path that cannot be written, and the default place.
 */
#include "platform/foundation/Base64.h"
#include "platform/services/Analytics.h"
#include "platform/services/DataFolder.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <regex>
#include <sstream>

namespace {

using testsupport::TemporaryFolder;

// A line that is not complete JSON makes parse throw and so fails the test; a torn or merged line
// cannot pass unnoticed.
std::vector<nlohmann::json> eventsIn(const std::filesystem::path& file) {
    std::vector<nlohmann::json> events;
    std::istringstream lines(TemporaryFolder::read(file));
    for (std::string line; std::getline(lines, line);)
        events.push_back(nlohmann::json::parse(line));
    return events;
}

} // namespace

TEST(Analytics, EachEventIsOneJSONLineWithTimeNameAndParameters) {
    TemporaryFolder folder;
    auto log = folder / "events" / "analytics.jsonl";
    Analytics analytics;
    analytics.setEventLogPath(log);
    analytics.logEvent("start_button", {});
    analytics.logEvent("started_game", {});
    // The file is complete only after the flush, so it has to come before any reading.
    analytics.flush();

    auto events = eventsIn(log);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "start_button");
    EXPECT_EQ(events[1]["name"], "started_game");
    for (const auto& event : events) {
        // Exactly time, name and parameters; an extra key would fail here.
        EXPECT_EQ(event.size(), 3u);
        EXPECT_TRUE(event["parameters"].is_object());
        EXPECT_TRUE(event["parameters"].empty());
        // regex_match needs the whole string to fit: UTC with a trailing Z and always three digits
        // of milliseconds.
        EXPECT_TRUE(std::regex_match(event["time"].get<std::string>(),
                                     std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")));
    }
}

TEST(Analytics, ParametersKeepTheirTypes) {
    TemporaryFolder folder;
    Analytics analytics;
    analytics.setEventLogPath(folder / "analytics.jsonl");
    // One parameter for each kind of value, including an empty one, which must be kept as null and
    // not dropped.
    analytics.logEvent("typed", {{"word", "Lion"},
                                 {"count", 3},
                                 {"ratio", 0.25},
                                 {"sound", true},
                                 {"nothing", Value()},
                                 {"list", Array{1, "two"}},
                                 {"nested", Dictionary{{"k", false}}},
                                 {"bytes", Data{0xde, 0xad}}});
    analytics.flush();

    auto events = eventsIn(folder / "analytics.jsonl");
    ASSERT_EQ(events.size(), 1u);
    // JSON has no type for bytes, so they are expected as Base64 text: de ad becomes "3q0=". The
    // raw string is split to insert that text between its quotes.
    auto expected = nlohmann::json::parse(R"({"word": "Lion", "count": 3, "ratio": 0.25, "sound": true,
        "nothing": null, "list": [1, "two"], "nested": {"k": false}, "bytes": ")" +
                                          platform::base64Encode(Data{0xde, 0xad}) + R"("})");
    EXPECT_EQ(events[0]["parameters"], expected);
}

TEST(Analytics, AppendsToAnExistingLog) {
    TemporaryFolder folder;
    // The earlier line ends with a newline, so the appended event starts a line of its own.
    auto log = folder.write("analytics.jsonl", R"({"time":"t","name":"earlier","parameters":{}})"
                                               "\n");
    Analytics analytics;
    analytics.setEventLogPath(log);
    analytics.logEvent("later", {});
    analytics.flush();
    auto events = eventsIn(log);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "earlier");
    EXPECT_EQ(events[1]["name"], "later");
}

TEST(Analytics, EventsLoggedJustBeforeTheClientGoesAwayAreWritten) {
    TemporaryFolder folder;
    {
        // The inner scope destroys the client without a flush while the folder still exists, so
        // the destructor has to write out all 50 events.
        Analytics analytics;
        analytics.setEventLogPath(folder / "analytics.jsonl");
        for (int i = 0; i < 50; ++i)
            analytics.logEvent("correct_answer", {});
    }
    EXPECT_EQ(eventsIn(folder / "analytics.jsonl").size(), 50u);
}

TEST(Analytics, ALogThatCannotBeWrittenCostsOneConsoleLine) {
    TemporaryFolder folder;
    // A plain file stands where the log's folder should be, so opening the log fails whatever
    // rights the user has.
    auto blocker = folder.write("not-a-folder", "x");
    testsupport::ConsoleCapture console;
    Analytics analytics;
    analytics.setEventLogPath(blocker / "analytics.jsonl");
    analytics.logEvent("times_up", {});
    analytics.logEvent("New_Game_Started", {});
    analytics.flush();
    // Two events fail to be written, but only one line may appear, so a lasting fault does not
    // fill the console.
    EXPECT_EQ(console.lines.size(), 1u);
}

TEST(Analytics, TheLogLivesInTheApplicationDataFolderByDefault) {
    TemporaryFolder folder;
    // Set before the client is made, so that its default path falls inside the temporary folder.
    DataFolder::setDataHome(folder.path());
    Analytics analytics;
    EXPECT_EQ(analytics.eventLogPath(), DataFolder::applicationFolder() / "analytics.jsonl");
    analytics.logEvent("pass_answer", {});
    analytics.flush();
    EXPECT_EQ(eventsIn(DataFolder::applicationFolder() / "analytics.jsonl").size(), 1u);
    // The data home is shared by the whole process and is reset before the temporary folder is
    // destroyed.
    DataFolder::setDataHome({});
}
