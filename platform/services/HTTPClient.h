#pragma once

#include "platform/foundation/Result.h"
#include "platform/foundation/Value.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct HTTPRequest {
    std::string url;
    double connectTimeout = 10; // seconds to reach the server
    double timeout = 30;        // seconds for the whole request, redirects included
    std::size_t maxResponseBytes = 8 * 1024 * 1024;
};

struct HTTPResponse {
    std::string url; // where the answer came from, after redirects
    long statusCode = 0;
    Data body;

    bool isSuccess() const { return statusCode >= 200 && statusCode < 300; }
};

// GET requests over http and https only (local files are read with the file reader, DataFile), run on
// a worker thread; redirects are followed between http and https addresses only. TLS certificates and host
// names are verified. A request either fails with an error (no connection, time-out, refused scheme, answer
// too large, TLS not verified) or yields a response whatever its status: like a URL session, a 404 or a 500
// is an answer the caller judges. The completion always runs later, on the main queue, exactly once.
class HTTPClient {
public:
    using Completion = std::function<void(std::optional<HTTPResponse>, std::optional<NSError>)>;

    static HTTPClient& shared();

    HTTPClient();
    // Aborts the requests in flight and joins the worker; their completions are dropped.
    ~HTTPClient();
    HTTPClient(const HTTPClient&) = delete;
    HTTPClient& operator=(const HTTPClient&) = delete;

    // Any thread.
    void send(HTTPRequest request, Completion completion);
    // The same request with the same rules and caps, answered on the caller's thread, which waits
    // for it (at most the request's timeout).
    static Result<HTTPResponse> fetchNow(HTTPRequest request);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
