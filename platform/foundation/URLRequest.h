#pragma once

#include "platform/foundation/URL.h"

// What a web view is asked to load: an address, how caches may answer, and how long to wait.
class URLRequest {
public:
    enum class CachePolicy {
        useProtocolCachePolicy, // what the protocol's own headers allow
    };

    explicit URLRequest(URL url, CachePolicy cachePolicy = CachePolicy::useProtocolCachePolicy,
                        double timeoutInterval = 60)
        : url_(std::move(url))
        , cachePolicy_(cachePolicy)
        , timeoutInterval_(timeoutInterval) {}

    const URL& url() const { return url_; }
    CachePolicy cachePolicy() const { return cachePolicy_; }
    // Seconds.
    double timeoutInterval() const { return timeoutInterval_; }

private:
    URL url_;
    CachePolicy cachePolicy_;
    double timeoutInterval_;
};
