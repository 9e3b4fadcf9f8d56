/*
 * Runs BackendServices::configure() against a temporary resource folder and a local HTTP server,
 * then checks what the shared remote-configuration and document-database clients do with the
 * addresses it hands them. Each case but the last writes Info.json and, where wanted,
 * Settings.json before configure() reads them. Answers come back through the main queue, so the
 * fixture's helpers pump it until their callback has run. The console capture shows whether the
 * settings file was complained about.
 */
#include "platform/foundation/Bundle.h"
#include "platform/services/BackendServices.h"
#include "platform/services/DataFolder.h"
#include "platform/services/DocumentDatabase.h"
#include "platform/services/RemoteConfig.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/LocalHTTPServer.h"
#include "tests/support/MainQueuePump.h"
#include "tests/support/ManualMainLoop.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

using testsupport::TemporaryFolder;

class BackendServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // configure() starts the crash reporter; the test process gets its own handlers back afterwards.
        for (size_t i = 0; i < std::size(fatalSignals); ++i)
            sigaction(fatalSignals[i], nullptr, &savedActions[i]);
        DataFolder::setDataHome(data.path());
    }
    // The bundle path, the data home and the two clients are shared by the whole process, so what
    // a test configured is emptied here; otherwise its server address would still be set when the
    // next test runs.
    void TearDown() override {
        for (size_t i = 0; i < std::size(fatalSignals); ++i)
            sigaction(fatalSignals[i], &savedActions[i], nullptr);
        Bundle::setMainResourcePath({});
        DataFolder::setDataHome({});
        RemoteConfig::remoteConfig()->configure("", {});
        DocumentDatabase::defaultDatabase()->configure("");
    }

    void useResources(const std::string& settings) {
        resources.write("Info.json", R"({"CFBundleIdentifier": "org.zorbello.tests"})");
        // An empty string stands for no file at all. Nothing is deleted here, so a Settings.json
        // written by an earlier call stays in place unless the caller removes it first.
        if (!settings.empty())
            resources.write("Settings.json", settings);
        Bundle::setMainResourcePath(resources.path());
    }

    std::optional<NSError> fetchConfig() {
        std::optional<NSError> error;
        bool done = false;
        // The callback writes to locals by reference, so this frame has to stay alive while the
        // pump below waits for it.
        RemoteConfig::remoteConfig()->fetch(0, [&](RemoteConfigFetchStatus, std::optional<NSError> e) {
            error = std::move(e);
            done = true;
        });
        EXPECT_TRUE(testsupport::pumpMainQueueUntil([&] { return done; }));
        return error;
    }

    std::pair<std::shared_ptr<QuerySnapshot>, std::optional<NSError>> readBanner() {
        std::pair<std::shared_ptr<QuerySnapshot>, std::optional<NSError>> answer;
        bool done = false;
        DocumentDatabase::defaultDatabase()
            ->collection("BrandingHomePage")
            .getDocuments([&](auto result, auto error) {
                answer = {result, error};
                done = true;
            });
        EXPECT_TRUE(testsupport::pumpMainQueueUntil([&] { return done; }));
        return answer;
    }

    static constexpr int fatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
    struct sigaction savedActions[std::size(fatalSignals)]{};
    testsupport::ManualMainLoop loop;
    TemporaryFolder resources;
    TemporaryFolder data;
    testsupport::LocalHTTPServer server;
    testsupport::ConsoleCapture console;
};

} // namespace

TEST_F(BackendServicesTest, TheAddressesOfTheSettingsReachTheClients) {
    server.serveJSON("/config", R"({"show_branding_image": true})");
    server.serveJSON("/documents/BrandingHomePage", R"({"documents": [{"id": "one", "fields": {}}]})");
    server.start();
    // The server is started before the settings are written because its url() is spliced into the
    // raw string.
    useResources(R"({"SupportMailAddress": "x@example.org", "Backend": {"remoteConfigURL": ")" +
                 server.url("/config") + R"(", "documentsURL": ")" + server.url("/documents") + R"("}})");
    BackendServices::configure();

    EXPECT_FALSE(fetchConfig());
    auto [snapshot, error] = readBanner();
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->count(), 1u);
    EXPECT_TRUE(console.lines.empty());

    // What the clients keep goes to the application's data folder.
    auto folder = data.path() / "org.zorbello.tests";
    // The folder's name is the CFBundleIdentifier that useResources() wrote to Info.json.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "crashes"));
    bool activated = false;
    // The kept file is looked for only after activation has called back.
    RemoteConfig::remoteConfig()->activate([&](bool, auto) { activated = true; });
    ASSERT_TRUE(testsupport::pumpMainQueueUntil([&] { return activated; }));
    EXPECT_TRUE(std::filesystem::exists(folder / "remote-config.json"));
}

TEST_F(BackendServicesTest, WithoutAddressesEveryRequestReportsAnError) {
    // Empty addresses and a file without a Backend entry must end the same way: the file is
    // readable, so the console stays quiet, and the missing address comes out as the error of each
    // request.
    for (std::string settings : {R"({"Backend": {"remoteConfigURL": "", "documentsURL": ""}})", R"({})"}) {
        SCOPED_TRACE(settings);
        useResources(settings);
        BackendServices::configure();
        EXPECT_EQ(fetchConfig().value_or(NSError{}).localizedDescription,
                  "No remote-configuration address is set.");
        EXPECT_EQ(readBanner().second.value_or(NSError{}).localizedDescription,
                  "No document-database address is set.");
    }
    EXPECT_TRUE(console.lines.empty());
    EXPECT_EQ(server.requestCount(), 0);
}

TEST_F(BackendServicesTest, AMissingOrBrokenSettingsFileCostsOneLine) {
    // The three inputs are no file, JSON that breaks off after the Backend key, and a Backend that
    // is a string instead of an object.
    for (std::string settings : {std::string(), std::string("{\"Backend\": "),
                                 std::string(R"({"Backend": "http://example.org"})")}) {
        SCOPED_TRACE(settings);
        // One capture serves the whole test, so lines from the previous round would spoil the
        // count of one.
        console.lines.clear();
        // useResources() skips writing for an empty string, so the old file has to go first.
        // Removing a file that is not there is no error.
        std::filesystem::remove(resources / "Settings.json");
        useResources(settings);
        BackendServices::configure();
        EXPECT_EQ(console.lines.size(), 1u);
        EXPECT_TRUE(fetchConfig());
    }
}

TEST_F(BackendServicesTest, TheShippedSettingsAreReadable) {
    // No resource folder is set, so configure() reads from the bundle's default location.
    BackendServices::configure();
    EXPECT_TRUE(console.lines.empty());
}
