/*
 * Decodes GIF data into one animated UIImage and schedules an optional completion for when the
 * first play-through duration has passed. The overloads form a chain: a bundle name becomes a URL,
 * a URL becomes bytes, bytes become an image source, and animatedImage does the building. Frames
 * are repeated in proportion to their delays, with the greatest common divisor as the unit,
 * because the final image gives equal time to its entries. The completion travels through a
 * process-wide slot and not as a parameter, so it has to be stored before the build starts.
 */
#include "ui/AnimatedGIF.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/DataFile.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/HTTPClient.h"
#include "platform/uikit/UIImage.h"
#include "ui/Globals.h"

#include <algorithm>
#include <mutex>
#include <numeric>

namespace {

// The slot is read and written under one lock, the way an atomic association is.
std::mutex slotMutex;
// Held through a shared pointer so that a reader can copy it under the lock and call it later
// without the lock, even after another completion has taken its place.
std::shared_ptr<const AnimatedGIF::Completion> slot;

constexpr double minimumDelay = 0.1;
constexpr int ticksPerSecond = 500;

} // namespace

std::shared_ptr<const AnimatedGIF::Completion> AnimatedGIF::gifCompletion() {
    std::lock_guard lock(slotMutex);
    return slot;
}

// An empty function is stored as a null pointer, so a non-null slot holds something callable and
// animatedImage needs a single check before it runs it.
void AnimatedGIF::setGifCompletion(Completion completion) {
    std::lock_guard lock(slotMutex);
    slot = completion ? std::make_shared<const Completion>(std::move(completion)) : nullptr;
}

std::shared_ptr<UIImage> AnimatedGIF::gifImage(const std::string& named, Completion completion) {
    auto url = mainBundle().url(named, "gif");
    if (!url)
        return nullptr;
    // Stored after the lookup, so a missing resource leaves the slot as it was, and before the
    // build, because animatedImage reads the slot at its end.
    setGifCompletion(std::move(completion));
    return gifImage(*url);
}

std::shared_ptr<UIImage> AnimatedGIF::gifImage(const URL& url) {
    if (url.isFileURL()) {
        auto data = platform::dataWithContentsOfURL(url);
        return data ? gifImage(data.value()) : nullptr;
    }
    // Anything else goes through the HTTP client, which refuses other schemes and caps the
    // answer's size and the time it may take.
    auto response = HTTPClient::fetchNow(HTTPRequest{url.absoluteString()});
    if (!response) {
        platform::consoleLine("The GIF at " + url.absoluteString() +
                              " cannot be read: " + response.error().localizedDescription);
        return nullptr;
    }
    // A completed exchange can still carry an error status, whose body would be an error page and
    // not a GIF, so the status is checked before the body is decoded.
    if (!response->isSuccess()) {
        platform::consoleLine("The GIF at " + url.absoluteString() + " cannot be read: the server answered " +
                              std::to_string(response->statusCode));
        return nullptr;
    }
    return gifImage(response->body);
}

std::shared_ptr<UIImage> AnimatedGIF::gifImage(const Data& data) {
    auto source = CGImageSourceCreateWithData(data);
    // Returning here skips animatedImage, so data that gives no source does not run the completion
    // either.
    if (!source)
        return nullptr;
    return animatedImage(source);
}

int AnimatedGIF::delayTicks(const std::optional<Dictionary>& properties) {
    double seconds = minimumDelay;
    const Dictionary* gif = nullptr;
    if (properties) {
        auto found = properties->find(kCGImagePropertyGIFDictionary);
        if (found != properties->end())
            gif = found->second.asDictionary();
    }
    if (gif) {
        auto lookup = [&](const char* key) -> const Value* {
            auto found = gif->find(key);
            return found == gif->end() ? nullptr : &found->second;
        };
        const Value* delay = lookup(kCGImagePropertyGIFUnclampedDelayTime);
        // The fallback needs an unclamped delay that is present and equal to 0. When that key is
        // missing, the clamped delay is not consulted and the minimum stands.
        if (delay && delay->numberValue() == 0.0)
            delay = lookup(kCGImagePropertyGIFDelayTime);
        if (delay && delay->numberValue())
            seconds = std::max(*delay->numberValue(), minimumDelay);
    }
    // The fraction of a tick is cut off: 0.25 s gives 125 ticks, 0.123 s gives 61, and 0.04 s is
    // first raised to 0.1 s and gives 50.
    return static_cast<int>(seconds * ticksPerSecond);
}

// Folds Euclid's algorithm over the list. For 50 and 125, g starts at 50, then 125 % 50 leaves 25
// and 50 % 25 leaves 0, so the result is 25.
int AnimatedGIF::greatestCommonDivisor(const std::vector<int>& of) {
    if (of.empty())
        return 1;
    int g = of.front();
    for (int element : of) {
        int a = std::max(element, g), b = std::min(element, g);
        // The divisor of a number and 0 is the number itself; handling it here also keeps the
        // modulo below from dividing by zero.
        if (b == 0) {
            g = a;
            continue;
        }
        for (int r = a % b; r != 0; r = a % b) {
            a = b;
            b = r;
        }
        g = b;
    }
    return g;
}

std::shared_ptr<UIImage> AnimatedGIF::animatedImage(const CGImageSourceRef& source) {
    const std::size_t count = CGImageSourceGetCount(source);
    // One entry per frame index: the frame's picture, or none when it did not decode.
    std::vector<std::shared_ptr<UIImage>> frameImages(count);
    std::vector<int> delays;
    delays.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (auto bitmap = CGImageSourceCreateImageAtIndex(source, i))
            frameImages[i] = std::make_shared<UIImage>(std::move(bitmap));
        delays.push_back(delayTicks(CGImageSourceCopyPropertiesAtIndex(source, i)));
    }
    const int total = std::accumulate(delays.begin(), delays.end(), 0);
    const double duration = total / 1000.0;
    // Delays come from delayTicks with its 0.1 s minimum, so g is at least 1 and can be divided
    // by.
    const int g = greatestCommonDivisor(delays);

    // A frame that did not decode keeps the picture before it on screen for its own time
    // (the first decoded picture when it comes first), so the timing of the others holds.
    auto firstDecoded = std::find_if(frameImages.begin(), frameImages.end(),
                                     [](const auto& image) { return image != nullptr; });
    std::vector<std::shared_ptr<UIImage>> expanded;
    // When no frame decoded, the list stays empty.
    if (firstDecoded != frameImages.end()) {
        std::shared_ptr<UIImage> shown = *firstDecoded;
        for (std::size_t i = 0; i < count; ++i) {
            if (frameImages[i])
                shown = frameImages[i];
            // The division is exact because g divides each delay: delays of 50 and 125 with g 25
            // give 2 and 5 entries. Repeated entries share one UIImage, so the pixels are not
            // duplicated.
            expanded.insert(expanded.end(), static_cast<std::size_t>(delays[i] / g), shown);
        }
    }
    auto image = UIImage::animatedImage(std::move(expanded), duration);

    if (auto completion = gifCompletion()) {
        auto deadline = DispatchTime::now() + duration;
        // The lambda owns its own reference, so a completion replaced in the slot meanwhile still
        // runs for this build.
        auto run = [completion] { (*completion)(); };
        // Off the main thread the timer is set up from the main queue. The deadline was fixed
        // beforehand, so time spent waiting for that hop counts towards it.
        if (RunLoop::main().isMainThread())
            mainQueue().asyncAfter(deadline, run);
        else
            mainQueue().async([deadline, run] { mainQueue().asyncAfter(deadline, run); });
    }
    return image;
}
