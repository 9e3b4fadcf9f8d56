/*
 * Runs HTTP requests side by side on one background thread and reports their results on the main
 * queue. Callers put jobs in a locked list and wake the worker, which turns them into transfers,
 * drives them through curl and delivers each as it ends. The mutex guards the job list and the
 * stop flag, while the active transfers belong to the worker alone. A blocking request bypasses
 * all this and runs on the caller's thread. Refused addresses and a missing library are answered
 * without starting the worker.
 */
#include "platform/services/HTTPClient.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/HTTPTransfer.h"

#include <algorithm>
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
    std::unique_ptr<HTTPTransfer> transfer;
    HTTPClient::Completion completion;
};

void deliver(HTTPClient::Completion completion, std::optional<HTTPResponse> response,
             std::optional<NSError> error) {
    // The lambda is mutable so that the captured response, which may hold megabytes, can be moved
    // into the completion rather than copied.
    DispatchQueue::main().async([completion = std::move(completion), response = std::move(response),
                                 error = std::move(error)]() mutable {
        if (completion)
            completion(std::move(response), std::move(error));
    });
}

} // namespace

// One worker thread drives every transfer through a curl multi handle, so requests run side by side
// and the destructor can wake the worker at once instead of waiting out a poll.
struct HTTPClient::Impl {
    const CurlLibrary* curl = nullptr;
    CURLM* multi = nullptr; // made with the first request
    std::mutex mutex;
    std::condition_variable wake; // while no transfer runs, the worker sleeps here
    std::vector<Job> incoming;
    bool stopping = false;
    std::thread worker;
    std::vector<Transfer> active;

    void start(Job job);
    void finish(CURL* easy, CURLcode code);
    void run();
};

void HTTPClient::Impl::start(Job job) {
    // Held by pointer because curl stores the transfer's address for its callbacks; the object
    // must stay put when the active list grows or shifts.
    auto transfer = std::make_unique<HTTPTransfer>(*curl, std::move(job.request));
    curl->multiAddHandle(multi, transfer->handle());
    active.push_back({std::move(transfer), std::move(job.completion)});
}

void HTTPClient::Impl::finish(CURL* easy, CURLcode code) {
    auto it = std::find_if(active.begin(), active.end(),
                           [easy](const Transfer& t) { return t.transfer->handle() == easy; });
    if (it == active.end())
        return;
    // The handle has to leave the multi handle before erasing the entry destroys the transfer and
    // cleans the handle up.
    curl->multiRemoveHandle(multi, easy);
    auto [response, error] = it->transfer->finish(code);
    deliver(std::move(it->completion), std::move(response), std::move(error));
    active.erase(it);
}

void HTTPClient::Impl::run() {
    for (;;) {
        std::vector<Job> jobs;
        {
            std::unique_lock lock(mutex);
            // With transfers active this does not sleep, so the loop just collects new jobs
            // between polls.
            wake.wait(lock, [this] { return stopping || !incoming.empty() || !active.empty(); });
            if (stopping)
                break;
            // Taking the whole list at once keeps the lock short: senders are not held up while
            // transfers run.
            jobs.swap(incoming);
        }
        for (auto& job : jobs)
            start(std::move(job));
        int running = 0;
        curl->multiPerform(multi, &running);
        int queued = 0;
        while (CURLMsg* msg = curl->multiInfoRead(multi, &queued)) {
            // Removing the handle invalidates msg, so finish receives the handle and result by
            // value, read beforehand.
            if (msg->msg == CURLMSG_DONE)
                finish(msg->easy_handle, msg->data.result);
        }
        // Waits up to a second for network activity or a wakeup. curl remembers a wakeup sent
        // while no poll is running, so a job added just before this call still ends the wait at
        // once.
        if (!active.empty())
            curl->multiPoll(multi, nullptr, 0, 1000, nullptr);
    }
    for (const auto& t : active)
        curl->multiRemoveHandle(multi, t.transfer->handle());
    active.clear();
}

HTTPClient& HTTPClient::shared() {
    static HTTPClient client;
    return client;
}

namespace {
NSError unavailable() {
    return NSError{"No request can be made: the HTTP library could not be loaded."};
}
} // namespace

// A function-local static created first is destroyed last, so touching the main run loop here
// settles the order for the shared client.
HTTPClient::HTTPClient()
    : impl_(std::make_unique<Impl>()) {
    // The main run loop must outlive the worker that posts to it.
    RunLoop::main();
}

HTTPClient::~HTTPClient() {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    // The multi handle and the worker are set up in the same locked block of send, so without the
    // one there is no thread to join.
    if (!impl_->multi)
        return;
    impl_->wake.notify_one();
    impl_->curl->multiWakeup(impl_->multi);
    if (impl_->worker.joinable())
        impl_->worker.join();
    // Comes after the join, because the worker uses the multi handle until its loop has ended and
    // its transfers are detached.
    impl_->curl->multiCleanup(impl_->multi);
}

void HTTPClient::send(HTTPRequest request, Completion completion) {
    // Checked before the library is asked for, so a bad address does not cause libcurl to be
    // loaded.
    if (auto error = HTTPTransfer::checkURL(request.url)) {
        deliver(std::move(completion), std::nullopt, std::move(error));
        return;
    }
    const CurlLibrary* curl = CurlLibrary::get();
    if (!curl) {
        deliver(std::move(completion), std::nullopt, unavailable());
        return;
    }
    {
        std::lock_guard lock(impl_->mutex);
        if (impl_->stopping)
            return;
        impl_->incoming.push_back(Job{std::move(request), std::move(completion)});
        if (!impl_->multi) {
            impl_->curl = curl;
            impl_->multi = curl->multiInit();
        }
        if (!impl_->worker.joinable())
            impl_->worker = std::thread([impl = impl_.get()] { impl->run(); });
    }
    // Both signals are needed: the condition variable reaches a worker with nothing to do, the
    // curl wakeup one waiting in a poll.
    impl_->wake.notify_one();
    curl->multiWakeup(impl_->multi);
}

Result<HTTPResponse> HTTPClient::fetchNow(HTTPRequest request) {
    if (auto error = HTTPTransfer::checkURL(request.url))
        return *error;
    const CurlLibrary* curl = CurlLibrary::get();
    if (!curl)
        return unavailable();
    HTTPTransfer transfer(*curl, std::move(request));
    // The easy handle runs by itself here, without the multi handle, and the transfer ends with
    // the same finish step as on the worker.
    auto [response, error] = transfer.finish(curl->easyPerform(transfer.handle()));
    if (response)
        return std::move(*response);
    return error.value_or(NSError{"no answer"});
}
