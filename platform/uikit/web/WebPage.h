#pragma once

#include "platform/foundation/URL.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/Geometry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// What a page asks of the view that shows it: the bytes of its images, and a redraw when one
// has arrived.
class WebPageHost {
public:
    virtual ~WebPageHost() = default;
    // `arrived` runs later on the main queue with the body, or nothing when the fetch failed.
    virtual void fetchSubresource(const URL& url, std::function<void(std::optional<Data>)> arrived) = 0;
    virtual void subresourceDidChangeLayout() = 0;
};

// A parsed and laid-out HTML document. The layout engine lives with the drawing code below the
// user-interface layer; the web view only sees this.
class WebPage {
public:
    virtual ~WebPage() = default;
    // Lays the page out at a width in points; gives the height of its content.
    virtual CGFloat layout(CGFloat width) = 0;
    // The absolute address of the link under a point of the laid-out page, if any.
    virtual std::optional<URL> linkAt(CGPoint point) = 0;
    // The text of the page's title element.
    virtual std::string title() const = 0;
};

class WebPageEngine {
public:
    struct Source {
        const std::string& html;
        const URL& baseURL;
        WebPageHost& host;
    };
    // Gives the page, or the reason it cannot be shown.
    using Factory = std::function<std::unique_ptr<WebPage>(const Source& source, std::string& whyNot)>;

    static void install(Factory factory);
    static bool isInstalled();
    static std::unique_ptr<WebPage> make(const Source& source, std::string& whyNot);
};
