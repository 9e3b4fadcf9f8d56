/*
 * Checks the life of remote settings: defaults apply first, a fetch brings values from a local
 * HTTP server, and activation puts them in force and stores them. A second client on the same file
 * plays the next launch. Completions arrive through the main queue, so the fixture pumps it until
 * they have run, and a manual clock decides when a fetch has expired.
 */
#include "platform/services/RemoteConfig.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/LocalHTTPServer.h"
#include "tests/support/MainQueuePump.h"
#include "tests/support/ManualMainLoop.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TemporaryFolder;

// The call count lets the fixture tell a completion that never came from one that came twice.
struct FetchOutcome {
    int calls = 0;
    RemoteConfigFetchStatus status = RemoteConfigFetchStatus::noFetchYet;
    std::optional<NSError> error;
};

class RemoteConfigTest : public ::testing::Test {
protected:
    // Clients made in one test share the stored file, so a later one starts with what an earlier
    // one activated. The banner defaults to false, so a true banner has to come from the service
    // or the file.
    std::shared_ptr<RemoteConfig> freshClient(const std::string& url) {
        auto config = std::make_shared<RemoteConfig>();
        config->configure(url, folder / "remote-config.json");
        config->setDefaults({{"show_branding_image", false}, {"show_rating", true}});
        return config;
    }

    FetchOutcome fetch(RemoteConfig& config, double expiration = 0) {
        // The completion shares ownership of the outcome, so it can still write to it if it
        // arrives after the pump has given up.
        auto outcome = std::make_shared<FetchOutcome>();
        config.fetch(expiration, [outcome](RemoteConfigFetchStatus status, std::optional<NSError> error) {
            ++outcome->calls;
            outcome->status = status;
            outcome->error = std::move(error);
        });
        EXPECT_TRUE(testsupport::pumpMainQueueUntil([&] { return outcome->calls > 0; }));
        // Runs what is still due, so that a second completion would show up in the count.
        RunLoop::main().runDue();
        EXPECT_EQ(outcome->calls, 1);
        return *outcome;
    }

    // Returns whether activation changed the values in force. A completion that does not arrive
    // fails the test and counts as no change; the error is dropped.
    bool activate(RemoteConfig& config) {
        std::optional<bool> changed;
        config.activate([&](bool c, std::optional<NSError>) { changed = c; });
        EXPECT_TRUE(testsupport::pumpMainQueueUntil([&] { return changed.has_value(); }));
        return changed.value_or(false);
    }

    bool banner(const RemoteConfig& config) { return config.configValue("show_branding_image").boolValue(); }

    std::string unreachable() {
        return "http://127.0.0.1:" + std::to_string(testsupport::unusedLocalPort()) + "/config";
    }

    // Declared first, so it is set up before the folder and the server and torn down after them.
    testsupport::ManualMainLoop loop;
    TemporaryFolder folder;
    testsupport::LocalHTTPServer server;
};

} // namespace

TEST(RemoteConfigValue, ReadsBooleansTheWayTheServiceWritesThem) {
    // Numbers are true unless zero, and words count in either case. A null value or an array is
    // false, even when the array holds true.
    const std::pair<Value, bool> cases[] = {
        {true, true},     {false, false},       {1, true},      {0, false},    {2.5, true},
        {0.0, false},     {"true", true},       {"TRUE", true}, {"yes", true}, {"1", true},
        {"on", true},     {"false", false},     {"no", false},  {"0", false},  {"", false},
        {Value(), false}, {Array{true}, false},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(RemoteConfigValue(value).boolValue(), expected) << value.description();
}

TEST_F(RemoteConfigTest, DefaultsAreInForceBeforeAnyFetch) {
    auto config = freshClient(server.url("/config"));
    EXPECT_FALSE(banner(*config));
    EXPECT_EQ(config->lastFetchStatus(), RemoteConfigFetchStatus::noFetchYet);
    // New defaults take effect at once, without a fetch or an activation. A key that was never set
    // reads as false.
    config->setDefaults({{"show_branding_image", true}});
    EXPECT_TRUE(banner(*config));
    EXPECT_FALSE(config->configValue("never_set").boolValue());
}

TEST_F(RemoteConfigTest, WithoutAnAddressAFetchFailsAndNothingElseHappens) {
    auto config = freshClient("");
    FetchOutcome o = fetch(*config);
    EXPECT_EQ(o.status, RemoteConfigFetchStatus::failure);
    ASSERT_TRUE(o.error);
    EXPECT_EQ(o.error->localizedDescription, "No remote-configuration address is set.");
    EXPECT_FALSE(activate(*config));
    EXPECT_FALSE(banner(*config));
    // A failed fetch followed by an activation must not leave a stored file behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "remote-config.json"));
}

TEST_F(RemoteConfigTest, AFailedFetchKeepsTheDefaults) {
    // Three ways to be wrong: a good body with status 500, valid JSON that is no object, and text
    // that is no JSON. The clients share one folder, so anything wrongly stored by one would show
    // in the next.
    server.serveJSON("/broken", R"({"show_branding_image": true})", 500);
    server.serveJSON("/list", "[true]");
    server.serveJSON("/garbage", "show_branding_image = true");
    server.start();
    for (std::string url :
         {unreachable(), server.url("/broken"), server.url("/list"), server.url("/garbage")}) {
        SCOPED_TRACE(url);
        auto config = freshClient(url);
        FetchOutcome o = fetch(*config);
        EXPECT_EQ(o.status, RemoteConfigFetchStatus::failure);
        EXPECT_TRUE(o.error);
        EXPECT_EQ(config->lastFetchStatus(), RemoteConfigFetchStatus::failure);
        EXPECT_FALSE(activate(*config));
        EXPECT_FALSE(banner(*config));
    }
}

TEST_F(RemoteConfigTest, FetchedValuesAreInForceOnlyOnceActivated) {
    server.serveJSON("/config", R"({"show_branding_image": true})");
    server.start();
    auto config = freshClient(server.url("/config"));
    FetchOutcome o = fetch(*config);
    EXPECT_EQ(o.status, RemoteConfigFetchStatus::success);
    EXPECT_FALSE(o.error);
    EXPECT_FALSE(banner(*config));
    EXPECT_TRUE(activate(*config));
    EXPECT_TRUE(banner(*config));
    // Keys the service does not send keep their defaults.
    EXPECT_TRUE(config->configValue("show_rating").boolValue());
    // Nothing new fetched: activating again changes nothing.
    EXPECT_FALSE(activate(*config));
}

TEST_F(RemoteConfigTest, ActivatedValuesAreInForceAtTheNextLaunchEvenOffline) {
    server.serveJSON("/config", R"({"show_branding_image": true})");
    server.start();
    auto first = freshClient(server.url("/config"));
    fetch(*first);
    activate(*first);

    auto next = freshClient(unreachable());
    EXPECT_TRUE(banner(*next));
    // A failed fetch must not discard the values activated in the earlier launch.
    EXPECT_EQ(fetch(*next).status, RemoteConfigFetchStatus::failure);
    EXPECT_TRUE(banner(*next));
}

TEST_F(RemoteConfigTest, AFetchThatWasNeverActivatedIsNotKept) {
    server.serveJSON("/config", R"({"show_branding_image": true})");
    server.start();
    // The values are fetched but left unactivated, so the second client finds only the defaults.
    fetch(*freshClient(server.url("/config")));
    EXPECT_FALSE(banner(*freshClient(unreachable())));
}

TEST_F(RemoteConfigTest, TheExpirationDecidesWhetherTheServiceIsAsked) {
    server.serveJSON("/config", R"({"show_branding_image": true})");
    server.start();
    auto config = freshClient(server.url("/config"));
    fetch(*config, 3600);
    EXPECT_EQ(server.requestCount(), 1);
    // The first result is still fresh, so the fetch succeeds without a request.
    EXPECT_EQ(fetch(*config, 3600).status, RemoteConfigFetchStatus::success);
    EXPECT_EQ(server.requestCount(), 1);
    // At an age of exactly 3600 seconds the result has expired, so the count goes to 2. An
    // expiration of 0 asks the service each time, which makes 4.
    loop.clock->advance(3600);
    fetch(*config, 3600);
    EXPECT_EQ(server.requestCount(), 2);
    fetch(*config, 0);
    fetch(*config, 0);
    EXPECT_EQ(server.requestCount(), 4);
}

TEST_F(RemoteConfigTest, AnUnreadableStoredFileIsIgnoredWithOneLine) {
    // The JSON breaks off in the middle of a value. The capture starts before the client is
    // configured, because that is when the file is read and the line printed.
    folder.write("remote-config.json", "{\"activated\": tru");
    testsupport::ConsoleCapture console;
    auto config = freshClient(unreachable());
    EXPECT_EQ(console.lines.size(), 1u);
    EXPECT_FALSE(banner(*config));

    server.serveJSON("/config", R"({"show_branding_image": true})");
    server.start();
    // Configuring the same client again points it at a working server. Activating then replaces
    // the broken file, which the last client proves by reading it without a service.
    config->configure(server.url("/config"), folder / "remote-config.json");
    fetch(*config);
    activate(*config);
    EXPECT_TRUE(banner(*freshClient(unreachable())));
}

TEST_F(RemoteConfigTest, ValuesThatCannotBeKeptAreStillInForceForThisRun) {
    server.serveJSON("/config", R"({"show_branding_image": true})");
    server.start();
    // A regular file stands where the folder should be, so the store below it cannot be created.
    auto blocker = folder.write("not-a-folder", "x");
    auto config = std::make_shared<RemoteConfig>();
    config->configure(server.url("/config"), blocker / "remote-config.json");
    fetch(*config);
    // Capturing starts after the fetch, so just the lines printed by the activation are counted.
    testsupport::ConsoleCapture console;
    std::optional<NSError> error;
    bool done = false;
    config->activate([&](bool, std::optional<NSError> e) {
        error = std::move(e);
        done = true;
    });
    ASSERT_TRUE(testsupport::pumpMainQueueUntil([&] { return done; }));
    EXPECT_TRUE(error);
    EXPECT_EQ(console.lines.size(), 1u);
    EXPECT_TRUE(banner(*config));
}
