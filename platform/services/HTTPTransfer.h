#pragma once

#include "platform/services/CurlLibrary.h"
#include "platform/services/HTTPClient.h"

#include <optional>
#include <utility>

// One GET request on a curl easy handle: its options (http and https only, redirects between them,
// time limits, verified TLS, the answer's size cap), the answer's body as it arrives, and what the
// finished transfer gives the caller. HTTPClient drives many of these at once.
class HTTPTransfer {
public:
    using Outcome = std::pair<std::optional<HTTPResponse>, std::optional<NSError>>;

    HTTPTransfer(const CurlLibrary& curl, HTTPRequest request);
    ~HTTPTransfer();
    HTTPTransfer(const HTTPTransfer&) = delete;
    HTTPTransfer& operator=(const HTTPTransfer&) = delete;

    CURL* handle() const { return easy_; }
    const HTTPRequest& request() const { return request_; }

    // The response, or the error, once curl has finished the transfer with `code`.
    Outcome finish(CURLcode code);

    // Nothing for an http or https address (any case); else why it is refused.
    static std::optional<NSError> checkURL(const std::string& url);

private:
    static size_t receive(char* data, size_t size, size_t count, void* self);
    static size_t receiveHeader(char* data, size_t size, size_t count, void* self);
    NSError errorFor(CURLcode code) const;

    const CurlLibrary& curl_;
    HTTPRequest request_;
    CURL* easy_ = nullptr;
    Data body_;
    bool tooLarge_ = false;
    // Whether the last answer's header ended with its blank line: curl also reports an answer
    // cut off inside its header as a success.
    bool headerEnded_ = false;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};
