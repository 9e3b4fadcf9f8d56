/*
 * Drives the shared FirebaseService against a local HTTP server and checks what reaches
 * completions, the console, the remote configuration and the analytics log. The fixture points the
 * process-wide services at the server and a temporary folder, and detaches them afterwards.
 * Answers arrive on the main queue, so tests start a call, pump the queue until a condition holds,
 * and then look at the recorded result. Server routes are set before start() in the tests that
 * need a reply.
 */
#include "data/FirebaseService.h"
#include "platform/services/Analytics.h"
#include "platform/services/DocumentDatabase.h"
#include "platform/services/RemoteConfig.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/LocalHTTPServer.h"
#include "tests/support/MainQueuePump.h"
#include "tests/support/ManualMainLoop.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace {

using testsupport::TemporaryFolder;

// The service prints this prefix followed by the error's description, so the tests compare whole
// lines.
const std::string failureLine = "Error While Fetching the All Locations From Firebase :- ";

// Held through a shared pointer by both the test and the completion, so a late callback still has
// somewhere to write after a failed ASSERT has ended the test. The call counter tells "not called"
// from "called with nothing".
struct Answer {
    int calls = 0;
    std::shared_ptr<QuerySnapshot> result;
    std::optional<NSError> error;
};

// The shared service against a real local server standing in for the hosted backend.
class FirebaseServiceTest : public ::testing::Test {
protected:
    // The address is taken before a test calls start(), so the server has to know its URL from
    // construction on.
    void SetUp() override {
        DocumentDatabase::defaultDatabase()->configure(server.url("/documents"));
        Analytics::shared().setEventLogPath(folder / "analytics.jsonl");
    }
    // These services are shared by the whole process and outlive the fixture. They are detached
    // here, before the members are destroyed, so that a later test does not reach a stopped server
    // or a removed folder.
    void TearDown() override {
        DocumentDatabase::defaultDatabase()->configure("");
        RemoteConfig::remoteConfig()->configure("", {});
        Analytics::shared().setEventLogPath({});
    }

    // The lambda copies the shared pointer, so it can run after the calling scope is gone.
    FirebaseService::QueryCompletion recordInto(const std::shared_ptr<Answer>& answer) {
        return [answer](std::shared_ptr<QuerySnapshot> result, std::optional<NSError> error) {
            ++answer->calls;
            answer->result = std::move(result);
            answer->error = std::move(error);
        };
    }

    // One launch: the remote configuration as the launch sequence sets it up, against `url`.
    bool launchAndReadBanner(const std::string& url) {
        // The order matters: the address and storage file come first, then the defaults, then the
        // fetch. Both launches of a test use the same file in the fixture's folder, which is how a
        // second launch can see what the first one left.
        auto config = RemoteConfig::remoteConfig();
        config->configure(url, folder / "remote-config.json");
        FirebaseService::shared()->setRemoteConfigDefaults();
        FirebaseService::shared()->fetchRemoteConfig();
        // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
        // function that returns bool.
        EXPECT_TRUE(testsupport::pumpMainQueueUntil(
            [&] { return config->lastFetchStatus() != RemoteConfigFetchStatus::noFetchYet; }));
        // The activation, when there is one, completes on the main queue too.
        RunLoop::main().drain();
        // Read after the drain; an earlier read could still see the value from before the
        // activation.
        return config->configValue("show_branding_image").boolValue();
    }

    // Nothing listens on an unused port, so the fetch fails locally without needing a real network
    // outage.
    std::string unreachable() {
        return "http://127.0.0.1:" + std::to_string(testsupport::unusedLocalPort()) + "/config";
    }

    // Members are destroyed in reverse order, so the main loop, declared first, is still there
    // while the console capture, the server and the folder are taken down.
    testsupport::ManualMainLoop loop;
    TemporaryFolder folder;
    testsupport::LocalHTTPServer server;
    testsupport::ConsoleCapture console;
};

} // namespace

// Both queries are started before the queue is pumped, so they overlap and a completion stored in
// a single shared slot would be lost or called twice.
TEST_F(FirebaseServiceTest, TwoBrandingQueriesEachCallTheirOwnCompletionOnce) {
    server.serveJSON("/documents/BrandingHomePage",
                     R"({"documents": [{"id": "banner", "fields": {"app_url": "https://example.org/app",
                                                                   "image_url": "https://example.org/b.gif"}}]})");
    server.start();
    auto first = std::make_shared<Answer>();
    auto second = std::make_shared<Answer>();
    FirebaseService::shared()->fetchBrandingHomePage(recordInto(first));
    FirebaseService::shared()->fetchBrandingHomePage(recordInto(second));
    ASSERT_TRUE(testsupport::pumpMainQueueUntil([&] { return first->calls && second->calls; }));
    // The wait ends at the first call of each completion; this extra drain gives a duplicate call
    // the chance to be counted.
    RunLoop::main().drain();
    for (const auto& answer : {first, second}) {
        EXPECT_EQ(answer->calls, 1);
        ASSERT_TRUE(answer->result);
        ASSERT_EQ(answer->result->count(), 1u);
        EXPECT_EQ(answer->result->documents[0].data().at("image_url"), Value("https://example.org/b.gif"));
        EXPECT_FALSE(answer->error);
    }
    // Two requests for two calls: the second query does not ride on the first one's answer.
    EXPECT_EQ(server.requestCount(), 2);
    EXPECT_TRUE(console.lines.empty());
}

TEST_F(FirebaseServiceTest, AnEmptyCollectionAnswersWithNoDocumentsAndNoConsoleLine) {
    server.serveJSON("/documents/BrandingHomePage", R"({"documents": []})");
    server.start();
    auto answer = std::make_shared<Answer>();
    FirebaseService::shared()->fetchBrandingHomePage(recordInto(answer));
    ASSERT_TRUE(testsupport::pumpMainQueueUntil([&] { return answer->calls > 0; }));
    // An empty collection is a success: the snapshot exists and holds no documents, unlike a
    // failure, where the result is null.
    ASSERT_TRUE(answer->result);
    EXPECT_TRUE(answer->result->isEmpty());
    EXPECT_FALSE(answer->error);
    EXPECT_TRUE(console.lines.empty());
}

TEST_F(FirebaseServiceTest, AFailedQueryPrintsOneLineAndHandsTheErrorOn) {
    // The body is valid JSON, so it is the status 500 that makes the query fail.
    server.serveJSON("/documents/BrandingHomePage", "{}", 500);
    server.start();
    auto answer = std::make_shared<Answer>();
    FirebaseService::shared()->fetchBrandingHomePage(recordInto(answer));
    ASSERT_TRUE(testsupport::pumpMainQueueUntil([&] { return answer->calls > 0; }));
    EXPECT_EQ(answer->calls, 1);
    EXPECT_FALSE(answer->result);
    ASSERT_TRUE(answer->error);
    EXPECT_EQ(console.lines,
              std::vector<std::string>{failureLine + "The document database answered with status 500."});
}

TEST_F(FirebaseServiceTest, AQueryWithoutCompletionStillReportsItsFailure) {
    // Clears the address set in SetUp, so the query fails without a server. With a null completion
    // the console line is the one visible sign, and the wait is on that.
    DocumentDatabase::defaultDatabase()->configure("");
    FirebaseService::shared()->fetchBrandingHomePage(nullptr);
    ASSERT_TRUE(testsupport::pumpMainQueueUntil([&] { return !console.lines.empty(); }));
    EXPECT_EQ(console.lines, std::vector<std::string>{failureLine + "No document-database address is set."});
}

// Calls the delivery step directly, without server or queue, so that combinations a real query
// would hardly produce can be tried.
TEST_F(FirebaseServiceTest, DeliverQueryResultCoversItsFourCases) {
    auto service = std::weak_ptr<FirebaseService>(FirebaseService::shared());
    auto snapshot = std::make_shared<QuerySnapshot>(std::vector<QueryDocumentSnapshot>{});
    NSError error{"The request timed out."};

    auto gone = std::make_shared<Answer>();
    // An expired service ends the delivery at once: the completion is not called although both a
    // result and an error are given.
    FirebaseService::deliverQueryResult(snapshot, error, std::weak_ptr<FirebaseService>(), recordInto(gone));
    EXPECT_EQ(gone->calls, 0);

    auto nothing = std::make_shared<Answer>();
    // With neither result nor error there is nothing to report, so the completion stays uncalled
    // and the console silent.
    FirebaseService::deliverQueryResult(nullptr, std::nullopt, service, recordInto(nothing));
    EXPECT_EQ(nothing->calls, 0);
    EXPECT_TRUE(console.lines.empty());

    auto failed = std::make_shared<Answer>();
    // An error without a result is printed and also handed on.
    FirebaseService::deliverQueryResult(nullptr, error, service, recordInto(failed));
    EXPECT_EQ(failed->calls, 1);
    EXPECT_FALSE(failed->result);
    EXPECT_EQ(failed->error->localizedDescription, "The request timed out.");
    EXPECT_EQ(console.lines, std::vector<std::string>{failureLine + "The request timed out."});

    // A result goes on with the error exactly as received.
    auto answered = std::make_shared<Answer>();
    FirebaseService::deliverQueryResult(snapshot, error, service, recordInto(answered));
    EXPECT_EQ(answered->calls, 1);
    EXPECT_EQ(answered->result, snapshot);
    EXPECT_TRUE(answered->error);
    // Still the one line from the previous case: an error that comes together with a result is
    // passed on but not printed.
    EXPECT_EQ(console.lines.size(), 1u);
}

TEST_F(FirebaseServiceTest, OfflineAtLaunchTheBannerFlagIsFalse) {
    // The folder is fresh, so no earlier activation can supply a value and the default of false
    // shows through.
    EXPECT_FALSE(launchAndReadBanner(unreachable()));
    EXPECT_TRUE(console.lines.empty());
}

TEST_F(FirebaseServiceTest, OfflineAtLaunchTheBannerFlagKeepsWhatAnEarlierRunActivated) {
    server.serveJSON("/config", R"({"show_branding_image": true})");
    server.start();
    EXPECT_TRUE(launchAndReadBanner(server.url("/config")));
    // The second launch sets the default to false again and cannot fetch, so true can come only
    // from what the first launch activated.
    EXPECT_TRUE(launchAndReadBanner(unreachable()));
}

TEST_F(FirebaseServiceTest, TheDefaultsHoldOnlyTheBannerFlagSetToFalse) {
    // Starts from opposite defaults. Reading "other" as false afterwards shows that the service
    // replaces the whole set of defaults instead of merging into it, and that a key without a
    // value reads as false.
    RemoteConfig::remoteConfig()->setDefaults({{"show_branding_image", true}, {"other", true}});
    FirebaseService::shared()->setRemoteConfigDefaults();
    EXPECT_FALSE(RemoteConfig::remoteConfig()->configValue("show_branding_image").boolValue());
    EXPECT_FALSE(RemoteConfig::remoteConfig()->configValue("other").boolValue());
}

TEST_F(FirebaseServiceTest, EventsAreLoggedWithEmptyParameters) {
    for (const char* name : {"start_button", "started_game", "correct_answer", "pass_answer", "times_up"})
        FirebaseService::shared()->logEvent(name, {});
    // The log must be flushed before it is read back, or events still waiting to be written would
    // be missing.
    Analytics::shared().flush();
    std::istringstream lines(TemporaryFolder::read(folder / "analytics.jsonl"));
    std::vector<std::string> names;
    // The log holds one JSON object per line. Names are collected in file order, so the final
    // comparison checks order as well as content.
    for (std::string line; std::getline(lines, line);) {
        auto event = nlohmann::json::parse(line);
        names.push_back(event["name"]);
        EXPECT_EQ(event["parameters"], nlohmann::json::object());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"start_button", "started_game", "correct_answer",
                                               "pass_answer", "times_up"}));
}
