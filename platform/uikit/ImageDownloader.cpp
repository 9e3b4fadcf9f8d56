/*
 * Loads pictures by address through a cache, an HTTP request and one decoding thread. A cache miss
 * goes from loadImage to the HTTP callback, then decodeLater queues a job, workerLoop runs it, and
 * the result is posted to the main queue, where it is cached and delivered. The mutex covers the
 * job queue and the stop flag; the cache has no lock and relies on staying on the main thread.
 */
#include "platform/uikit/ImageDownloader.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/services/HTTPClient.h"
#include "platform/uikit/ImageDecoder.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"

#include <algorithm>

ImageDownloader& ImageDownloader::shared() {
    static ImageDownloader downloader;
    return downloader;
}

ImageDownloader::ImageDownloader()
    : worker_([this] { workerLoop(); }) {}

// Jobs still queued are dropped without running, while one already running is finished before join
// returns.
ImageDownloader::~ImageDownloader() {
    {
        // The flag changes under the lock so the worker cannot miss it between testing its
        // condition and going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void ImageDownloader::loadImage(const std::optional<URL>& url, Completion completion) {
    // An empty std::function throws when called, so a do-nothing one takes its place and later
    // steps need no check.
    if (!completion)
        completion = [](const std::shared_ptr<UIImage>&) {};
    if (!url) {
        DispatchQueue::main().async([completion] { completion(nullptr); });
        return;
    }
    const std::string address = url->absoluteString();
    if (auto cached = cache_.find(address); cached != cache_.end()) {
        // Even a cache hit is posted, so the completion does not run inside the caller's own call.
        DispatchQueue::main().async([completion, image = cached->second] { completion(image); });
        return;
    }
    HTTPRequest request;
    request.url = address;
    request.timeout = timeLimitSeconds_;
    request.maxResponseBytes = maxImageBytes_;
    HTTPClient::shared().send(request, [this, address, completion](std::optional<HTTPResponse> response,
                                                                   std::optional<NSError> error) {
        if (!response) {
            platform::consoleLine("Image " + address + " did not load: " +
                                  (error ? error->localizedDescription : std::string("no answer")));
            completion(nullptr);
        } else if (!response->isSuccess()) {
            platform::consoleLine("Image " + address + " did not load: HTTP status " +
                                  std::to_string(response->statusCode));
            completion(nullptr);
        } else {
            decodeLater(address, std::move(response->body), completion);
        }
    });
}

void ImageDownloader::setImage(const std::shared_ptr<UIImageView>& view, const std::optional<URL>& url,
                               Completion completion) {
    std::weak_ptr<UIImageView> weakView = view;
    loadImage(url, [weakView, completion](const std::shared_ptr<UIImage>& image) {
        // A failed load passes null on to the view as well. The completion runs even if the view
        // has gone.
        if (auto shown = weakView.lock())
            shown->setImage(image);
        if (completion)
            completion(image);
    });
}

void ImageDownloader::removeAllCachedImages() {
    cache_.clear();
    cacheOrder_.clear();
}

// Requests already sent keep the limits copied into them.
void ImageDownloader::setLimits(std::size_t maxImageBytes, double timeLimitSeconds) {
    maxImageBytes_ = maxImageBytes;
    timeLimitSeconds_ = timeLimitSeconds;
}

void ImageDownloader::decodeLater(std::string address, Data body, Completion completion) {
    {
        std::lock_guard lock(mutex_);
        // Both the header check and the decode happen inside the job, on the worker thread; the
        // cache and the completion wait for the main queue.
        jobs_.push_back([this, address = std::move(address), body = std::move(body), completion] {
            // Data that is no picture at all is told apart first; a picture that fails to decode
            // is reported by the decoder itself.
            const bool looksLikeImage = ImageDecoder::pixelSize(body).has_value();
            auto image = looksLikeImage ? UIImage::fromData(body) : nullptr;
            DispatchQueue::main().async([this, address, image, looksLikeImage, completion] {
                if (image)
                    remember(address, image);
                else if (!looksLikeImage)
                    platform::consoleLine("Image " + address + " is not a PNG, JPEG or GIF picture");
                completion(image);
            });
        });
    }
    wake_.notify_one();
}

void ImageDownloader::workerLoop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            // Stopping is tested before the queue, so a pending job does not delay shutdown.
            if (stopping_)
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // The lock is released by now, so new jobs can be queued during a decode.
        job();
    }
}

void ImageDownloader::remember(const std::string& address, const std::shared_ptr<UIImage>& image) {
    // Two loads of one address may both finish; the first image stays and the address enters the
    // order list once, keeping list and map in step.
    if (cache_.emplace(address, image).second)
        cacheOrder_.push_back(address);
    // Eviction goes by insertion, not by last use: storing a 33rd image drops the one stored
    // first.
    while (cacheOrder_.size() > maxCachedImages) {
        cache_.erase(cacheOrder_.front());
        cacheOrder_.pop_front();
    }
}
