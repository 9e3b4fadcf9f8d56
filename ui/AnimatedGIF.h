#pragma once

#include "platform/foundation/URL.h"
#include "platform/foundation/Value.h"
#include "platform/uikit/imageio/CGImageSource.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UIImage;

// GIF data turned into one animated image: the frames repeated so that each shows for its
// own delay, played over the total duration. The operations report no errors: a GIF that
// cannot be read gives no image.
class AnimatedGIF {
public:
    using Completion = std::function<void()>;

    // The bundle's "<named>.gif". With a resource that exists, the completion replaces the one
    // in the slot (none empties it); it then runs after every build, on the main queue.
    static std::shared_ptr<UIImage> gifImage(const std::string& named, Completion completion);
    static std::shared_ptr<UIImage> gifImage(const Data& data);
    // Read at once, on the caller's thread: a file, or an http(s) address through the HTTP
    // client with its size and time caps (a failure or an answer other than 2xx gives none).
    static std::shared_ptr<UIImage> gifImage(const URL& url);
    static std::shared_ptr<UIImage> animatedImage(const CGImageSourceRef& source);
    // 1 for an empty list.
    static int greatestCommonDivisor(const std::vector<int>& of);

    // A frame's delay in ticks of 1/500 s from its properties: the GIF dictionary's unclamped
    // delay (its clamped one when the unclamped is 0), at least 0.1 s, 0.1 s when missing.
    static int delayTicks(const std::optional<Dictionary>& properties);

    // The completion slot, shared by every build.
    static std::shared_ptr<const Completion> gifCompletion();

private:
    static void setGifCompletion(Completion completion);
};
