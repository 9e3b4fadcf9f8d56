/*
 * Takes one page from request to screen: load sends the request, answerArrived commits the answer,
 * and finishPage has the page engine build the page, long ones a moment after their beginning was
 * shown. The page then calls back for its images and for a new layout when they change it. All
 * delayed callbacks hold the view weakly and carry the generation_ they began with; load and
 * stopLoading raise that number, which turns older callbacks into no-ops.
 */
#include "platform/uikit/web/WKWebView.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/services/URLOpener.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UITapGestureRecognizer.h"

#include <algorithm>
#include <cctype>

ZB_REGISTER_CLASS(WKNavigation, NSObject) {}

ZB_REGISTER_CLASS(WKWebView, UIScrollView) {
    // The name must match the one load gives to the tap recognizer, which reaches the method
    // through it.
    c.method("linkTapped:", &WKWebView::linkTapped);
}

namespace {

bool isWebScheme(const URL& url) {
    std::string scheme = url.scheme();
    // Schemes ignore case, so "HTTP" must pass as well. The lambda takes unsigned char because
    // tolower is undefined for negative values.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char ch) { return std::tolower(ch); });
    return scheme == "http" || scheme == "https";
}

} // namespace

WKWebView::WKWebView() {
    setBackgroundColor(UIColor::white());
    setAlwaysBounceVertical(true);
}

WKWebView::~WKWebView() = default;

std::shared_ptr<WKNavigation> WKWebView::load(const URLRequest& request) {
    // Added here and not in the constructor, because shared_from_this needs a shared_ptr that
    // already owns the view. The test keeps a second load from adding another recognizer.
    const auto& recognizers = gestureRecognizers();
    if (std::none_of(recognizers.begin(), recognizers.end(), [](const auto& r) {
            return std::dynamic_pointer_cast<UITapGestureRecognizer>(r) != nullptr;
        }))
        addGestureRecognizer(std::make_shared<UITapGestureRecognizer>(shared_from_this(), "linkTapped:"));
    // Comes before the address is checked, so a refused address also ends the load in progress,
    // while the page on screen stays.
    stopLoading();
    if (!isWebScheme(request.url())) {
        platform::consoleLine("Web view: cannot load " + request.url().absoluteString() +
                              ": only http and https pages are shown");
        return nullptr;
    }
    url_ = request.url();
    auto navigation = std::make_shared<WKNavigation>();
    loading_ = navigation;
    const std::uint64_t generation = ++generation_;

    HTTPRequest http;
    http.url = request.url().absoluteString();
    http.connectTimeout = request.timeoutInterval();
    http.timeout = request.timeoutInterval();
    http.maxResponseBytes = maxPageBytes;
    // Our client keeps no cache, so every load asks the server: what the protocol's own policy
    // allows whatever the headers say.
    HTTPClient::shared().send(std::move(http),
                              [weak = weakAs<WKWebView>(), navigation, generation](
                                  std::optional<HTTPResponse> response, std::optional<NSError> error) {
                                  auto self = weak.lock();
                                  // The number differs once another load or stopLoading has run,
                                  // and this answer must then not touch the newer state.
                                  if (!self || self->generation_ != generation)
                                      return;
                                  self->answerArrived(navigation, std::move(response), std::move(error));
                              });
    if (auto delegate = navigationDelegate())
        delegate->didStartProvisionalNavigation(*this, navigation);
    return navigation;
}

// Sends no cancellation and makes no delegate call; raising the number is enough to have the
// pending answer, images and delayed whole page ignored when they come.
void WKWebView::stopLoading() {
    ++generation_;
    loading_ = nullptr;
}

std::string WKWebView::title() const {
    return page_ ? page_->title() : std::string();
}

void WKWebView::answerArrived(const std::shared_ptr<WKNavigation>& navigation,
                              std::optional<HTTPResponse> response, std::optional<NSError> error) {
    // Cleared as soon as an answer is in, so isLoading is already false while a long page waits to
    // be read whole.
    loading_ = nullptr;
    auto delegate = navigationDelegate();
    if (error || !response) {
        NSError failure = error.value_or(NSError{"no answer"});
        platform::consoleLine("Web view: " + url_->absoluteString() +
                              " failed: " + failure.localizedDescription);
        if (delegate)
            delegate->didFailProvisionalNavigation(*this, navigation, failure);
        return;
    }
    // After a redirect the answer's address differs from the one requested, and url_ is what the
    // engine gets as the base for the page's relative links.
    if (auto moved = URL::string(response->url))
        url_ = *moved;
    // The earlier page stays up until this point, so a failed connection leaves it on screen. From
    // here the view is blank, scrolled to its start and has its full allowance of images again.
    page_.reset();
    imagesRequested_ = 0;
    setContentSize({});
    setContentOffset(minimumContentOffset());
    setNeedsDisplay();
    if (delegate)
        delegate->didCommit(*this, navigation);

    // The body of an error answer is not shown; the navigation has been committed, so it ends in
    // didFail.
    if (!response->isSuccess()) {
        const std::string why =
            "the server answered with HTTP status " + std::to_string(response->statusCode);
        platform::consoleLine("Web view: " + url_->absoluteString() + ": " + why);
        if (delegate)
            delegate->didFail(*this, navigation, NSError{why});
        return;
    }
    std::string html(response->body.begin(), response->body.end());
    // The limit is twice the first part, 96 KB, so that a page only slightly longer than 48 KB is
    // read once instead of twice.
    if (html.size() > 2 * firstScreenBytes) {
        // A long page shows its beginning first: reading the whole of it takes several frames.
        const std::size_t cut = html.rfind('>', firstScreenBytes);
        // The cut falls after the last '>' within the first part, to avoid ending in the middle of
        // a tag. If there is none, or the engine refuses the beginning, the view stays blank until
        // finishPage, which reports its own reason.
        std::string whyNot;
        if (cut != std::string::npos)
            if (auto beginning = WebPageEngine::make({html.substr(0, cut + 1), *url_, *this}, whyNot))
                showPage(std::move(beginning));
        // Later than now, so that the run loop presents that frame before the whole page is read.
        DispatchQueue::main().asyncAfter(
            DispatchTime::now() + wholePageDelay,
            [weak = weakAs<WKWebView>(), generation = generation_, navigation, html = std::move(html)] {
                auto self = weak.lock();
                if (self && self->generation_ == generation)
                    self->finishPage(navigation, html);
            });
        return;
    }
    finishPage(navigation, html);
}

void WKWebView::finishPage(const std::shared_ptr<WKNavigation>& navigation, const std::string& html) {
    std::string whyNot;
    auto page = WebPageEngine::make({html, *url_, *this}, whyNot);
    if (!page) {
        // The beginning of the page may be on screen already and is taken down too.
        page_.reset();
        setContentSize({});
        setNeedsDisplay();
        platform::consoleLine("Web view: " + url_->absoluteString() + ": " + whyNot);
        if (auto delegate = navigationDelegate())
            delegate->didFail(*this, navigation, NSError{whyNot});
        return;
    }
    // The reader may have scrolled the beginning by now, so the place is kept and only pulled back
    // when it lies past the new end: 300 with a maximum of 200 becomes 200.
    const CGPoint offset = contentOffset();
    showPage(std::move(page));
    const CGPoint high = maximumContentOffset();
    setContentOffset({std::min(offset.x, high.x), std::min(offset.y, high.y)});
    if (auto delegate = navigationDelegate())
        delegate->didFinish(*this, navigation);
}

void WKWebView::showPage(std::unique_ptr<WebPage> page) {
    page_ = std::move(page);
    laidOutWidth_ = -1;
    relayoutPage();
}

void WKWebView::relayoutPage() {
    if (!page_)
        return;
    const CGFloat width = bounds().width();
    // Noted before the content size changes, so that a layout pass that follows finds the same
    // width and does not lay the page out again.
    laidOutWidth_ = width;
    const CGFloat height = page_->layout(width);
    setContentSize({width, height});
    setNeedsDisplay();
}

void WKWebView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    if (page_ && bounds().width() != laidOutWidth_)
        relayoutPage();
}

void WKWebView::fetchSubresource(const URL& url, std::function<void(std::optional<Data>)> arrived) {
    if (!isWebScheme(url) || imagesRequested_ >= maxImagesPerPage)
        return;
    // Counts requests sent, not images received, so failed ones use up the limit too.
    ++imagesRequested_;
    HTTPRequest http;
    http.url = url.absoluteString();
    http.maxResponseBytes = maxImageBytes;
    const std::uint64_t generation = generation_;
    HTTPClient::shared().send(
        std::move(http),
        [weak = weakAs<WKWebView>(), generation, arrived = std::move(arrived),
         address = url.absoluteString()](std::optional<HTTPResponse> response, std::optional<NSError> error) {
            auto self = weak.lock();
            // The callback belongs to a page that may be gone, so it is dropped without being
            // called.
            if (!self || self->generation_ != generation)
                return;
            // A missing image does not fail the navigation: it is logged and the page gets nothing
            // in its place.
            if (!response || !response->isSuccess()) {
                platform::consoleLine(
                    "Web view: image " + address + " not loaded: " +
                    (error ? error->localizedDescription
                           : "HTTP status " + std::to_string(response ? response->statusCode : 0)));
                arrived(std::nullopt);
                return;
            }
            arrived(std::move(response->body));
        });
}

// Calls relayoutPage directly, because layoutSubviews would skip the work while the width is
// unchanged.
void WKWebView::subresourceDidChangeLayout() {
    relayoutPage();
}

void WKWebView::linkTapped(const std::shared_ptr<UITapGestureRecognizer>& recognizer) {
    if (!page_ || !recognizer)
        return;
    const CGPoint point = recognizer->location(this);
    auto link = page_->linkAt({point.x, point.y});
    if (!link)
        return;
    if (auto opener = URLOpener::shared())
        opener->open(*link);
}
