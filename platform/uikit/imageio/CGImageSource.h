#pragma once

#include "platform/foundation/Value.h"
#include "platform/uikit/imageio/CGImage.h"

#include <cstddef>
#include <memory>
#include <optional>

// The Image I/O stand-in: a source of GIF frames, composed on the file's canvas the way a
// viewer shows them, with each frame's properties.

// Keys of a frame's properties: the GIF dictionary, and in it the delay as written
// (unclamped) and the delay viewers use (delays under 0.011 s raised to 0.1 s).
inline constexpr const char* kCGImagePropertyGIFDictionary = "{GIF}";
inline constexpr const char* kCGImagePropertyGIFUnclampedDelayTime = "UnclampedDelayTime";
inline constexpr const char* kCGImagePropertyGIFDelayTime = "DelayTime";

class CGImageSource;
using CGImageSourceRef = std::shared_ptr<CGImageSource>;

// Nothing when the data is not a GIF that can be read (the reason goes to the console).
CGImageSourceRef CGImageSourceCreateWithData(const Data& data);
std::size_t CGImageSourceGetCount(const CGImageSourceRef& source);
// The canvas as it shows frame `index`; nothing when that frame cannot be decoded or the
// index is past the end.
CGImageRef CGImageSourceCreateImageAtIndex(const CGImageSourceRef& source, std::size_t index);
// Nothing past the end. A frame without a graphics control extension has an empty GIF dictionary.
std::optional<Dictionary> CGImageSourceCopyPropertiesAtIndex(const CGImageSourceRef& source,
                                                             std::size_t index);
