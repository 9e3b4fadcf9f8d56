// Whatever a server sends as a picture, decoding it gives nothing or a bitmap of the size its
// header promised, so the size checked before decoding is the size that gets allocated.
#include "platform/desktop/SDLImageDecoder.h"
#include "platform/foundation/Console.h"
#include "platform/uikit/ImageDecoder.h"

// SDL keeps a per-thread error buffer it never frees; the leak checker leaves it alone.
#include "tests/support/LeakSuppressions.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::setConsoleSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;
    // GIF pictures have their own target.
    if (size >= 3 && std::memcmp(data, "GIF", 3) == 0)
        return 0;
    const Data bytes(data, data + size);
    auto image = platform::desktop::decodeImage(bytes);
    if (!image)
        return 0;
    auto promised = ImageDecoder::pixelSize(bytes);
    if (!promised || promised->width != image->width() || promised->height != image->height())
        __builtin_trap();
    return 0;
}
