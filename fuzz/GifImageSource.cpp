// Whatever the bytes, a GIF source is made or refused; every frame it counts either composes to
// a canvas of the file's size or is reported as not decodable, and has its properties.
#include "platform/foundation/Console.h"
#include "platform/uikit/imageio/CGImageSource.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::setConsoleSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;
    auto source = CGImageSourceCreateWithData(Data(data, data + size));
    if (!source)
        return 0;
    const std::size_t count = CGImageSourceGetCount(source);
    int width = -1, height = -1;
    for (std::size_t i = 0; i < count; ++i) {
        if (!CGImageSourceCopyPropertiesAtIndex(source, i))
            __builtin_trap();
        if (auto image = CGImageSourceCreateImageAtIndex(source, i)) {
            if (width >= 0 && (image->width() != width || image->height() != height))
                __builtin_trap();
            width = image->width();
            height = image->height();
            if (image->pixels().size() != static_cast<std::size_t>(width) * height)
                __builtin_trap();
        }
    }
    if (CGImageSourceCopyPropertiesAtIndex(source, count) || CGImageSourceCreateImageAtIndex(source, count))
        __builtin_trap();
    return 0;
}
