/*
 * Measures a web view against a local HTTP server: the time to the first frame of a page, and the
 * time of one scrolled frame once the page is loaded. Setup prepares the device profile, the
 * rendering and the server, so both benchmarks create it before the renderer and the screen.
 * WebScreen then issues the request and pumps the main queue until its delegate or the web view
 * shows that the wait is over. Both work on the process's main run loop and reset it after their
 * measurements.
 */
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/RenderSetup.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/web/WKWebView.h"
#include "tests/support/LocalHTTPServer.h"
#include "tests/support/MainQueuePump.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sys/resource.h>

namespace {

// A legal page of about 200 KB: headings, paragraphs, a list and links, styled inline.
std::string termsPage() {
    std::string html =
        "<html><head><title>Terms of Use</title><style>body{font-family:sans-serif;margin:16px}"
        "h2{color:#333}p{line-height:1.4}</style></head><body><h1>Terms of Use</h1>";
    // The size is tested between sections, never inside one, so the last section is complete and
    // the page ends somewhat above 204,800 bytes.
    for (int section = 1; html.size() < 200 * 1024; ++section) {
        html += "<h2>" + std::to_string(section) + ". Section heading</h2>";
        for (int p = 0; p < 3; ++p)
            html += "<p>These terms govern the use of the game and its pages. By playing you agree to them; "
                    "read them with a parent. <a href=\"/more#s" +
                    std::to_string(section) + "\">Read more</a> about what we keep and why.</p>";
        html += "<ul><li>One point</li><li>Another <b>important</b> point</li></ul>";
    }
    return html + "</body></html>";
}

// Sets the same flag for success and for both kinds of failure, so that a wait for the whole page
// also ends when loading fails. The flag says only that loading is over; load() asks for a page as
// well before it reports success.
class Finished : public WKNavigationDelegate {
public:
    void didFinish(WKWebView&, const std::shared_ptr<WKNavigation>&) override { done = true; }
    void didFail(WKWebView&, const std::shared_ptr<WKNavigation>&, const NSError&) override { done = true; }
    void didFailProvisionalNavigation(WKWebView&, const std::shared_ptr<WKNavigation>&,
                                      const NSError&) override {
        done = true;
    }
    bool done = false;
};

struct WebScreen {
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
    std::shared_ptr<WKWebView> webView = std::make_shared<WKWebView>();
    std::shared_ptr<Finished> delegate = std::make_shared<Finished>();

    WebScreen() {
        auto root = std::make_shared<UIViewController>();
        // The frame is copied from the root view's bounds at this moment, so the device profile
        // has to be selected before a WebScreen is made.
        webView->setFrame(root->view()->bounds());
        root->view()->addSubview(webView);
        webView->setNavigationDelegate(delegate);
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    // Until the first screen of the page can be drawn, or, with `whole`, until it has all been read.
    bool load(const std::string& address, bool whole) {
        // Cleared before the request starts; a flag left over from an earlier load would end a
        // wait for the whole page at once.
        delegate->done = false;
        // The address must parse as a URL, since the result is dereferenced unchecked.
        webView->load(URLRequest(*URL::string(address)));
        // Without `whole` the wait watches for a page only and does not look at the delegate, so a
        // failure does not end it early.
        return testsupport::pumpMainQueueUntil(
                   [&] { return whole ? delegate->done : webView->page() != nullptr; }) &&
               webView->page();
    }
};

struct Setup {
    testsupport::LocalHTTPServer server;
    Setup() {
        DeviceProfile::select(*DeviceProfile::named("iphone-13"));
        platform::render::setUp();
        // The page is generated once and kept in the handler, so building its text is not part of
        // any measured request. The route is in place before the server starts.
        server.server().Get("/terms", [page = termsPage()](const httplib::Request&, httplib::Response& res) {
            // Plain bytes, which the test server does not compress: its compressor's time is not
            // the client's.
            res.set_content(page, "application/octet-stream");
        });
        server.start();
    }
};

// From the request to the first frame of the page drawn at scale 2.
void BM_TermsPageToFirstFrame(benchmark::State& state) {
    Setup setup;
    platform::render::OffscreenRenderer renderer(2);
    for (auto _ : state) {
        // A new window and web view for each iteration make every pass start without a page. Their
        // construction and destruction lie inside the loop and are timed too.
        WebScreen screen;
        if (!screen.load(setup.server.url("/terms"), false)) {
            state.SkipWithError("the page did not load");
            // The library requires leaving the loop after an error; a break rather than a return
            // still reaches the run loop's reset.
            break;
        }
        screen.window->layoutIfNeeded();
        renderer.draw(screen.window);
        benchmark::DoNotOptimize(renderer.surface());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports this figure in kilobytes, so 204,800 becomes 200 MB. It is the peak of the
    // whole process, including the local server and any benchmark run earlier.
    state.counters["peak_rss_MB"] = usage.ru_maxrss / 1024.0;
    RunLoop::main().reset();
}

// One frame of scrolling the loaded page by a finger's step, at scale 2.
void BM_TermsPageScrollFrame(benchmark::State& state) {
    Setup setup;
    platform::render::OffscreenRenderer renderer(2);
    WebScreen screen;
    // Waits for the whole page so that reading the rest of it does not fall into the timed frames.
    if (!screen.load(setup.server.url("/terms"), true)) {
        state.SkipWithError("the page did not load");
        return;
    }
    screen.window->layoutIfNeeded();
    renderer.draw(screen.window);
    CGFloat y = 0;
    for (auto _ : state) {
        y += 12;
        // Returns to the top once the next step would pass the end: with a maximum of 100, y runs
        // 12, 24 and so on to 96, then 0. The frame of that jump is timed like the others.
        if (y > screen.webView->maximumContentOffset().y)
            y = 0;
        screen.webView->setContentOffset({0, y});
        renderer.draw(screen.window);
        benchmark::DoNotOptimize(renderer.surface());
    }
    RunLoop::main().reset();
}

} // namespace

BENCHMARK(BM_TermsPageToFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TermsPageScrollFrame)->Unit(benchmark::kMillisecond);
