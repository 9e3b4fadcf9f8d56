/*
 * Loads pages from an HTTP server inside the test process into a web view that fills the screen,
 * then checks the delegate's calls, the pixels and the links handed to the shared URL opener. Two
 * things drive a load: the main queue, pumped while the answer is awaited, and the run loop's
 * clock, which is moved by hand. A long page commits with its beginning and finishes only after
 * the clock has moved, so a test can stop between the two steps. Routes are registered before the
 * server starts, and its address is asked for afterwards.
 */
#include "tests/render/RenderTestSupport.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/LocalHTTPServer.h"
#include "tests/support/MainQueuePump.h"
#include "tests/support/RecordingURLOpener.h"

#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/web/WKWebView.h"

#include "platform/foundation/RunLoop.h"

#include <httplib.h>

#include <chrono>
#include <thread>

namespace {

using testsupport::LocalHTTPServer;
using testsupport::pumpMainQueueUntil;

// Writes each call down as a word, so a whole load can be compared with one list. The last
// failure's text stays in error until a test clears it.
class RecordingNavigationDelegate : public WKNavigationDelegate {
public:
    void didStartProvisionalNavigation(WKWebView&, const std::shared_ptr<WKNavigation>&) override {
        events.push_back("start");
    }
    void didFailProvisionalNavigation(WKWebView&, const std::shared_ptr<WKNavigation>&,
                                      const NSError& e) override {
        events.push_back("provisional failure");
        error = e.localizedDescription;
    }
    void didCommit(WKWebView&, const std::shared_ptr<WKNavigation>&) override { events.push_back("commit"); }
    void didFinish(WKWebView&, const std::shared_ptr<WKNavigation>&) override { events.push_back("finish"); }
    void didFail(WKWebView&, const std::shared_ptr<WKNavigation>&, const NSError& e) override {
        events.push_back("failure");
        error = e.localizedDescription;
    }
    // A load has ended once its latest call is a finish or one of the two failures. An empty list
    // means that nothing has begun. Old events must be cleared before a second load, or the
    // previous ending could pass for the new one.
    bool ended() const { return !events.empty() && events.back() != "start" && events.back() != "commit"; }
    std::vector<std::string> events;
    std::string error;
};

void serveHTML(LocalHTTPServer& server, const std::string& path, std::string body, int status = 200) {
    server.server().Get(path,
                        [body = std::move(body), status](const httplib::Request&, httplib::Response& res) {
                            res.status = status;
                            res.set_content(body, "text/html; charset=utf-8");
                        });
}

class WKWebViewTests : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Links opened by the page are recorded here and never reach a real browser.
        opener = std::make_shared<testsupport::RecordingURLOpener>();
        URLOpener::setShared(opener);
        webView = std::make_shared<WKWebView>();
        webView->setFrame({0, 0, screen.width, screen.height});
        showScreen()->view()->addSubview(webView);
        // The delegate is made by its member initializer, so it already exists when SetUp runs.
        webView->setNavigationDelegate(delegate);
    }
    void TearDown() override {
        // The shared opener outlives a single test, so it is put back before the next one.
        URLOpener::setShared(nullptr);
        RenderTest::TearDown();
    }
    // Loads an address and waits for its ending. The timeout belongs to the request, while the 20
    // below limits the wait itself. A failed ASSERT leaves only this helper, and the calling test
    // carries on.
    void loadAndWait(const std::string& address, double timeout = 60) {
        webView->load(
            URLRequest(*URL::string(address), URLRequest::CachePolicy::useProtocolCachePolicy, timeout));
        // A long page is read whole a moment after its beginning shows, so the clock moves on.
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] {
                // The clock moves only while the load is still open, one delay per round, so the
                // second step of a long page falls due whenever its first step is done.
                if (!delegate->ended())
                    RunLoop::main().advance(WKWebView::wholePageDelay);
                return delegate->ended();
            },
            20));
        window->layoutIfNeeded();
    }

    std::shared_ptr<testsupport::RecordingURLOpener> opener;
    std::shared_ptr<WKWebView> webView;
    std::shared_ptr<RecordingNavigationDelegate> delegate = std::make_shared<RecordingNavigationDelegate>();
};

TEST_P(WKWebViewTests, DrawsAPageAndOpensItsLinksOutside) {
    LocalHTTPServer server;
    serveHTML(server, "/terms",
              "<html><head><title>Terms</title></head>"
              "<body style=\"margin:0; background-color:#00FF00\">"
              "<div style=\"height:120px; background-color:#0000FF\"></div>"
              "<h1 style=\"color:#FF0000\">Terms of Use</h1>"
              "<p>Some words about the game.</p>"
              "<a href=\"/more?x=1\" style=\"display:block; height:60px; background-color:#FFFFFF\">More</a>"
              "</body></html>");
    server.start();
    loadAndWait(server.url("/terms"));
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"start", "commit", "finish"}));
    EXPECT_EQ(webView->title(), "Terms");
    draw();
    savePNG();
    // The web view starts at 0, 0 and is not scrolled, so points on the page equal points on the
    // screen. The blue block covers y 0 to 120.
    EXPECT_COLOR(at(screen.width / 2, 60), kBlue);
    // The heading stands at the left, so the right edge beside it shows the page's own green.
    EXPECT_COLOR(at(screen.width - 2, 125), (CGColor{0, 1, 0, 1}));
    EXPECT_GT(countNear({0, 120, screen.width, 60}, kRed), 50) << "the heading's text";

    // The link's block sits below the paragraph: find it by its white background.
    CGFloat linkY = -1;
    // Walks down the right edge in steps of 2 and takes the first white point as the link's top.
    // Adding 10 moves the finger well inside the block, which is 60 high.
    for (CGFloat y = 130; y < 400 && linkY < 0; y += 2)
        if (near(at(screen.width - 2, y), kWhite))
            linkY = y + 10;
    ASSERT_GT(linkY, 0);
    const CGPoint finger = webView->convertPoint({20, linkY}, nullptr);
    // Both calls carry the same touch number and the same point, which makes them a tap and not a
    // drag.
    window->touchBegan(1, finger);
    window->touchEnded(1, finger);
    // The page gives a relative address, and the opener must receive it resolved against the
    // server's.
    EXPECT_EQ(opener->opened(), std::vector<std::string>{server.url("/more?x=1")});
}

TEST_P(WKWebViewTests, ALongPageScrolls) {
    LocalHTTPServer server;
    std::string body = "<body style=\"margin:0\">";
    for (int i = 0; i < 40; ++i)
        body += "<div style=\"height:100px; background-color:" + std::string(i % 2 ? "#FF0000" : "#0000FF") +
                "\"></div>";
    serveHTML(server, "/long", body + "</body>");
    server.start();
    loadAndWait(server.url("/long"));
    // 40 blocks of 100 points each.
    EXPECT_DOUBLE_EQ(webView->contentSize().height, 4000);
    webView->setContentOffset({0, 150});
    draw();
    // Scrolled by 150, screen y 30 is page y 180, inside block 1, and y 60 is page y 210, inside
    // block 2. Odd blocks are red and even ones blue.
    EXPECT_COLOR(at(10, 30), kRed);  // the second block, 150 points down the page
    EXPECT_COLOR(at(10, 60), kBlue); // the third
}

TEST_P(WKWebViewTests, ALongPageShowsItsBeginningBeforeItIsReadWhole) {
    LocalHTTPServer server;
    std::string body =
        "<body style=\"margin:0\"><div style=\"height:300px; background-color:#0000FF\"></div>";
    // At least three times the size of the first step, so the beginning cannot already be the
    // whole page.
    while (body.size() < 3 * WKWebView::firstScreenBytes)
        body += "<p>Words of a long legal page, read in two steps.</p>";
    serveHTML(server, "/long", body + "<p>THE END</p></body>");
    server.start();
    webView->load(URLRequest(*URL::string(server.url("/long"))));
    // The clock is left alone while waiting, so the reading of the whole page stays pending and
    // the list must stop at "commit".
    ASSERT_TRUE(pumpMainQueueUntil([&] { return webView->page() != nullptr; }));
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"start", "commit"}));
    const CGFloat firstHeight = webView->contentSize().height;
    draw();
    EXPECT_COLOR(at(10, 100), kBlue);

    // The second step runs inside this call, so "finish" is there at once, without pumping the
    // queue again.
    RunLoop::main().advance(WKWebView::wholePageDelay);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"start", "commit", "finish"}));
    EXPECT_GT(webView->contentSize().height, firstHeight);
}

INSTANTIATE_TEST_SUITE_P(Devices, WKWebViewTests,
                         ::testing::Values("iphone-se", "iphone-13", "ipad-pro-12.9"));

// Each broken answer ends in one of the delegate's failure calls with a readable reason, and
// leaves the view empty and the process running.
class WKWebViewFailureTests : public WKWebViewTests {};

TEST_P(WKWebViewFailureTests, BrokenAnswersFailReadably) {
    testsupport::ConsoleCapture console;
    LocalHTTPServer server;
    serveHTML(server, "/missing", "<h1>Not here</h1>", 404);
    std::string garbage;
    // 7919 is odd, so 256 steps in a row give each byte value once, zero included: 0, then 239,
    // and so on. The content is the same in every run.
    for (int i = 0; i < 5000; ++i)
        garbage += static_cast<char>((i * 7919) % 256);
    server.server().Get("/garbage", [garbage](const httplib::Request&, httplib::Response& res) {
        res.set_content(garbage, "text/html");
    });
    std::string nested;
    for (int i = 0; i < 20000; ++i)
        nested += "<div>";
    serveHTML(server, "/nested", nested + "deep");
    // Just 1024 bytes above the limit, so the size alone is what fails.
    serveHTML(server, "/huge", std::string(WKWebView::maxPageBytes + 1024, 'a'));
    server.server().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        // Three times the request's timeout of 0.5 seconds, so the answer comes too late.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        res.set_content("<p>late</p>", "text/html");
    });
    server.start();

    struct Case {
        std::string address;
        double timeout;
        std::vector<std::string> events;
        std::string reason;
    };
    // A bad status, unreadable content and excessive nesting fail after "commit". Too large a
    // page, a late answer and a refused connection fail before it, as provisional failures.
    const std::vector<Case> cases = {
        {server.url("/missing"), 60, {"start", "commit", "failure"}, "HTTP status 404"},
        {server.url("/garbage"), 60, {"start", "commit", "failure"}, "not HTML"},
        {server.url("/nested"), 60, {"start", "commit", "failure"}, "nested"},
        {server.url("/huge"), 60, {"start", "provisional failure"}, ""},
        {server.url("/slow"), 0.5, {"start", "provisional failure"}, ""},
        {"http://127.0.0.1:" + std::to_string(testsupport::unusedLocalPort()) + "/",
         60,
         {"start", "provisional failure"},
         ""},
    };
    // All cases share one web view, so each one also shows that a load works after the failure
    // before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        delegate->events.clear();
        delegate->error.clear();
        loadAndWait(c.address, c.timeout);
        EXPECT_EQ(delegate->events, c.events);
        EXPECT_FALSE(delegate->error.empty());
        EXPECT_NE(delegate->error.find(c.reason), std::string::npos) << delegate->error;
        EXPECT_EQ(webView->page(), nullptr);
        draw();
        EXPECT_COLOR(at(screen.width / 2, screen.height / 2), kWhite);
    }
    // Each failed load must leave at least one line on the console.
    EXPECT_GE(console.lines.size(), cases.size());
}

TEST_P(WKWebViewFailureTests, OnlyWebAddressesAreFetched) {
    testsupport::ConsoleCapture console;
    // The address is refused within the call itself: no navigation comes back, the delegate hears
    // nothing and one line is logged. That is why the queue is not pumped here.
    EXPECT_EQ(webView->load(URLRequest(*URL::string("file:///etc/passwd"))), nullptr);
    EXPECT_TRUE(delegate->events.empty());
    EXPECT_EQ(console.lines.size(), 1u);
}

// The subclass exists so that these tests can have their own list of devices; here one is enough,
// where the page tests above run on three.
INSTANTIATE_TEST_SUITE_P(Phone, WKWebViewFailureTests, ::testing::Values("iphone-13"));

} // namespace
