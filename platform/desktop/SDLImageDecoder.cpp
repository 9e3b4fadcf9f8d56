/*
 * Turns encoded picture bytes into a CGImage of premultiplied 32-bit pixels. GIF data goes to the
 * image source; for the rest the size is read and checked first, then SDL2_image decodes, SDL
 * converts to ARGB8888 and the pixels are premultiplied. A failure on the SDL path gives a null
 * image and a console line.
 */
#include "platform/desktop/SDLImageDecoder.h"

#include "platform/foundation/Console.h"
#include "platform/uikit/ImageDecoder.h"
#include "platform/uikit/imageio/CGImageSource.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>

namespace platform::desktop {

namespace {

// Larger pictures than this are refused before their pixels are allocated.
constexpr double maxPixels = 8192.0 * 8192.0;

// Adding 127 before the division rounds to the nearest value: alpha 128 with red 255 gives (255 *
// 128 + 127) / 255 = 128.
std::uint32_t premultiplied(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    if (a == 255)
        return argb;
    auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return (a << 24) | (scale((argb >> 16) & 0xFF) << 16) | (scale((argb >> 8) & 0xFF) << 8) |
           scale(argb & 0xFF);
}

} // namespace

CGImageRef decodeImage(const Data& data) {
    if (data.size() >= 3 && std::memcmp(data.data(), "GIF", 3) == 0)
        return CGImageSourceCreateImageAtIndex(CGImageSourceCreateWithData(data), 0);
    auto size = ImageDecoder::pixelSize(data);
    if (!size) {
        platform::consoleLine("Image: not PNG, JPEG or GIF data");
        return nullptr;
    }
    if (size->width * size->height > maxPixels || size->width <= 0 || size->height <= 0) {
        platform::consoleLine("Image: " + std::to_string(int(size->width)) + " x " +
                              std::to_string(int(size->height)) + " pixels is too large to show");
        return nullptr;
    }
    static std::once_flag once;
    // Calls may come from several threads at once, so the codecs are started under call_once.
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
    SDL_RWops* stream = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
    // The 1 makes IMG_Load_RW close the stream, on failure too, so it must not be closed again
    // here.
    SDL_Surface* loaded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!loaded) {
        platform::consoleLine(std::string("Image: cannot decode: ") + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!argb) {
        platform::consoleLine(std::string("Image: cannot convert: ") + SDL_GetError());
        return nullptr;
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(argb->w) * argb->h);
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are stepped by pitch, in bytes, because SDL may pad them; the output is packed at
        // exactly w pixels a row.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            pixels[static_cast<std::size_t>(y) * argb->w + x] = premultiplied(row[x]);
    }
    SDL_UnlockSurface(argb);
    auto image = std::make_shared<const CGImage>(argb->w, argb->h, std::move(pixels));
    SDL_FreeSurface(argb);
    return image;
}

void installImageDecoder() {
    ImageDecoder::install(decodeImage);
}

} // namespace platform::desktop
