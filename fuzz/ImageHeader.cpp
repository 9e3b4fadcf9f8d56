// Whatever the bytes, reading an image header gives a size or nothing, and never reads past
// the data; a size read is what the header says, so it is never negative.
#include "platform/uikit/ImageDecoder.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto pixels = ImageDecoder::pixelSize(Data(data, data + size));
    if (pixels && (pixels->width < 0 || pixels->height < 0))
        __builtin_trap();
    return 0;
}
