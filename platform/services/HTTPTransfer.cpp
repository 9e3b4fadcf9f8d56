/*
 * Carries out a single GET request on one curl easy handle, whether a multi handle or a blocking
 * call drives it. The constructor sets the limits and registers the callbacks; while curl runs,
 * these collect the body and follow the header's progress. Afterwards finish turns curl's result
 * code into either a response or a readable error. curl holds pointers into the object, so it must
 * stay at one address from construction until the handle is cleaned up.
 */
#include "platform/services/HTTPTransfer.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace {

std::string schemeOf(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0)
        return {};
    std::string scheme = url.substr(0, colon);
    if (!std::all_of(scheme.begin(), scheme.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; }))
        return {};
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

long milliseconds(double seconds) {
    // Never 0, because curl takes a zero time-out as "use the default" or "no limit": 2.5 seconds
    // gives 2500, 0.0004 gives 1.
    return std::max(1L, static_cast<long>(seconds * 1000));
}

} // namespace

std::optional<NSError> HTTPTransfer::checkURL(const std::string& url) {
    std::string scheme = schemeOf(url);
    if (scheme.empty())
        return NSError{"The address \"" + url + "\" is not a valid URL."};
    if (scheme != "http" && scheme != "https")
        return NSError{"The URL scheme \"" + scheme + "\" is not supported; only http and https are."};
    return std::nullopt;
}

HTTPTransfer::HTTPTransfer(const CurlLibrary& curl, HTTPRequest request)
    : curl_(curl)
    , request_(std::move(request))
    , easy_(curl.easyInit()) {
    CURL* e = easy_;
    // The option call takes variable arguments, so nothing converts them to the type curl reads:
    // numbers must be passed as long, hence the L suffixes, or as curl_off_t where the option
    // wants that.
    curl.easySetopt(e, CURLOPT_URL, request_.url.c_str());
    curl.easySetopt(e, CURLOPT_ERRORBUFFER, errorBuffer_);
    // Keeps curl from using signals for its time-outs, which would not suit a process with several
    // threads.
    curl.easySetopt(e, CURLOPT_NOSIGNAL, 1L);
    // A server must not be able to send us to a local file or any other scheme.
    curl.easySetopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easySetopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.easySetopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easySetopt(e, CURLOPT_MAXREDIRS, 10L);
    curl.easySetopt(e, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(request_.connectTimeout));
    curl.easySetopt(e, CURLOPT_TIMEOUT_MS, milliseconds(request_.timeout));
    curl.easySetopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easySetopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Stops early when the server declares too large a size; receive counts the bytes that really
    // arrive, for answers that declare none.
    curl.easySetopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request_.maxResponseBytes));
    curl.easySetopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl.easySetopt(e, CURLOPT_WRITEFUNCTION, receive);
    curl.easySetopt(e, CURLOPT_WRITEDATA, this);
    curl.easySetopt(e, CURLOPT_HEADERFUNCTION, receiveHeader);
    curl.easySetopt(e, CURLOPT_HEADERDATA, this);
}

HTTPTransfer::~HTTPTransfer() {
    // A handle driven by a multi handle must have been removed from it before this runs.
    curl_.easyCleanup(easy_);
}

size_t HTTPTransfer::receive(char* data, size_t size, size_t count, void* self) {
    auto& t = *static_cast<HTTPTransfer*>(self);
    size_t n = size * count;
    // The limit itself is still allowed: with a limit of 10 and 8 bytes held, a chunk of 2 is
    // taken and one of 3 refused. The flag lets errorFor tell this stop from other write errors.
    if (t.body_.size() + n > t.request_.maxResponseBytes) {
        t.tooLarge_ = true;
        return 0; // makes curl stop with CURLE_WRITE_ERROR
    }
    t.body_.insert(t.body_.end(), data, data + n);
    return n;
}

size_t HTTPTransfer::receiveHeader(char* data, size_t size, size_t count, void* self) {
    auto& t = *static_cast<HTTPTransfer*>(self);
    // curl passes one complete header line per call. Across a redirect the flag goes true at the
    // first blank line, false at the next status line and true again at the end.
    std::string_view line(data, size * count);
    // Each answer (an interim one, a redirect, the last) starts with its status line.
    if (line.starts_with("HTTP/"))
        t.headerEnded_ = false;
    else if (line == "\r\n" || line == "\n")
        t.headerEnded_ = true;
    return line.size();
}

HTTPTransfer::Outcome HTTPTransfer::finish(CURLcode code) {
    if (code != CURLE_OK)
        return {std::nullopt, errorFor(code)};
    // A success code alone is not enough: a connection closed partway through the header would
    // otherwise pass for a complete answer.
    if (!headerEnded_)
        return {std::nullopt,
                NSError{"The network connection was lost (the answer ended inside its header)."}};
    HTTPResponse response;
    char* url = nullptr;
    curl_.easyGetinfo(easy_, CURLINFO_EFFECTIVE_URL, &url);
    // The string belongs to curl and lives no longer than the handle, so it is copied into the
    // response.
    response.url = url ? url : request_.url;
    curl_.easyGetinfo(easy_, CURLINFO_RESPONSE_CODE, &response.statusCode);
    // Moves the body out, so finish is meant to be called once per transfer.
    response.body = std::move(body_);
    return {std::move(response), std::nullopt};
}

NSError HTTPTransfer::errorFor(CURLcode code) const {
    // The error buffer adds curl's specific reason in brackets when it has one; otherwise the
    // sentence stands without it.
    std::string detail = errorBuffer_[0] ? std::string(" (") + errorBuffer_ + ")" : std::string();
    std::string tooLarge =
        "The answer is larger than " + std::to_string(request_.maxResponseBytes) + " bytes.";
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
        return {"The URL scheme is not supported" + detail + "."};
    case CURLE_URL_MALFORMAT:
        return {"The address \"" + request_.url + "\" is not a valid URL."};
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return {"A server with the specified hostname could not be found" + detail + "."};
    case CURLE_COULDNT_CONNECT:
        return {"Could not connect to the server" + detail + "."};
    case CURLE_OPERATION_TIMEDOUT:
        return {"The request timed out."};
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
        return {"A secure connection to the server could not be made" + detail + "."};
    case CURLE_FILESIZE_EXCEEDED:
        return {tooLarge};
    case CURLE_WRITE_ERROR:
        // A write error without the flag did not come from the size limit and gets the general
        // message at the end.
        if (tooLarge_)
            return {tooLarge};
        break;
    case CURLE_TOO_MANY_REDIRECTS:
        return {"The server redirected the request too many times."};
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
        return {"The network connection was lost" + detail + "."};
    default:
        break;
    }
    return {std::string("The request failed: ") + curl_.easyStrerror(code) + detail + "."};
}
