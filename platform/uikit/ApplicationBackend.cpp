/*
 * Keeps one backend factory for the whole process and makes the application's backend from it, or
 * a headless one.
 */
#include "platform/uikit/ApplicationBackend.h"

#include "platform/uikit/HeadlessApplicationBackend.h"

namespace {
ApplicationBackend::Factory& registered() {
    // Local to the function so that it exists before a static initialiser elsewhere registers a
    // factory.
    static ApplicationBackend::Factory factory;
    return factory;
}
} // namespace

bool ApplicationBackend::registerBackend(const std::string&, Factory factory) {
    registered() = std::move(factory);
    return true;
}

std::unique_ptr<ApplicationBackend> ApplicationBackend::make() {
    // A factory that returns null also leads to the headless backend.
    if (registered())
        if (auto backend = registered()())
            return backend;
    return makeHeadless();
}

std::unique_ptr<ApplicationBackend> ApplicationBackend::makeHeadless() {
    return std::make_unique<HeadlessApplicationBackend>();
}
