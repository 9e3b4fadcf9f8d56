/*
 * Turns a decoded GIF into full-canvas images and per-frame delay dictionaries. A GIF frame may
 * cover only part of the canvas and build on earlier ones, so a source keeps a running canvas and
 * replays frames up to the one asked for. The free functions do the null checks, and creation
 * reports decoding errors on the console.
 */
#include "platform/uikit/imageio/CGImageSource.h"

#include "platform/foundation/Console.h"
#include "platform/uikit/imageio/GifDecoder.h"

#include <algorithm>
#include <mutex>

using platform::imageio::GifFile;
using platform::imageio::GifFrame;

// Composes frames in order and remembers the last canvas, so that reading the frames one
// after the other costs one pass over the file.
class CGImageSource {
public:
    explicit CGImageSource(GifFile file)
        : file_(std::move(file)) {}

    std::size_t count() const { return file_.frames.size(); }

    CGImageRef imageAtIndex(std::size_t index) {
        // The canvas, the saved copy and the position change together, so one caller composes at a
        // time.
        std::lock_guard lock(mutex_);
        if (index >= file_.frames.size())
            return nullptr;
        // The canvas can only move forward. After frame 4, asking for 6 draws just 5 and 6, asking
        // for 4 again draws nothing, and asking for 2 clears the canvas and starts from 0.
        if (!composed_ || *composed_ > index) {
            canvas_.assign(static_cast<std::size_t>(file_.width) * file_.height, 0);
            composed_.reset();
        }
        std::size_t next = composed_ ? *composed_ + 1 : 0;
        for (std::size_t i = next; i <= index; ++i) {
            // A frame is disposed of only when the next is about to be drawn, so the canvas still
            // shows it when it is the one asked for.
            if (i > 0)
                dispose(file_.frames[i - 1]);
            const GifFrame& frame = file_.frames[i];
            // Saved before drawing, as this is what disposal must bring back.
            if (frame.disposal == DISPOSE_PREVIOUS_MODE)
                saved_ = canvas_;
            draw(frame);
            composed_ = i;
        }
        const GifFrame& frame = file_.frames[index];
        // Checked after composing, so an undecodable frame gives no image yet later frames can
        // still be reached.
        if (!frame.complete || frame.palette.empty())
            return nullptr;
        // The image gets its own copy of the canvas, which later calls go on changing.
        return std::make_shared<const CGImage>(file_.width, file_.height, canvas_);
    }

    // The index must be in range; the free function checks it. No lock is needed because only the
    // unchanging file data is read.
    Dictionary propertiesAtIndex(std::size_t index) const {
        Dictionary gif;
        if (const auto& delay = file_.frames[index].delay) {
            gif[kCGImagePropertyGIFUnclampedDelayTime] = *delay;
            // A written delay of 0.01 becomes 0.1, while 0.02 stays.
            gif[kCGImagePropertyGIFDelayTime] = *delay < 0.011 ? 0.1 : *delay;
        }
        return Dictionary{{kCGImagePropertyGIFDictionary, Value(std::move(gif))}};
    }

private:
    // giflib's disposal codes.
    static constexpr int DISPOSE_BACKGROUND_MODE = 2;
    static constexpr int DISPOSE_PREVIOUS_MODE = 3;

    // Visits the part of the frame inside the canvas, giving the canvas and frame positions. With
    // a canvas 5 wide and a frame 4 wide at left 3, only columns 3 and 4 are visited, reading
    // frame columns 0 and 1.
    template <typename Fn> void forEachPixel(const GifFrame& frame, Fn fn) {
        int x0 = std::max(frame.left, 0), y0 = std::max(frame.top, 0);
        int x1 = std::min(frame.left + frame.width, file_.width);
        int y1 = std::min(frame.top + frame.height, file_.height);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                fn(static_cast<std::size_t>(y) * file_.width + x,
                   static_cast<std::size_t>(y - frame.top) * frame.width + (x - frame.left));
    }

    void draw(const GifFrame& frame) {
        forEachPixel(frame, [&](std::size_t at, std::size_t source) {
            int index = frame.indices[source];
            // Transparent pixels and indices beyond the palette leave what earlier frames drew.
            if (index != frame.transparentIndex && index < static_cast<int>(frame.palette.size()))
                canvas_[at] = frame.palette[index];
        });
    }

    void dispose(const GifFrame& frame) {
        // Clears the frame's own area to transparent, not to a background colour.
        if (frame.disposal == DISPOSE_BACKGROUND_MODE)
            forEachPixel(frame, [&](std::size_t at, std::size_t) { canvas_[at] = 0; });
        else if (frame.disposal == DISPOSE_PREVIOUS_MODE && saved_.size() == canvas_.size())
            canvas_ = saved_;
    }

    GifFile file_;
    std::mutex mutex_;
    std::vector<std::uint32_t> canvas_;
    std::vector<std::uint32_t> saved_;
    // The last frame drawn on the canvas; empty when composing must start from frame 0.
    std::optional<std::size_t> composed_;
};

CGImageSourceRef CGImageSourceCreateWithData(const Data& data) {
    std::string error;
    auto file = platform::imageio::decodeGif(data, error);
    if (!file) {
        platform::consoleLine("Image source: " + error);
        return nullptr;
    }
    // A file together with an error means decoding stopped partway, and the source is still made.
    if (!error.empty())
        platform::consoleLine("Image source: " + error + "; the frames before it are kept");
    return std::make_shared<CGImageSource>(std::move(*file));
}

std::size_t CGImageSourceGetCount(const CGImageSourceRef& source) {
    return source ? source->count() : 0;
}

CGImageRef CGImageSourceCreateImageAtIndex(const CGImageSourceRef& source, std::size_t index) {
    return source ? source->imageAtIndex(index) : nullptr;
}

std::optional<Dictionary> CGImageSourceCopyPropertiesAtIndex(const CGImageSourceRef& source,
                                                             std::size_t index) {
    if (!source || index >= source->count())
        return std::nullopt;
    return source->propertiesAtIndex(index);
}
