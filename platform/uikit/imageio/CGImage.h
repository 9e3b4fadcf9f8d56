#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// A decoded bitmap: 32-bit pixels, premultiplied alpha, each pixel one native-endian word
// 0xAARRGGBB (the layout the renderer draws from directly). Immutable once made.
class CGImage {
public:
    CGImage(int width, int height, std::vector<std::uint32_t> pixels)
        : width_(width)
        , height_(height)
        , pixels_(std::move(pixels)) {}

    int width() const { return width_; }
    int height() const { return height_; }
    // width() * height() pixels, row after row, top first.
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    std::uint32_t pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};

using CGImageRef = std::shared_ptr<const CGImage>;
