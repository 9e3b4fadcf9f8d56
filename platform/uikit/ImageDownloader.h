#pragma once

#include "platform/foundation/URL.h"
#include "platform/foundation/Value.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class UIImage;
class UIImageView;

// Images from the network for image views: fetched over HTTP with a size cap and a time limit,
// decoded on a worker thread, kept in a memory cache, and handed back on the main queue. A
// download that fails, is too large or is no image gives no image and one console line.
class ImageDownloader {
public:
    using Completion = std::function<void(const std::shared_ptr<UIImage>& image)>;

    static constexpr std::size_t defaultMaxImageBytes = 10 * 1024 * 1024;
    static constexpr double defaultTimeLimitSeconds = 20;
    static constexpr std::size_t maxCachedImages = 32;

    static ImageDownloader& shared();

    ImageDownloader();
    ~ImageDownloader();
    ImageDownloader(const ImageDownloader&) = delete;
    ImageDownloader& operator=(const ImageDownloader&) = delete;

    // Main thread. The image at the address (none when there is no address or nothing loaded),
    // always later on the main queue, exactly once.
    void loadImage(const std::optional<URL>& url, Completion completion);
    // Loads into the view (held weakly, so a view that goes away is left alone), then calls back.
    void setImage(const std::shared_ptr<UIImageView>& view, const std::optional<URL>& url,
                  Completion completion = {});
    void removeAllCachedImages();
    // The largest download taken and the time one may last, for requests made from now on.
    void setLimits(std::size_t maxImageBytes, double timeLimitSeconds);

private:
    void decodeLater(std::string address, Data body, Completion completion);
    void workerLoop();
    void remember(const std::string& address, const std::shared_ptr<UIImage>& image);

    std::size_t maxImageBytes_ = defaultMaxImageBytes;
    double timeLimitSeconds_ = defaultTimeLimitSeconds;
    std::map<std::string, std::shared_ptr<UIImage>> cache_; // main thread only
    std::deque<std::string> cacheOrder_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};
