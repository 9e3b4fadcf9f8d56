#pragma once

#include "platform/foundation/Result.h"
#include "platform/foundation/URLRequest.h"
#include "platform/services/HTTPClient.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/web/WebPage.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class UITapGestureRecognizer;
class WKWebView;

// One load of a web view, the handle its delegate calls carry.
class WKNavigation : public NSObject {
    ZB_OBJECT(WKNavigation)
};

// Told of each load on the main queue, in this order: started; then either failed before any
// answer came (no connection, time-out, refused address), or committed, then finished or failed.
class WKNavigationDelegate {
public:
    virtual ~WKNavigationDelegate() = default;
    virtual void didStartProvisionalNavigation(WKWebView& webView,
                                               const std::shared_ptr<WKNavigation>& navigation) {}
    virtual void didFailProvisionalNavigation(WKWebView& webView,
                                              const std::shared_ptr<WKNavigation>& navigation,
                                              const NSError& error) {}
    virtual void didCommit(WKWebView& webView, const std::shared_ptr<WKNavigation>& navigation) {}
    virtual void didFinish(WKWebView& webView, const std::shared_ptr<WKNavigation>& navigation) {}
    virtual void didFail(WKWebView& webView, const std::shared_ptr<WKNavigation>& navigation,
                         const NSError& error) {}
};

// Shows one web page: fetched over http or https, laid out by the installed page engine and
// scrolled like any scroll view. No scripts run; a tapped link goes to the system's opener.
class WKWebView : public UIScrollView, public WebPageHost {
    ZB_OBJECT(WKWebView)
public:
    // Bounds on what one page may cost: its HTML, each image, and how many images it may fetch.
    static constexpr std::size_t maxPageBytes = 8 * 1024 * 1024;
    static constexpr std::size_t maxImageBytes = 4 * 1024 * 1024;
    static constexpr int maxImagesPerPage = 64;
    // A longer page is first shown from about this much of its beginning, and read whole
    // this many seconds later.
    static constexpr std::size_t firstScreenBytes = 48 * 1024;
    static constexpr double wholePageDelay = 0.02;

    WKWebView();
    ~WKWebView() override;

    std::shared_ptr<WKNavigationDelegate> navigationDelegate() const { return navigationDelegate_.lock(); }
    void setNavigationDelegate(const std::weak_ptr<WKNavigationDelegate>& delegate) {
        navigationDelegate_ = delegate;
    }

    // Replaces whatever is loading or shown; nothing (and no delegate call) for an address the
    // view cannot fetch.
    std::shared_ptr<WKNavigation> load(const URLRequest& request);
    void stopLoading();
    bool isLoading() const { return loading_ != nullptr; }
    // The address of the page shown or being loaded.
    std::optional<URL> url() const { return url_; }
    std::string title() const;
    // The page shown, for the painter; null before a page has arrived.
    WebPage* page() const { return page_.get(); }

    void layoutSubviews() override;

    void fetchSubresource(const URL& url, std::function<void(std::optional<Data>)> arrived) override;
    void subresourceDidChangeLayout() override;

    void linkTapped(const std::shared_ptr<UITapGestureRecognizer>& recognizer);

private:
    void answerArrived(const std::shared_ptr<WKNavigation>& navigation, std::optional<HTTPResponse> response,
                       std::optional<NSError> error);
    void finishPage(const std::shared_ptr<WKNavigation>& navigation, const std::string& html);
    void showPage(std::unique_ptr<WebPage> page);
    void relayoutPage();

    std::weak_ptr<WKNavigationDelegate> navigationDelegate_;
    std::shared_ptr<WKNavigation> loading_;
    std::optional<URL> url_;
    std::unique_ptr<WebPage> page_;
    CGFloat laidOutWidth_ = -1;
    int imagesRequested_ = 0;
    // Bumped by every load, so answers and images of an earlier page are dropped.
    std::uint64_t generation_ = 0;
};
