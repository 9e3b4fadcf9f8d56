/*
 * Encodes tiny pictures in memory with SDL_image, or builds a GIF, and checks what decodeImage
 * returns for them. Pixels are compared as 32-bit ARGB words with premultiplied colour. Refused
 * input must yield no image and at least one line in the fixture's console capture.
 */
#include "platform/desktop/SDLImageDecoder.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/GifWriter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A 2 x 1 picture (opaque red, then half-transparent blue) saved by SDL_image.
Data savedPicture(bool jpeg) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* pixels = static_cast<std::uint32_t*>(surface->pixels);
    pixels[0] = 0xFFFF0000;
    pixels[1] = jpeg ? 0xFFFF0000 : 0x800000FF;
    Data out(1 << 16);
    SDL_RWops* stream = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    if (jpeg)
        IMG_SaveJPG_RW(surface, stream, 0, 95);
    else
        IMG_SavePNG_RW(surface, stream, 0);
    // The write position is the encoded length, so it must be read before the stream is closed.
    // The savers get 0 as their free flag, which leaves the stream open until then.
    out.resize(static_cast<std::size_t>(SDL_RWtell(stream)));
    SDL_RWclose(stream);
    SDL_FreeSurface(surface);
    return out;
}

class SDLImageDecoderTests : public ::testing::Test {
protected:
    testsupport::ConsoleCapture console;
};

TEST_F(SDLImageDecoderTests, PngKeepsItsAlphaPremultiplied) {
    auto image = platform::desktop::decodeImage(savedPicture(false));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 2);
    EXPECT_EQ(image->height(), 1);
    EXPECT_EQ(image->pixel(0, 0), 0xFFFF0000u);
    // Blue 255 at alpha 0x80 becomes 255 * 128 / 255 = 128, hence 0x80 in the low byte.
    EXPECT_EQ(image->pixel(1, 0), 0x80000080u);
}

TEST_F(SDLImageDecoderTests, JpegDecodes) {
    auto image = platform::desktop::decodeImage(savedPicture(true));
    ASSERT_TRUE(image);
    const std::uint32_t pixel = image->pixel(0, 0);
    EXPECT_EQ(pixel >> 24, 0xFFu);
    // JPEG is lossy, so red is checked by range and not by exact value.
    EXPECT_GT((pixel >> 16) & 0xFF, 200u);
    EXPECT_LT(pixel & 0xFF, 60u);
}

TEST_F(SDLImageDecoderTests, GifGivesItsFirstFrame) {
    auto image =
        platform::desktop::decodeImage(testsupport::makeGif(3, 3, {{.colorIndex = 3}, {.colorIndex = 1}}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixel(1, 1), 0xFF0000FFu);
}

TEST_F(SDLImageDecoderTests, BrokenOrHugeDataIsRefusedWithAMessage) {
    Data png = savedPicture(false);
    // A PNG's signature and header chunk take 33 bytes, so 40 bytes cut the file inside the
    // following chunk.
    Data truncated(png.begin(), png.begin() + 40);
    Data huge = png;
    // The header's width and height (bytes 16 to 23) made 100000 x 100000.
    for (int offset : {16, 20}) {
        // Big-endian 0x000186A0 is 100000.
        huge[offset] = 0x00;
        huge[offset + 1] = 0x01;
        huge[offset + 2] = 0x86;
        huge[offset + 3] = 0xA0;
    }
    for (const Data& data : {Data{}, Data{'h', 'e', 'l', 'l', 'o'}, truncated, huge}) {
        console.lines.clear();
        EXPECT_FALSE(platform::desktop::decodeImage(data));
        EXPECT_FALSE(console.lines.empty());
    }
}

} // namespace
