#pragma once

#include "platform/foundation/URL.h"

#include <memory>

// Hands links to the system outside the application (the desktop backs it with its opener).
class URLOpener {
public:
    virtual ~URLOpener() = default;
    virtual bool canOpen(const URL& url) const = 0;
    // True when the link was handed on.
    virtual bool open(const URL& url) = 0;

    // The installed opener; without one, links are refused with a console line.
    static std::shared_ptr<URLOpener> shared();
    static void setShared(std::shared_ptr<URLOpener> opener);
};
