/*
 * Checks how UIImage finds files, works out their size in points and plays frames, and how
 * ImageDecoder reads pixel sizes from headers. Small builder functions make just enough PNG, GIF
 * or JPEG bytes to carry a size, and the tests write them into a temporary images folder. With no
 * decoder installed an image still gets its size from the header; one test installs a decoder to
 * get pixels too. The decoder and the selected device are shared state, so tests put them back
 * after use.
 */
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/ImageDecoder.h"
#include "platform/uikit/UIImage.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TemporaryResources.h"

#include <gtest/gtest.h>

namespace {

// Writes width and height as four bytes each, highest byte first: 300 becomes 00 00 01 2C. The
// result holds no pixel data, so it is good for size checks only.
std::string pngHeader(unsigned width, unsigned height) {
    std::string s = "\x89PNG\r\n\x1a\n";
    // The explicit length keeps the zero bytes; built from the bare literal, the string would end
    // at the first one.
    s += std::string("\0\0\0\x0dIHDR", 8);
    for (unsigned v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            s += static_cast<char>((v >> shift) & 0xFF);
    s += std::string("\x08\x06\0\0\0", 5);
    return s;
}

// Sizes here are two bytes each, lowest byte first, so 64 is 40 00 and values above 65535 do not
// fit.
std::string gifHeader(unsigned width, unsigned height) {
    std::string s = "GIF89a";
    s += static_cast<char>(width & 0xFF);
    s += static_cast<char>(width >> 8);
    s += static_cast<char>(height & 0xFF);
    s += static_cast<char>(height >> 8);
    s += std::string("\0\0\0", 3);
    return s;
}

// Height comes before width, each as two bytes with the high byte first: 640 by 480 is written 01
// E0 02 80. Swapping the pairs would turn the picture on its side.
std::string jpegHeader(unsigned width, unsigned height) {
    std::string s("\xFF\xD8\xFF\xE0\x00\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 20);
    s += std::string("\xFF\xC0\x00\x11\x08", 5);
    s += static_cast<char>(height >> 8);
    s += static_cast<char>(height & 0xFF);
    s += static_cast<char>(width >> 8);
    s += static_cast<char>(width & 0xFF);
    s += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 10);
    return s;
}

Data bytes(const std::string& s) {
    return Data(s.begin(), s.end());
}

class UIImageTests : public ::testing::Test {
protected:
    // Removes whatever decoder is installed, so that a test starts from header sizes alone;
    // TearDown does the same for the tests that follow.
    void SetUp() override { ImageDecoder::install(nullptr); }
    void TearDown() override { ImageDecoder::install(nullptr); }
    testsupport::TemporaryResources resources;
    testsupport::ConsoleCapture console;
    // Refers into console, which therefore has to be declared, and so constructed, before it.
    std::vector<std::string>& lines = console.lines;
};

} // namespace

TEST(ImageDecoderTests, HeadersGiveTheirPixelSize) {
    EXPECT_EQ(ImageDecoder::pixelSize(bytes(pngHeader(300, 200))), (CGSize{300, 200}));
    EXPECT_EQ(ImageDecoder::pixelSize(bytes(gifHeader(64, 32))), (CGSize{64, 32}));
    EXPECT_EQ(ImageDecoder::pixelSize(bytes(jpegHeader(640, 480))), (CGSize{640, 480}));
    EXPECT_FALSE(ImageDecoder::pixelSize(bytes("not an image")));
    // The width fills bytes 16 to 19, so a cut after 20 bytes leaves it whole and drops the
    // height.
    EXPECT_FALSE(ImageDecoder::pixelSize(bytes(pngHeader(1, 1).substr(0, 20))));
    // The segment claims a length of 1, less than the two bytes that hold the length itself, and
    // must be turned down.
    EXPECT_FALSE(ImageDecoder::pixelSize(bytes(std::string("\xFF\xD8\xFF\xE0\x00\x01", 6))));
}

TEST_F(UIImageTests, NamedImagesComeFromTheImagesFolderAtTheirScale) {
    resources.write("images/ANIMALS.png", pngHeader(300, 200));
    resources.write("images/icon@2x.png", pngHeader(88, 88));
    resources.write("images/photo.jpg", jpegHeader(100, 50));
    resources.write("images/anim.gif", gifHeader(10, 20));
    auto animals = UIImage::named("ANIMALS");
    ASSERT_TRUE(animals);
    EXPECT_EQ(animals->size(), (CGSize{300, 200}));
    EXPECT_EQ(animals->scale(), 1);
    auto icon = UIImage::named("icon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->scale(), 2);
    // 88 pixels at scale 2 are 44 points.
    EXPECT_EQ(icon->size(), (CGSize{44, 44}));
    EXPECT_EQ(UIImage::named("photo")->size(), (CGSize{100, 50}));
    EXPECT_EQ(UIImage::named("anim")->size(), (CGSize{10, 20}));
    EXPECT_TRUE(lines.empty());
}

TEST_F(UIImageTests, EachScreenScalePrefersItsOwnFileThenTheSharperOne) {
    resources.write("images/all.png", pngHeader(10, 10));
    resources.write("images/all@2x.png", pngHeader(20, 20));
    resources.write("images/all@3x.png", pngHeader(30, 30));
    resources.write("images/low.png", pngHeader(10, 10));
    resources.write("images/low@2x.png", pngHeader(20, 20));
    resources.write("images/high.png", pngHeader(10, 10));
    resources.write("images/high@3x.png", pngHeader(30, 30));
    resources.write("images/plain.png", pngHeader(10, 10));
    struct Case {
        const char* device;
        const char* name;
        CGFloat scale;
    };
    // A file at the screen's own scale wins, as "all" shows on each device. Failing that, a
    // sharper file beats a coarser one: "high" on iphone-se takes @3x over the plain file. If
    // nothing is sharper, the nearest below is used, so "low" on iphone-13 gives 2 and "plain"
    // gives 1.
    const Case cases[] = {
        {"iphone-13", "all", 3},   {"iphone-13", "low", 2},   {"iphone-13", "high", 3},
        {"iphone-13", "plain", 1}, {"iphone-se", "all", 2},   {"iphone-se", "low", 2},
        {"iphone-se", "high", 3},  {"iphone-se", "plain", 1}, {"ipad-pro-12.9", "all", 2},
    };
    for (const auto& c : cases) {
        DeviceProfile::select(*DeviceProfile::named(c.device));
        auto image = UIImage::named(c.name);
        ASSERT_TRUE(image) << c.device << " " << c.name;
        EXPECT_EQ(image->scale(), c.scale) << c.device << " " << c.name;
        // The files hold 10, 20 and 30 pixels at scales 1, 2 and 3, so the size in points is the
        // same whichever is picked.
        EXPECT_EQ(image->size(), (CGSize{10, 10})) << c.device << " " << c.name;
    }
    // The selection lasts beyond this test, so the default is put back for later ones.
    DeviceProfile::select(DeviceProfile::defaultProfile());
}

TEST_F(UIImageTests, MissingEmptyOrUnsafeNamesGiveNoImage) {
    resources.write("images/a.png", pngHeader(1, 1));
    EXPECT_EQ(UIImage::named("missing"), nullptr);
    EXPECT_EQ(UIImage::named(""), nullptr);
    // The path leads to a.png, which exists, so a null result means the name was refused and not
    // just missing.
    EXPECT_EQ(UIImage::named("../images/a"), nullptr);
    EXPECT_TRUE(lines.empty());
}

TEST_F(UIImageTests, ACorruptFileGivesNoImageAndOneLine) {
    resources.write("images/broken.png", "garbage");
    EXPECT_EQ(UIImage::named("broken"), nullptr);
    // Unlike a missing name, which is silent, a file that is there but cannot be read leaves a
    // line naming it.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("broken.png"), std::string::npos);
}

TEST_F(UIImageTests, AnInstalledDecoderGivesBitmaps) {
    // Stands in for a platform decoder: it fills a bitmap of the header's size with one colour,
    // and returns null when the size cannot be read.
    ImageDecoder::install([](const Data& data) -> CGImageRef {
        auto size = ImageDecoder::pixelSize(data);
        if (!size)
            return nullptr;
        int w = static_cast<int>(size->width), h = static_cast<int>(size->height);
        return std::make_shared<CGImage>(
            w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w * h), 0xFF00FF00));
    });
    resources.write("images/dot@3x.png", pngHeader(3, 6));
    auto dot = UIImage::named("dot");
    ASSERT_TRUE(dot && dot->cgImage());
    // The last pixel of the 3 by 6 bitmap. At scale 3 the same image measures 1 by 2 points.
    EXPECT_EQ(dot->cgImage()->pixel(2, 5), 0xFF00FF00u);
    EXPECT_EQ(dot->size(), (CGSize{1, 2}));
    EXPECT_EQ(UIImage::fromData(bytes("nope")), nullptr);
}

TEST(UIImageValueTests, TheEmptyImageHasNoSize) {
    UIImage empty;
    EXPECT_EQ(empty.size(), (CGSize{0, 0}));
    EXPECT_FALSE(empty.cgImage());
    EXPECT_FALSE(empty.isAnimated());
}

TEST(UIImageValueTests, AnimatedImagesSpreadTheirFramesOverTheDuration) {
    std::vector<std::shared_ptr<UIImage>> frames;
    // Widths run from 1 to 4, so the animated image's size of 1 by 1 can only have come from the
    // first frame.
    for (int i = 1; i <= 4; ++i)
        frames.push_back(std::make_shared<UIImage>(CGSize{static_cast<CGFloat>(i), 1}, 1));
    auto animated = UIImage::animatedImage(frames, 2.0);
    ASSERT_TRUE(animated);
    EXPECT_EQ(animated->images().size(), 4u);
    EXPECT_EQ(animated->duration(), 2.0);
    EXPECT_EQ(animated->size(), (CGSize{1, 1}));
    // Comparing addresses shows that frame() refers to the images passed in, not to copies.
    EXPECT_EQ(&animated->frame(0), frames[0].get());
    // Four frames over 2.0 s last 0.5 s each. Time 0.49 is still in the first, 0.5 already belongs
    // to the second, and 2.0 wraps round to the start.
    EXPECT_EQ(&animated->frame(0.49), frames[0].get());
    EXPECT_EQ(&animated->frame(0.5), frames[1].get());
    EXPECT_EQ(&animated->frame(1.99), frames[3].get());
    EXPECT_EQ(&animated->frame(2.0), frames[0].get()); // it repeats
    EXPECT_EQ(UIImage::animatedImage({}, 1.0), nullptr);
}
