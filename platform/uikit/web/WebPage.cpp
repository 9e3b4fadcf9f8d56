/*
 * Keeps the program's single page engine factory, which install replaces and make calls; with none
 * installed, make returns null and a reason.
 */
#include "platform/uikit/web/WebPage.h"

namespace {
// A static inside the function is built on first use, so install works even during static
// initialization.
WebPageEngine::Factory& installed() {
    static WebPageEngine::Factory factory;
    return factory;
}
} // namespace

void WebPageEngine::install(Factory factory) {
    installed() = std::move(factory);
}

bool WebPageEngine::isInstalled() {
    return static_cast<bool>(installed());
}

std::unique_ptr<WebPage> WebPageEngine::make(const Source& source, std::string& whyNot) {
    if (!installed()) {
        whyNot = "no page engine is installed";
        return nullptr;
    }
    return installed()(source, whyNot);
}
