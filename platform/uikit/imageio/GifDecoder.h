#pragma once

#include "platform/foundation/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::imageio {

// One image record of a GIF file, as stored: palette indices of its rectangle on the canvas.
struct GifFrame {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint8_t> indices;  // width * height, rows top first (de-interlaced)
    std::vector<std::uint32_t> palette; // premultiplied 0xAARRGGBB; empty when the file has none
    int transparentIndex = -1;
    int disposal = 0; // the graphics control's disposal method (0 to 3)
    // Seconds, as written in the graphics control extension; nothing without one.
    std::optional<double> delay;
    bool complete = false; // false for a record cut off by the end of the data
};

struct GifFile {
    int width = 0, height = 0; // the logical screen
    std::vector<GifFrame> frames;
};

// Reads every record of GIF data. Nothing when the data is not a GIF, its screen is too large
// to hold, or its frames are too many to decode in all; a file cut short keeps the records read so far (the
// cut one marked incomplete). The reason for a refusal goes to `error`.
std::optional<GifFile> decodeGif(const Data& data, std::string& error);

} // namespace platform::imageio
