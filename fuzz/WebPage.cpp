// Whatever the bytes, a page is made or refused with a reason; a made page lays out at a phone's
// and a tablet's width, draws, and answers link look-ups.
#include "platform/foundation/Console.h"
#include "platform/render/RenderSetup.h"
#include "platform/render/web/LiteHTMLPage.h"
#include "tests/support/LeakSuppressions.h"

// Drawing sets up fontconfig and Pango, whose process-wide caches the leak checker leaves alone.
#include "tests/support/LeakSuppressions.h"

#include <cairo.h>

#include <cstdint>

namespace {

class IgnoringHost : public WebPageHost {
public:
    void fetchSubresource(const URL&, std::function<void(std::optional<Data>)>) override {}
    void subresourceDidChangeLayout() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static cairo_surface_t* surface = [] {
        platform::setConsoleSink([](std::string_view) {});
        platform::render::setUp();
        return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
    }();
    const std::string html(reinterpret_cast<const char*>(data), size);
    const URL base = *URL::string("https://example.org/dir/page.html");
    IgnoringHost host;
    std::string whyNot;
    auto page = platform::render::LiteHTMLPage::make({html, base, host}, whyNot);
    if (!page) {
        if (whyNot.empty())
            __builtin_trap();
        return 0;
    }
    for (CGFloat width : {390.0, 1024.0}) {
        if (page->layout(width) < 0)
            __builtin_trap();
        cairo_t* cr = cairo_create(surface);
        page->draw(cr, {0, 0, width, 2000});
        cairo_destroy(cr);
        page->linkAt({10, 10});
    }
    return 0;
}
