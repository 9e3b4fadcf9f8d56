/*
 * Loads, sizes and animates images. named() looks for a live image under its key before load()
 * searches the bundle for a file, and fromData() turns the bytes into either a decoded bitmap or,
 * with no decoder installed, an image that knows only its pixel size. Animated images hold a list
 * of frames, and frame() picks one by elapsed time using integer nanoseconds.
 */
#include "platform/uikit/UIImage.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/DataFile.h"
#include "platform/uikit/ImageDecoder.h"
#include "platform/uikit/UIScreen.h"

#include <array>
#include <cmath>
#include <map>

UIImage::UIImage(CGImageRef cgImage, CGFloat scale)
    : cgImage_(std::move(cgImage))
    , scale_(scale > 0 ? scale : 1) {
    if (cgImage_)
        pixelSize_ = {static_cast<CGFloat>(cgImage_->width()), static_cast<CGFloat>(cgImage_->height())};
}

UIImage::UIImage(CGSize pixelSize, CGFloat scale)
    : pixelSize_(pixelSize)
    , scale_(scale > 0 ? scale : 1) {}

std::shared_ptr<UIImage> UIImage::named(const std::string& name) {
    return named(name, Bundle::main());
}

std::shared_ptr<UIImage> UIImage::named(const std::string& name, const Bundle& bundle) {
    if (name.empty())
        return nullptr;
    // As on the platform, a named image in use is shared rather than read and decoded again.
    static std::map<std::string, std::weak_ptr<UIImage>> inUse;
    const std::string key =
        bundle.resourcePath() + "\n" + name + "\n" + std::to_string(UIScreen::main()->scale());
    if (auto known = inUse[key].lock())
        return known;
    auto image = load(name, bundle);
    if (image)
        inUse[key] = image;
    else
        inUse.erase(key);
    // A failed load leaves no entry behind, so the next call searches again.
    return image;
}

std::shared_ptr<UIImage> UIImage::load(const std::string& name, const Bundle& bundle) {
    static const char* const types[] = {"png", "jpg", "jpeg", "gif"};
    struct Variant {
        const char* suffix;
        CGFloat scale;
    };
    // The screen's own scale first, then the sharper one, then the other; a 1x screen goes up.
    static const Variant plain{"", 1}, double_{"@2x", 2}, triple{"@3x", 3};
    const CGFloat screenScale = UIScreen::main()->scale();
    const std::array<Variant, 3> variants = screenScale >= 3   ? std::array{triple, double_, plain}
                                            : screenScale >= 2 ? std::array{double_, triple, plain}
                                                               : std::array{plain, double_, triple};
    for (const auto& variant : variants) {
        for (const char* type : types) {
            auto path = bundle.path(name + variant.suffix, type);
            if (!path)
                continue;
            auto data = platform::dataWithContentsOfFile(*path);
            if (!data) {
                platform::consoleLine("Image " + *path +
                                      " cannot be read: " + data.error().localizedDescription);
                return nullptr;
            }
            // Passes the file's scale, not the screen's, so a 90 pixel wide "@3x" file measures 30
            // points on any screen.
            auto image = fromData(data.value(), variant.scale);
            if (!image)
                platform::consoleLine("Image " + *path + " cannot be read");
            return image;
        }
    }
    return nullptr;
}

std::shared_ptr<UIImage> UIImage::fromData(const Data& data, CGFloat scale) {
    if (ImageDecoder::isInstalled()) {
        auto bitmap = ImageDecoder::decode(data);
        return bitmap ? std::make_shared<UIImage>(std::move(bitmap), scale) : nullptr;
    }
    auto size = ImageDecoder::pixelSize(data);
    return size ? std::make_shared<UIImage>(*size, scale) : nullptr;
}

std::shared_ptr<UIImage> UIImage::animatedImage(std::vector<std::shared_ptr<UIImage>> images,
                                                double duration) {
    // Null frames are dropped first, so the front() calls below and in frame() have an image to
    // use. The first remaining frame sets the scale and size for the whole animation.
    std::erase(images, nullptr);
    if (images.empty())
        return nullptr;
    auto image = std::make_shared<UIImage>();
    image->scale_ = images.front()->scale_;
    image->pixelSize_ = images.front()->pixelSize_;
    image->images_ = std::move(images);
    image->duration_ = duration;
    return image;
}

CGSize UIImage::size() const {
    return {pixelSize_.width / scale_, pixelSize_.height / scale_};
}

const UIImage& UIImage::frame(double seconds) const {
    if (images_.empty())
        return *this;
    const std::int64_t pass = platform::toNanoseconds(duration_), elapsed = platform::toNanoseconds(seconds);
    // A pass of zero length would divide by zero in frameNumber(), so it shows the first frame, as
    // do times at or before the start.
    if (pass <= 0 || elapsed <= 0)
        return *images_.front();
    const auto count = static_cast<std::int64_t>(images_.size());
    return *images_[static_cast<std::size_t>(frameNumber(elapsed, pass, count) % count)];
}

// Counts frames since the start without wrapping; frame() takes the remainder. With 3 frames in a
// pass of 100, elapsed 250 gives 2 * 3 + 50 * 3 / 100 = 7, which is frame 1 of the third pass.
// Splitting off whole passes keeps the products smaller than elapsed * count would be.
std::int64_t UIImage::frameNumber(std::int64_t elapsed, std::int64_t pass, std::int64_t count) {
    return elapsed / pass * count + elapsed % pass * count / pass;
}

// The inverse of frameNumber(): the earliest time that gives this number. It rounds up, because
// rounding down could land in the frame before. For number 7 above it is 200 + (100 + 2) / 3 =
// 234; frameNumber() gives 7 at 234 and still 6 at 233.
std::int64_t UIImage::frameStart(std::int64_t number, std::int64_t pass, std::int64_t count) {
    const std::int64_t passes = number / count, within = number % count;
    return passes * pass + (within * pass + count - 1) / count;
}

std::shared_ptr<UIImage> UIImage::withRenderingMode(RenderingMode mode) const {
    // Works on a copy, so an image shared through named() keeps its own mode.
    auto image = std::make_shared<UIImage>(*this);
    image->renderingMode_ = mode;
    return image;
}
