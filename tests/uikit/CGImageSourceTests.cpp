/*
 * Feeds small GIFs, written in memory by makeGif, to the image source and checks what comes back:
 * frame counts, delays, composed pixels, or no source at all. Several tests patch, repeat or cut
 * the bytes after writing them, which relies on the GIF layout of signature, canvas header,
 * optional colour table, frame records and closing byte. The fixture turns the console into a list
 * of lines, so a refusal can be judged by its message as well as by the empty result.
 */
#include "platform/foundation/Console.h"
#include "platform/uikit/imageio/CGImageSource.h"
#include "tests/support/GifWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::GifFrameToWrite;
using testsupport::makeGif;

namespace {

// Pixels are 0xAARRGGBB: the top byte is alpha, so clear is not black but a pixel with no alpha at
// all.
constexpr std::uint32_t red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF, clear = 0;

// Reads one number from a frame's GIF dictionary. Nothing is checked on the way, so the index must
// be an existing frame whose dictionary holds the key.
double delay(const CGImageSourceRef& source, std::size_t index, const char* key) {
    // Keeps the properties alive while the reference below points into them.
    auto properties = CGImageSourceCopyPropertiesAtIndex(source, index);
    const auto& gif = *properties->at(kCGImagePropertyGIFDictionary).asDictionary();
    return *gif.at(key).numberValue();
}

class CGImageSourceTests : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this fixture, so it must not stay installed longer than the fixture
        // lives. Each line is copied into a string because the view is only borrowed.
        platform::setConsoleSink([this](std::string_view line) { console.emplace_back(line); });
    }
    // Replaces the sink that points into this fixture before the fixture is destroyed.
    void TearDown() override { platform::setConsoleSink({}); }
    std::vector<std::string> console;
};

TEST_F(CGImageSourceTests, CountsFramesAndReadsBothDelays) {
    // Delays are written in hundredths of a second: 25 gives 0.25 s, while 0 and 1 fall under the
    // 0.011 s limit.
    auto source = CGImageSourceCreateWithData(
        makeGif(4, 4, {{.delayCentiseconds = 25}, {.delayCentiseconds = 0}, {.delayCentiseconds = 1}}));
    ASSERT_TRUE(source);
    EXPECT_EQ(CGImageSourceGetCount(source), 3u);
    EXPECT_DOUBLE_EQ(delay(source, 0, kCGImagePropertyGIFUnclampedDelayTime), 0.25);
    EXPECT_DOUBLE_EQ(delay(source, 0, kCGImagePropertyGIFDelayTime), 0.25);
    // Viewers show delays under 0.011 s as 0.1 s; the unclamped value keeps what was written.
    EXPECT_DOUBLE_EQ(delay(source, 1, kCGImagePropertyGIFUnclampedDelayTime), 0.0);
    EXPECT_DOUBLE_EQ(delay(source, 1, kCGImagePropertyGIFDelayTime), 0.1);
    EXPECT_DOUBLE_EQ(delay(source, 2, kCGImagePropertyGIFUnclampedDelayTime), 0.01);
    EXPECT_DOUBLE_EQ(delay(source, 2, kCGImagePropertyGIFDelayTime), 0.1);
    // Frames count from 0, so 3 is one past the last; both calls answer with nothing.
    EXPECT_FALSE(CGImageSourceCopyPropertiesAtIndex(source, 3));
    EXPECT_FALSE(CGImageSourceCreateImageAtIndex(source, 3));
}

TEST_F(CGImageSourceTests, FrameWithoutGraphicsControlHasAnEmptyGifDictionary) {
    // With no delay the frame carries no graphics control. The dictionary must still be there,
    // only empty, so callers can look it up without a special case.
    auto source = CGImageSourceCreateWithData(makeGif(2, 2, {{.delayCentiseconds = std::nullopt}}));
    auto properties = CGImageSourceCopyPropertiesAtIndex(source, 0);
    ASSERT_TRUE(properties);
    EXPECT_TRUE(properties->at(kCGImagePropertyGIFDictionary).asDictionary()->empty());
}

TEST_F(CGImageSourceTests, ComposesFramesOnTheCanvasWithTransparencyAndDisposal) {
    // Frame 0 fills red; frame 1 paints a green square, kept; frame 2 a blue square that is
    // cleared afterwards (disposal 2); frame 3 is fully transparent, so it shows what is left.
    auto source = CGImageSourceCreateWithData(
        makeGif(4, 4,
                {{.colorIndex = 1},
                 {.left = 0, .top = 0, .width = 2, .height = 2, .colorIndex = 2},
                 {.left = 2, .top = 2, .width = 2, .height = 2, .colorIndex = 3, .disposal = 2},
                 {.colorIndex = 0, .transparentIndex = 0}}));
    ASSERT_TRUE(source);
    auto frame1 = CGImageSourceCreateImageAtIndex(source, 1);
    auto frame2 = CGImageSourceCreateImageAtIndex(source, 2);
    auto frame3 = CGImageSourceCreateImageAtIndex(source, 3);
    ASSERT_TRUE(frame1 && frame2 && frame3);
    EXPECT_EQ(frame1->width(), 4);
    EXPECT_EQ(frame1->pixel(0, 0), green);
    EXPECT_EQ(frame1->pixel(3, 3), red);
    EXPECT_EQ(frame2->pixel(3, 3), blue);
    EXPECT_EQ(frame3->pixel(0, 0), green);
    // Disposal 2 clears the square to transparent; it does not bring back the red that lay under
    // it.
    EXPECT_EQ(frame3->pixel(3, 3), clear);
    // This corner lies outside both squares, so the red of frame 0 is still there.
    EXPECT_EQ(frame3->pixel(3, 0), red);
    // Reading an earlier frame again composes from the start.
    EXPECT_EQ(CGImageSourceCreateImageAtIndex(source, 0)->pixel(0, 0), red);
}

TEST_F(CGImageSourceTests, RefusesWhatIsNotAReadableGif) {
    // Nothing at all, a wrong signature, and a right signature that ends before the canvas size.
    const std::vector<Data> bad = {
        {},
        {'P', 'N', 'G', 0, 0, 0, 0},
        {'G', 'I', 'F', '8', '9', 'a'},
    };
    for (const auto& data : bad)
        EXPECT_FALSE(CGImageSourceCreateWithData(data)) << data.size();
    // Checked once after the loop, so it proves that at least one refusal wrote a line, not that
    // each did.
    EXPECT_FALSE(console.empty());
}

TEST_F(CGImageSourceTests, HugeCanvasIsRefusedBeforeAnyAllocation) {
    Data gif = makeGif(2, 2, {{}});
    // Bytes 6 to 9 are the canvas width and height, two bytes each. At four bytes a pixel this
    // canvas would need about 17 GB.
    gif[6] = gif[7] = gif[8] = gif[9] = 0xFF; // 65535 x 65535
    EXPECT_FALSE(CGImageSourceCreateWithData(gif));
    ASSERT_FALSE(console.empty());
    EXPECT_NE(console.back().find("too large"), std::string::npos);
}

TEST_F(CGImageSourceTests, ManyLargeFramesAreRefusedWholeWithOneLine) {
    // One 4096 x 4096 frame, its record then repeated: 32 frames in a few hundred kilobytes.
    Data one = makeGif(4096, 4096, {{}});
    // 6 bytes of signature and 7 of canvas header make 13. If the top bit of byte 10 is set, a
    // colour table of 2^(n+1) three-byte entries follows, n being the low three bits: n = 1 gives
    // 3 << 2 = 12 bytes, so 25 in all.
    std::size_t header = 13 + ((one[10] & 0x80) ? 3u << ((one[10] & 7) + 1) : 0);
    // Leaves out the closing byte, which would end the file after the first copy; it is added back
    // once after the loop.
    Data record(one.begin() + header, one.end() - 1);
    Data many(one.begin(), one.begin() + header);
    for (int i = 0; i < 32; ++i)
        many.insert(many.end(), record.begin(), record.end());
    many.push_back(0x3B);
    ASSERT_TRUE(CGImageSourceCreateWithData(one)) << "one frame of the largest canvas is fine";
    // Forgets what was written so far, so the count below covers the refusal alone.
    console.clear();

    EXPECT_FALSE(CGImageSourceCreateWithData(many));
    ASSERT_EQ(console.size(), 1u);
    EXPECT_NE(console[0].find("larger in all than"), std::string::npos) << console[0];

    // A long animation of the size the game shows stays whole.
    std::vector<GifFrameToWrite> frames(120);
    // 120 frames of 300 x 300 are 10.8 million pixels, fewer than the single 4096 x 4096 frame
    // accepted above.
    auto animation = CGImageSourceCreateWithData(makeGif(300, 300, frames));
    ASSERT_TRUE(animation);
    EXPECT_EQ(CGImageSourceGetCount(animation), 120u);
}

TEST_F(CGImageSourceTests, DataCutShortKeepsTheFramesBeforeTheCut) {
    Data whole = makeGif(8, 8, {{.colorIndex = 1}, {.colorIndex = 2}});
    // The lost bytes are the closing byte and the end of the second frame's data. That frame is
    // still counted, but gives no image.
    Data cut(whole.begin(), whole.end() - 8);
    auto source = CGImageSourceCreateWithData(cut);
    ASSERT_TRUE(source);
    ASSERT_EQ(CGImageSourceGetCount(source), 2u);
    EXPECT_TRUE(CGImageSourceCreateImageAtIndex(source, 0));
    EXPECT_FALSE(CGImageSourceCreateImageAtIndex(source, 1));
}

} // namespace
