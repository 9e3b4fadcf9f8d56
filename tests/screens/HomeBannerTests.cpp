/*
 * Launches the app against a local HTTP server that plays its configuration, document collection
 * and pictures, and checks when the home screen's banner appears. A test fills in the reply
 * bodies, calls launch(), and then pumps the main queue until the change it waits for shows. A
 * promise and its shared future form the gate that holds back the document reply, and launch()
 * opens it at its end. To launch twice in one test, relaunchable() has to be called in between to
 * set up a new gate.
 */
#include "app/AppDelegate.h"
#include "platform/desktop/SDLImageDecoder.h"
#include "platform/foundation/DataFile.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/RemoteConfig.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"
#include "screens/HomeVC.h"
#include "tests/screens/ScreenTestSupport.h"
#include "tests/support/Harness.h"
#include "tests/support/LocalHTTPServer.h"
#include "tests/support/MainQueuePump.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <future>
#include <mutex>

namespace {

// The hosted services on a real local server. The collection answers only once the launch's
// remote configuration is in force, so the banner decides with the flag the server gives.
class HomeBannerTests : public ::testing::Test {
protected:
    void SetUp() override {
        platform::desktop::installImageDecoder();
        auto picture =
            platform::dataWithContentsOfFile(std::string(ZB_SOURCE_RESOURCES) + "/images/ANIMALS@2x.png");
        ASSERT_TRUE(picture);
        png.assign(picture->begin(), picture->end());
        // The handlers read the reply bodies when a request comes in, so a test can still change
        // them right up to launch().
        server.server().Get("/config", [this](const httplib::Request&, httplib::Response& r) {
            r.set_content(configBody, "application/json");
        });
        server.server().Get("/documents/BrandingHomePage",
                            [this](const httplib::Request&, httplib::Response& r) {
                                // The future is copied under the lock and waited on outside it.
                                // Waiting with the lock held would block relaunchable(), which
                                // takes the same mutex to replace the gate.
                                std::shared_future<void> wait;
                                {
                                    std::lock_guard lock(gateMutex);
                                    wait = gate;
                                }
                                wait.wait();
                                // Counted after the gate, so a number above zero means that a
                                // reply is being made, not that a request is still waiting.
                                ++documentRequests;
                                r.status = documentsStatus;
                                r.set_content(documentsBody, "application/json");
                            });
        server.server().Get("/banner.png", [this](const httplib::Request&, httplib::Response& r) {
            ++imageRequests;
            r.set_content(png, "image/png");
        });
        // The request itself succeeds and just the content is no picture, so this exercises
        // decoding rather than a failed transfer.
        server.server().Get("/garbage.png", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("<html>not a picture</html>", "text/html");
        });
        server.start();
        // The addresses are taken from the running server and have to be in the bundle before a
        // launch reads them.
        bundle.setBackend(server.url("/config"), server.url("/documents"));
        UserDefaults::standard().set(Value(true), "isAllSetup");
    }
    void TearDown() override {
        // A test that fails before launch() opens the gate would leave a handler waiting for good
        // and keep the server from stopping. The flag prevents a second set_value() on the same
        // promise, which would throw.
        if (!released)
            configured.set_value();
    }

    // Joins the JSON from plain strings without escaping, so the arguments must not contain quotes
    // or backslashes. Without an image path the image_url field is left out altogether rather than
    // sent empty.
    std::string document(const std::string& appUrl, const std::optional<std::string>& imagePath) {
        std::string fields = "\"app_url\": \"" + appUrl + "\"";
        if (imagePath)
            fields += ", \"image_url\": \"" + server.url(*imagePath) + "\"";
        return "{\"id\": \"d\", \"fields\": {" + fields + "}}";
    }

    // Launches; once the flag the server gives is in force the collection answers.
    void launch(bool showHomePopup = true) {
        ASSERT_TRUE(harness.launch("AppDelegate"));
        // The banner is decided after the documents arrive, and these are held back until the end
        // of this function, so the value set here is in time.
        appDelegate()->showHomePopup = showHomePopup;
        harness.advance(0.6);
        auto navigation =
            std::dynamic_pointer_cast<UINavigationController>(harness.keyWindow()->rootViewController());
        home = std::dynamic_pointer_cast<HomeVC>(navigation->viewControllers().front());
        ASSERT_TRUE(home);
        // The expected flag is read off the reply text: the default body contains "true", while
        // "{}" does not and stands for false.
        const bool flag = configBody.find("true") != std::string::npos;
        // The fetch status is checked along with the value. An expected false could match before
        // any fetch has finished, and the gate would then open too early.
        ASSERT_TRUE(testsupport::pumpMainQueueUntil([&] {
            return RemoteConfig::remoteConfig()->lastFetchStatus() != RemoteConfigFetchStatus::noFetchYet &&
                   RemoteConfig::remoteConfig()->configValue("show_branding_image").boolValue() == flag;
        }));
        configured.set_value();
        released = true;
    }
    // Ready for another launch in the same test.
    void relaunchable() {
        harness.application()->reset();
        std::lock_guard lock(gateMutex);
        // A promise can be fulfilled once, so each launch needs a new one with a new future. The
        // reply bodies, the status and imageRequests carry over, while documentRequests returns to
        // zero so that settleAfterDocuments() waits for the new launch's reply.
        configured = {};
        gate = configured.get_future().share();
        released = false;
        documentRequests = 0;
        UserDefaults::standard().set(Value(true), "isAllSetup");
    }
    std::shared_ptr<UIView> banner() const { return home->viewBranding.lock(); }
    // Null until a picture has been set. Like banner(), it needs the home screen that launch()
    // finds.
    std::shared_ptr<UIImage> picture() const { return home->imgBrandImage.lock()->image(); }
    // For outcomes where nothing changes: the answer has been served and handled.
    void settleAfterDocuments() {
        ASSERT_TRUE(testsupport::pumpMainQueueUntil([&] { return documentRequests.load() > 0; }));
        // The count rises before the reply has been sent and handled, and no visible change marks
        // the end. The condition here never holds, so the queue is simply pumped for the whole 0.3
        // and the result is ignored.
        testsupport::pumpMainQueueUntil([] { return false; }, 0.3);
    }

    screentests::BundleCopy bundle;
    testsupport::Harness harness;
    // NOTE: the server comes after what its handlers use, so it stops first.
    std::string png;
    std::string configBody = R"({"show_branding_image": true})";
    std::string documentsBody;
    int documentsStatus = 200;
    std::mutex gateMutex;
    std::promise<void> configured;
    // Taken from the promise above, which therefore has to be declared first.
    std::shared_future<void> gate = configured.get_future().share();
    bool released = false;
    // Atomic because the handlers count on the server's threads while a test reads on its own.
    std::atomic<int> documentRequests{0};
    std::atomic<int> imageRequests{0};
    testsupport::LocalHTTPServer server;
    std::shared_ptr<HomeVC> home;
};

TEST_F(HomeBannerTests, FlagOnAndAPictureShowTheBanner) {
    documentsBody = "{\"documents\": [" + document("https://apps.example/app", "/banner.png") + "]}";
    launch();
    // The main queue has not been pumped since the gate opened, so the documents cannot have been
    // handled on it yet.
    EXPECT_TRUE(banner()->isHidden()) << "hidden until the picture has come";
    ASSERT_TRUE(testsupport::pumpMainQueueUntil([&] { return picture() != nullptr; }));
    EXPECT_FALSE(banner()->isHidden());
    EXPECT_EQ(home->appUrl, "https://apps.example/app");
    EXPECT_EQ(imageRequests.load(), 1);
}

TEST_F(HomeBannerTests, FlagOffKeepsTheBannerHiddenWithItsPictureSet) {
    // A missing key reads as false. The picture is fetched and set all the same, which gives the
    // test something to wait for before it checks that the banner stayed hidden.
    configBody = "{}";
    documentsBody = "{\"documents\": [" + document("https://apps.example/app", "/banner.png") + "]}";
    launch();
    ASSERT_TRUE(testsupport::pumpMainQueueUntil([&] { return picture() != nullptr; }));
    EXPECT_TRUE(banner()->isHidden());
}

TEST_F(HomeBannerTests, TheGateClosedLeavesTheBannerAsItWas) {
    documentsBody = "{\"documents\": [" + document("https://apps.example/app", "/banner.png") + "]}";
    // The server's flag is on here, so it is showHomePopup alone that keeps the banner hidden.
    launch(false);
    ASSERT_TRUE(testsupport::pumpMainQueueUntil([&] { return picture() != nullptr; }));
    EXPECT_TRUE(banner()->isHidden());
}

TEST_F(HomeBannerTests, WithoutAPictureTheFlagAloneDecides) {
    struct Case {
        const char* name;
        std::optional<std::string> imagePath;
        // Lines the console gains from the end of the launch until the banner shows: one when the
        // bytes make no picture, none when there was nothing to fetch.
        std::size_t consoleLines;
    };
    const Case cases[] = {{"no image_url", std::nullopt, 0}, {"garbage", "/garbage.png", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        documentsBody = "{\"documents\": [" + document("", c.imagePath) + "]}";
        launch();
        const std::size_t before = harness.consoleLines().size();
        // No picture will come in either case, so the wait is on the banner itself.
        ASSERT_TRUE(testsupport::pumpMainQueueUntil([&] { return !banner()->isHidden(); }));
        EXPECT_FALSE(picture());
        EXPECT_EQ(harness.consoleLines().size() - before, c.consoleLines);
        // Its link logs the tap and opens nothing.
        auto link = std::dynamic_pointer_cast<UIButton>(banner()->subviews()[1]);
        ASSERT_TRUE(link);
        ASSERT_TRUE(harness.tap(link));
        EXPECT_TRUE(harness.urlOpener().opened().empty());
        EXPECT_EQ(screentests::loggedEvents(harness.defaultsFolder()).back(), "Clicked_Popup");
        relaunchable();
    }
}

TEST_F(HomeBannerTests, NoDocumentsOrAFailedFetchLeaveEverythingAlone) {
    documentsBody = R"({"documents": []})";
    launch();
    settleAfterDocuments();
    EXPECT_TRUE(banner()->isHidden());
    EXPECT_FALSE(picture());
    EXPECT_EQ(imageRequests.load(), 0);

    relaunchable();
    documentsStatus = 500;
    documentsBody = "oops";
    launch();
    settleAfterDocuments();
    EXPECT_TRUE(banner()->isHidden());
    // The image counter is not reset between launches, so zero here covers both of them.
    EXPECT_EQ(imageRequests.load(), 0);
    EXPECT_NE(harness.consoleLines().back().find("Error While Fetching"), std::string::npos);
}

TEST_F(HomeBannerTests, OnlyTheFirstDocumentCountsAndTheButtonsLogAndAct) {
    // The second document has another link and an unusable picture, so picking the wrong one would
    // show in the address as well as in a picture that never comes.
    documentsBody = "{\"documents\": [" + document("https://apps.example/first", "/banner.png") + ", " +
                    document("https://apps.example/second", "/garbage.png") + "]}";
    launch();
    ASSERT_TRUE(testsupport::pumpMainQueueUntil([&] { return picture() != nullptr; }));
    EXPECT_EQ(home->appUrl, "https://apps.example/first");
    EXPECT_EQ(home->imgUrl, server.url("/banner.png"));

    auto link = std::dynamic_pointer_cast<UIButton>(banner()->subviews()[1]);
    ASSERT_TRUE(harness.tap(link));
    EXPECT_EQ(harness.urlOpener().opened(), std::vector<std::string>{"https://apps.example/first"});
    EXPECT_FALSE(banner()->isHidden()) << "the link leaves the banner as it is";
    ASSERT_TRUE(harness.tap("✕"));
    EXPECT_TRUE(banner()->isHidden());
    const auto events = screentests::loggedEvents(harness.defaultsFolder());
    // Other events may precede these, so just the last two are compared. The size check keeps the
    // index size() - 2 from wrapping below zero.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2], "Clicked_Popup");
    EXPECT_EQ(events.back(), "Exited_Popup");

    // A new home screen fetches and decides again: the closed banner comes back.
    appDelegate()->setupRootViewController();
    harness.advance(0.6);
    auto navigation =
        std::dynamic_pointer_cast<UINavigationController>(harness.keyWindow()->rootViewController());
    // The new screen replaces the old one here, otherwise banner() would go on looking at the
    // banner that was closed. The gate is still open from the first launch, so the new request is
    // answered without waiting.
    home = std::dynamic_pointer_cast<HomeVC>(navigation->viewControllers().front());
    ASSERT_TRUE(testsupport::pumpMainQueueUntil([&] { return !banner()->isHidden(); }));
}

} // namespace
