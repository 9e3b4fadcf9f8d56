#include "platform/services/HTTPClient.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/RunLoop.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

struct Job {
    HTTPRequest request;
    HTTPClient::Completion completion;
};

struct Transfer {
    Job job;
    CURL* easy = nullptr;
    Data body;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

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

std::optional<NSError> checkURL(const std::string& url) {
    std::string scheme = schemeOf(url);
    if (scheme.empty())
        return NSError{"The address \"" + url + "\" is not a valid URL."};
    if (scheme != "http" && scheme != "https" && scheme != "file")
        return NSError{"The URL scheme \"" + scheme + "\" is not supported; only http, https and file are."};
    return std::nullopt;
}

NSError errorFor(CURLcode code, const Transfer& t) {
    std::string detail = t.errorBuffer[0] ? std::string(" (") + t.errorBuffer + ")" : std::string();
    switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:
        return {"The URL scheme is not supported" + detail + "."};
    case CURLE_URL_MALFORMAT:
        return {"The address \"" + t.job.request.url + "\" is not a valid URL."};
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
        return {"The answer is larger than " + std::to_string(t.job.request.maxResponseBytes) + " bytes."};
    case CURLE_WRITE_ERROR:
        if (t.tooLarge)
            return {"The answer is larger than " + std::to_string(t.job.request.maxResponseBytes) +
                    " bytes."};
        break;
    case CURLE_FILE_COULDNT_READ_FILE:
        return {"The file \"" + t.job.request.url + "\" could not be read."};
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
    return {std::string("The request failed: ") + curl_easy_strerror(code) + detail + "."};
}

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t.body.size() + n > t.job.request.maxResponseBytes) {
        t.tooLarge = true;
        return 0; // makes curl stop with CURLE_WRITE_ERROR
    }
    t.body.insert(t.body.end(), data, data + n);
    return n;
}

long milliseconds(double seconds) {
    return std::max(1L, static_cast<long>(seconds * 1000));
}

void deliver(HTTPClient::Completion completion, std::optional<HTTPResponse> response,
             std::optional<NSError> error) {
    DispatchQueue::main().async([completion = std::move(completion), response = std::move(response),
                                 error = std::move(error)]() mutable {
        if (completion)
            completion(std::move(response), std::move(error));
    });
}

void configure(Transfer* t) {
    CURL* e = curl_easy_init();
    t->easy = e;
    const HTTPRequest& r = t->job.request;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A server must not be able to send us to a local file.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(r.connectTimeout));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, milliseconds(r.timeout));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxResponseBytes));
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t);
}

void initializeCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HTTPResponse responseOf(Transfer& t) {
    HTTPResponse response;
    char* url = nullptr;
    curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &url);
    response.url = url ? url : t.job.request.url;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
    response.body = std::move(t.body);
    return response;
}

} // namespace

// One worker thread drives every transfer through a curl multi handle, so requests run side by side
// and the destructor can wake the worker at once instead of waiting out a poll.
struct HTTPClient::Impl {
    CURLM* multi = nullptr;
    std::mutex mutex;
    std::condition_variable wake; // while no transfer runs, the worker sleeps here
    std::vector<Job> incoming;
    bool stopping = false;
    std::thread worker;
    std::vector<Transfer*> active;

    void start(Transfer* t);
    void finish(Transfer* t, CURLcode code);
    void run();
};

void HTTPClient::Impl::start(Transfer* t) {
    configure(t);
    curl_multi_add_handle(multi, t->easy);
    active.push_back(t);
}

void HTTPClient::Impl::finish(Transfer* t, CURLcode code) {
    curl_multi_remove_handle(multi, t->easy);
    active.erase(std::remove(active.begin(), active.end(), t), active.end());
    if (code == CURLE_OK) {
        deliver(std::move(t->job.completion), responseOf(*t), std::nullopt);
    } else {
        deliver(std::move(t->job.completion), std::nullopt, errorFor(code, *t));
    }
    curl_easy_cleanup(t->easy);
    delete t;
}

void HTTPClient::Impl::run() {
    for (;;) {
        std::vector<Job> jobs;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !incoming.empty() || !active.empty(); });
            if (stopping)
                break;
            jobs.swap(incoming);
        }
        for (auto& job : jobs) {
            auto* t = new Transfer;
            t->job = std::move(job);
            start(t);
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE)
                continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            finish(t, msg->data.result);
        }
        if (!active.empty())
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (Transfer* t : active) {
        curl_multi_remove_handle(multi, t->easy);
        curl_easy_cleanup(t->easy);
        delete t;
    }
    active.clear();
}

HTTPClient& HTTPClient::shared() {
    static HTTPClient client;
    return client;
}

HTTPClient::HTTPClient()
    : impl_(std::make_unique<Impl>()) {
    initializeCurl();
    // The main run loop must outlive the worker that posts to it.
    RunLoop::main();
    impl_->multi = curl_multi_init();
}

HTTPClient::~HTTPClient() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->wake.notify_one();
    curl_multi_wakeup(impl_->multi);
    if (impl_->worker.joinable())
        impl_->worker.join();
    curl_multi_cleanup(impl_->multi);
}

void HTTPClient::send(HTTPRequest request, Completion completion) {
    if (auto error = checkURL(request.url)) {
        deliver(std::move(completion), std::nullopt, std::move(error));
        return;
    }
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->stopping)
            return;
        impl_->incoming.push_back(Job{std::move(request), std::move(completion)});
        if (!impl_->worker.joinable())
            impl_->worker = std::thread([impl = impl_.get()] { impl->run(); });
    }
    impl_->wake.notify_one();
    curl_multi_wakeup(impl_->multi);
}

Result<HTTPResponse> HTTPClient::fetchNow(HTTPRequest request) {
    if (auto error = checkURL(request.url))
        return *error;
    initializeCurl();
    Transfer t;
    t.job.request = std::move(request);
    t.easy = curl_easy_init();
    configure(&t);
    const CURLcode code = curl_easy_perform(t.easy);
    Result<HTTPResponse> result = code == CURLE_OK ? Result<HTTPResponse>(responseOf(t)) : errorFor(code, t);
    curl_easy_cleanup(t.easy);
    return result;
}
