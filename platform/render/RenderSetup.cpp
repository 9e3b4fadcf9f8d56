/*
 * Plugs this renderer's fonts, text measuring, caret geometry and web pages into the toolkit's
 * install hooks, once per process.
 */
#include "platform/render/RenderSetup.h"

#include "platform/foundation/Bundle.h"
#include "platform/render/FontSetup.h"
#include "platform/render/PangoTextGeometry.h"
#include "platform/render/TextLayoutCache.h"
#include "platform/render/web/LiteHTMLPage.h"
#include "platform/uikit/TextMeasurer.h"

#include <filesystem>
#include <mutex>

namespace platform::render {

void setUp() {
    static std::once_flag once;
    // Threads that arrive during the first call wait until it has finished.
    std::call_once(once, [] {
        registerFonts(std::filesystem::path(Bundle::main().resourcePath()) / "fonts");
        // Measuring goes through the shared layout cache, so a repeated request need not be laid
        // out from scratch.
        TextMeasurer::install([](const TextMeasurer::Request& request) {
            return TextLayoutCache::shared()
                .layout(request.text, {request.maxWidth, request.numberOfLines, request.lineBreakMode})
                .size();
        });
        installTextGeometry();
        WebPageEngine::install([](const WebPageEngine::Source& source, std::string& whyNot) {
            return std::unique_ptr<WebPage>(LiteHTMLPage::make(source, whyNot));
        });
    });
}

} // namespace platform::render
