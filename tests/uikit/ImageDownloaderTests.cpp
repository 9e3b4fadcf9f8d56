/*
 * Loads pictures from a small HTTP server run inside the test and checks what reaches the
 * call-back, the view and the console. The server answers on its own threads, while results are
 * delivered on the main queue, so nothing arrives until a test pumps that queue. The downloader's
 * limits are set low enough for the server's large and slow answers to break them.
 */
#include "platform/desktop/SDLImageDecoder.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/DataFile.h"
#include "platform/uikit/ImageDownloader.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/LocalHTTPServer.h"
#include "tests/support/MainQueuePump.h"
#include "tests/support/ManualMainLoop.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

namespace {

// A real server with a picture, garbage, a huge body, a slow answer and a missing page.
class ImageDownloaderTests : public ::testing::Test {
protected:
    // Routes are added before the server starts, so they are all in place for the first request.
    void SetUp() override {
        platform::desktop::installImageDecoder();
        auto picture =
            platform::dataWithContentsOfFile(std::string(ZB_SOURCE_RESOURCES) + "/images/ANIMALS@2x.png");
        ASSERT_TRUE(picture);
        png.assign(picture->begin(), picture->end());
        server.server().Get("/picture.png", [this](const httplib::Request&, httplib::Response& r) {
            // Counts real requests, which lets a test tell a cached picture from one fetched
            // again.
            ++pictureRequests;
            r.set_content(png, "image/png");
        });
        server.server().Get("/garbage.png", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("this is not a picture", "image/png");
        });
        // 300 KiB, above the 200 KiB limit set below.
        server.server().Get("/huge.png", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(std::string(300 * 1024, 'x'), "image/png");
        });
        server.server().Get("/slow.png", [this](const httplib::Request&, httplib::Response& r) {
            // Longer than the 0.3 s the downloader is given below.
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            r.set_content(png, "image/png");
        });
        server.start();
        downloader.setLimits(200 * 1024, 0.3);
    }

    // Loads and waits for the call-back; what it gave.
    std::shared_ptr<UIImage> load(const std::optional<URL>& url, bool& called) {
        std::shared_ptr<UIImage> result;
        called = false;
        // The call-back writes to locals of this method by reference, so the method has to wait
        // for it before returning.
        downloader.loadImage(url, [&](const std::shared_ptr<UIImage>& image) {
            EXPECT_FALSE(called) << "called back twice";
            called = true;
            result = image;
        });
        // An EXPECT, since the ASSERT macros can only be used in functions that return nothing.
        EXPECT_TRUE(testsupport::pumpMainQueueUntil([&] { return called; }));
        return result;
    }

    // Members are destroyed in reverse order, so the loop declared first outlives the server and
    // the downloader.
    testsupport::ManualMainLoop loop;
    testsupport::ConsoleCapture console;
    // NOTE: the server goes first, while what its handlers use still exists.
    std::string png;
    // Raised on a server thread and read on the test's thread, hence atomic.
    std::atomic<int> pictureRequests{0};
    testsupport::LocalHTTPServer server;
    // Declared last, so it is destroyed before the server it talks to.
    ImageDownloader downloader;
};

TEST_F(ImageDownloaderTests, APictureLoadsIntoTheViewAndIsKeptInMemory) {
    auto view = std::make_shared<UIImageView>();
    std::shared_ptr<UIImage> delivered;
    bool called = false;
    downloader.setImage(view, URL::string(server.url("/picture.png")),
                        [&](const std::shared_ptr<UIImage>& image) {
                            called = true;
                            delivered = image;
                        });
    // The main queue has not been pumped yet, so even a very quick answer cannot have been
    // delivered.
    EXPECT_FALSE(called) << "the call-back comes later, on the main queue";
    ASSERT_TRUE(testsupport::pumpMainQueueUntil([&] { return called; }));
    ASSERT_TRUE(delivered);
    EXPECT_EQ(view->image(), delivered);
    EXPECT_EQ(delivered->size().width, 320);

    auto again = load(URL::string(server.url("/picture.png")), called);
    // The same object, not merely an equal picture.
    EXPECT_EQ(again, delivered);
    EXPECT_EQ(pictureRequests.load(), 1) << "the second load came from the cache";
    EXPECT_TRUE(console.lines.empty());
}

TEST_F(ImageDownloaderTests, EveryFailureGivesNoImageAndOneLine) {
    // In turn: bytes that do not decode, a body over the size limit, an answer over the time
    // limit, and a path with no route, which the server answers with 404.
    const char* const paths[] = {"/garbage.png", "/huge.png", "/slow.png", "/missing.png"};
    for (const char* path : paths) {
        // Cleared for each path, so the single line counted below belongs to this one.
        console.lines.clear();
        bool called = false;
        EXPECT_FALSE(load(URL::string(server.url(path)), called)) << path;
        EXPECT_TRUE(called) << path;
        ASSERT_EQ(console.lines.size(), 1u) << path;
        EXPECT_NE(console.lines[0].find(path), std::string::npos) << console.lines[0];
    }
    console.lines.clear();
    bool called = false;
    // Nothing listens on this port, so the connection itself fails, unlike the cases above where a
    // server answered.
    EXPECT_FALSE(
        load(URL::string("http://127.0.0.1:" + std::to_string(testsupport::unusedLocalPort()) + "/a.png"),
             called));
    EXPECT_EQ(console.lines.size(), 1u);
}

TEST_F(ImageDownloaderTests, NoAddressGivesNoImageLaterAndAViewThatWentAwayIsLeftAlone) {
    bool called = false;
    EXPECT_FALSE(load(std::nullopt, called));
    EXPECT_TRUE(called);
    // Having no address is not treated as a failure: the call-back gets no image and nothing is
    // written.
    EXPECT_TRUE(console.lines.empty());

    auto view = std::make_shared<UIImageView>();
    std::weak_ptr<UIImageView> gone = view;
    called = false;
    downloader.setImage(view, URL::string(server.url("/picture.png")),
                        [&](const std::shared_ptr<UIImage>&) { called = true; });
    // Drops the test's only reference before the queue is pumped, so the view is gone by the time
    // the result is delivered.
    view.reset();
    ASSERT_TRUE(testsupport::pumpMainQueueUntil([&] { return called; }));
    // The call-back still came, and neither the downloader nor its request kept the view alive.
    EXPECT_TRUE(gone.expired());
}

} // namespace
