#pragma once

#include "platform/foundation/Value.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace testsupport {

// Small GIF files made with giflib's encoder, for the image tests.
struct GifFrameToWrite {
    int left = 0, top = 0, width = 0, height = 0; // 0 width/height: the whole canvas
    std::uint8_t colorIndex = 1;                  // every pixel of the frame
    std::optional<int> delayCentiseconds = 10;    // nothing: no graphics control extension
    int disposal = 0;
    int transparentIndex = -1;
};

// The palette: 0 black, 1 red, 2 green, 3 blue.
Data makeGif(int width, int height, const std::vector<GifFrameToWrite>& frames);

} // namespace testsupport
