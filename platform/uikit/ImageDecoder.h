#pragma once

#include "platform/foundation/Value.h"
#include "platform/uikit/Geometry.h"
#include "platform/uikit/imageio/CGImage.h"

#include <functional>
#include <optional>

// Pixel decoding of PNG, JPEG and GIF data lives below the headless core: the renderer
// installs a decoder at start, tests install a small fake or none. Without a decoder images
// still know their size, read from the file's header.
class ImageDecoder {
public:
    // Gives the first frame's bitmap; nothing when the data cannot be decoded.
    using Function = std::function<CGImageRef(const Data& data)>;

    static void install(Function decoder);
    static bool isInstalled();
    static CGImageRef decode(const Data& data);

    // The pixel size written in a PNG, JPEG or GIF header; nothing for other data.
    static std::optional<CGSize> pixelSize(const Data& data);
};
