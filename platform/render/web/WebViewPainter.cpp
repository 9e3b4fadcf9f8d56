#include "platform/render/ViewPainters.h"
#include "platform/render/web/LiteHTMLPage.h"
#include "platform/uikit/web/WKWebView.h"

namespace platform::render {

namespace {

// The page scrolls under the view: what shows is the part at the content offset.
void paintWebView(cairo_t* cr, UIView& view) {
    auto& webView = static_cast<WKWebView&>(view);
    auto* page = dynamic_cast<LiteHTMLPage*>(webView.page());
    if (!page)
        return;
    const CGRect visible = webView.bounds();
    cairo_rectangle(cr, 0, 0, visible.width(), visible.height());
    cairo_clip(cr);
    cairo_translate(cr, -visible.minX(), -visible.minY());
    page->drawCached(cr, visible);
}

const bool registered = ViewPainters::add("WKWebView", paintWebView);

} // namespace

} // namespace platform::render
