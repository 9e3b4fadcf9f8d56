#pragma once

#include "platform/foundation/Value.h"
#include "platform/uikit/Geometry.h"
#include "platform/uikit/imageio/CGImage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Bundle;

// An image: a bitmap at a scale, an animation of frames, or the empty image. Immutable;
// shared as std::shared_ptr<UIImage>, an empty pointer being "no image".
class UIImage {
public:
    enum class RenderingMode { automatic, alwaysOriginal, alwaysTemplate };

    // The empty image: no bitmap, size zero.
    UIImage() = default;
    explicit UIImage(CGImageRef cgImage, CGFloat scale = 1);
    // An image whose size is known but whose pixels are not decoded (no decoder installed).
    UIImage(CGSize pixelSize, CGFloat scale);

    // The image of that name from the bundle's images folder: "<name>.png", ".jpg", ".jpeg"
    // or ".gif", "<name>@2x" and "@3x" at their scale: a 3x screen prefers @3x, then @2x, then
    // the plain file; a 2x screen @2x, then @3x, then plain; a 1x screen plain, then @2x, @3x. Empty when
    // there is none, or the name is empty, or the file cannot be read.
    static std::shared_ptr<UIImage> named(const std::string& name);
    static std::shared_ptr<UIImage> named(const std::string& name, const Bundle& bundle);
    // Decodes image data (the first frame of a GIF); empty when the data is not an image.
    static std::shared_ptr<UIImage> fromData(const Data& data, CGFloat scale = 1);
    // Frames shown one after another, evenly over `duration` seconds, repeating.
    static std::shared_ptr<UIImage> animatedImage(std::vector<std::shared_ptr<UIImage>> images,
                                                  double duration);

    // Size in points (pixels divided by the scale); the first frame's for an animation.
    CGSize size() const;
    CGFloat scale() const { return scale_; }
    // The bitmap; empty for the empty image, an animation, or an undecoded image.
    const CGImageRef& cgImage() const { return cgImage_; }
    // The frames of an animated image (empty otherwise) and its duration in seconds.
    const std::vector<std::shared_ptr<UIImage>>& images() const { return images_; }
    double duration() const { return duration_; }
    bool isAnimated() const { return !images_.empty(); }
    // The frame shown `seconds` after an animation started (the image itself when not animated).
    const UIImage& frame(double seconds) const;

    // Frame timing in whole nanoseconds, so that a frame's start is exact and the next one always
    // lies ahead: the number of the frame shown `elapsed` into an animation of `count` frames per
    // pass of `pass` (counting on over the passes), and when frame `number` starts.
    static std::int64_t frameNumber(std::int64_t elapsed, std::int64_t pass, std::int64_t count);
    static std::int64_t frameStart(std::int64_t number, std::int64_t pass, std::int64_t count);

    RenderingMode renderingMode() const { return renderingMode_; }
    std::shared_ptr<UIImage> withRenderingMode(RenderingMode mode) const;

private:
    static std::shared_ptr<UIImage> load(const std::string& name, const Bundle& bundle);
    CGImageRef cgImage_;
    CGSize pixelSize_;
    CGFloat scale_ = 1;
    std::vector<std::shared_ptr<UIImage>> images_;
    double duration_ = 0;
    RenderingMode renderingMode_ = RenderingMode::automatic;
};
