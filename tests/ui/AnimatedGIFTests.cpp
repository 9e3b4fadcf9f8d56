/*
 * Checks how a GIF becomes an animated image: delays turn into ticks, the greatest common divisor
 * of the ticks sets the length of one entry, and a frame is repeated once for each such length it
 * fills. The fixture gives each test a manual clock and a resource folder of its own, so GIFs
 * written there load by name and time is moved by advancing the run loop. A completion given to a
 * load by name stays in a slot shared by later builds, so the tests also fix when it is stored,
 * run and emptied.
 */
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DataFile.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/HTTPClient.h"
#include "platform/uikit/UIImage.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/GifWriter.h"
#include "tests/support/LocalHTTPServer.h"
#include "ui/AnimatedGIF.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <set>
#include <unistd.h>

using testsupport::GifFrameToWrite;
using testsupport::makeGif;

namespace {

// The colour index cycles through 1, 2 and 3, so neighbouring frames differ: four delays give the
// colours 1, 2, 3, 1.
std::vector<GifFrameToWrite> framesWithDelays(const std::vector<int>& centiseconds) {
    std::vector<GifFrameToWrite> frames;
    for (std::size_t i = 0; i < centiseconds.size(); ++i)
        frames.push_back(
            {.colorIndex = static_cast<std::uint8_t>(1 + i % 3), .delayCentiseconds = centiseconds[i]});
    return frames;
}

// Nests the values one level down, where the delay is looked up; properties without this level
// count as having no delay.
Dictionary gifProperties(Dictionary gif) {
    return {{kCGImagePropertyGIFDictionary, Value(std::move(gif))}};
}

class AnimatedGIFTests : public ::testing::Test {
protected:
    void SetUp() override {
        RunLoop::main().reset();
        RunLoop::main().setClock(std::make_shared<platform::ManualClock>());
        // The process id and the test's name keep apart the folders of tests running at once in
        // several processes.
        folder = std::filesystem::temp_directory_path() /
                 ("zb-gif-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
        Bundle::setMainResourcePath(folder);
    }
    void TearDown() override {
        // Leave the slot empty for the next test.
        writeGif("reset", {{}});
        // Only a name that is found changes the slot, hence the GIF written just before and the
        // resource path still pointing at the folder.
        AnimatedGIF::gifImage("reset", nullptr);
        RunLoop::main().reset();
        Bundle::setMainResourcePath({});
        std::filesystem::remove_all(folder);
    }
    void writeGif(const std::string& name, const std::vector<GifFrameToWrite>& frames) {
        // The write gives back an error, so false means success. A failed check here leaves only
        // this helper, and the calling test goes on.
        ASSERT_FALSE(platform::writeDataAtomically(folder / (name + ".gif"), makeGif(4, 4, frames)));
    }
    std::filesystem::path folder;
};

TEST_F(AnimatedGIFTests, FramesAreRepeatedByTheirDelaysOverHalfTheSummedTime) {
    struct Case {
        std::vector<int> centiseconds;
        std::vector<int> repetitions;
        double duration;
    };
    // A tick is 1/500 s. In the worked example 0.1, 0.3 and 0.02 s become 50, 150 and 50 ticks,
    // the last one raised to the minimum. The divisor 50 leaves 1, 3 and 1 entries, and the sum of
    // 0.5 s is halved to 0.25 s.
    const std::vector<Case> cases = {
        {{50}, {1}, 0.25},              // one frame of 0.5 s
        {{5, 8}, {1, 1}, 0.1},          // both raised to 0.1 s
        {{10, 15}, {2, 3}, 0.125},      // 50 and 75 ticks, divisor 25
        {{10, 30, 2}, {1, 3, 1}, 0.25}, // the worked example
        {{0, 20}, {1, 2}, 0.15},        // written 0: the clamped 0.1 s
    };
    for (const auto& c : cases) {
        auto image = AnimatedGIF::gifImage(makeGif(4, 4, framesWithDelays(c.centiseconds)));
        ASSERT_TRUE(image);
        EXPECT_DOUBLE_EQ(image->duration(), c.duration);
        // Each run of equal entries is one frame of the file, in order.
        std::vector<int> runs;
        const UIImage* previous = nullptr;
        for (const auto& frame : image->images()) {
            // Repeats are told by address, as they share one image object. The first entry differs
            // from the null start, so there is a run to count before back() is used.
            if (frame.get() != previous)
                runs.push_back(0);
            ++runs.back();
            previous = frame.get();
        }
        EXPECT_EQ(runs, c.repetitions) << c.centiseconds.size() << " frames";
    }
}

TEST_F(AnimatedGIFTests, RepeatedEntriesShareOneImageOfTheDecodedFrame) {
    // 50 and 150 ticks give one entry of the first frame and three of the second, so indexes 1 to
    // 3 are the same object.
    auto image = AnimatedGIF::gifImage(makeGif(4, 4, framesWithDelays({10, 30})));
    ASSERT_EQ(image->images().size(), 4u);
    EXPECT_EQ(image->images()[1], image->images()[3]);
    ASSERT_TRUE(image->images()[1]->cgImage());
    EXPECT_EQ(image->images()[1]->cgImage()->pixel(0, 0), 0xFF00FF00u);
    EXPECT_EQ(image->images()[0]->cgImage()->pixel(0, 0), 0xFFFF0000u);
}

TEST_F(AnimatedGIFTests, DelayTicksFromFrameProperties) {
    struct Case {
        const char* what;
        std::optional<Dictionary> properties;
        int ticks;
    };
    // A usable delay is its seconds times 500, as 0.37 s gives 185, with 50 as the least. The
    // clamped delay counts only beside an unclamped 0: there 0.2 s gives 100, while a clamped 0.3
    // s alone still gives 50.
    const std::vector<Case> cases = {
        {"no properties", std::nullopt, 50},
        {"no GIF dictionary", Dictionary{{"PixelWidth", 4}}, 50},
        {"unclamped 0, clamped 0.2",
         gifProperties({{kCGImagePropertyGIFUnclampedDelayTime, 0.0}, {kCGImagePropertyGIFDelayTime, 0.2}}),
         100},
        {"unclamped 0, no clamped", gifProperties({{kCGImagePropertyGIFUnclampedDelayTime, 0}}), 50},
        {"clamped only", gifProperties({{kCGImagePropertyGIFDelayTime, 0.3}}), 50},
        {"unclamped not a number", gifProperties({{kCGImagePropertyGIFUnclampedDelayTime, "0.5"}}), 50},
        {"unclamped 0.37",
         gifProperties({{kCGImagePropertyGIFUnclampedDelayTime, 0.37}, {kCGImagePropertyGIFDelayTime, 0.2}}),
         185},
        {"integer unclamped", gifProperties({{kCGImagePropertyGIFUnclampedDelayTime, 1}}), 500},
        {"below the minimum", gifProperties({{kCGImagePropertyGIFUnclampedDelayTime, 0.02}}), 50},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnimatedGIF::delayTicks(c.properties), c.ticks) << c.what;
}

TEST_F(AnimatedGIFTests, GreatestCommonDivisor) {
    // An empty list gives 1 rather than 0, so the result can be divided by.
    EXPECT_EQ(AnimatedGIF::greatestCommonDivisor({}), 1);
    EXPECT_EQ(AnimatedGIF::greatestCommonDivisor({75}), 75);
    EXPECT_EQ(AnimatedGIF::greatestCommonDivisor({60, 60, 60}), 60);
    EXPECT_EQ(AnimatedGIF::greatestCommonDivisor({50, 150, 50}), 50);
    // The first two values share 50; only the third brings the divisor down to 25, so the whole
    // list has to be read.
    EXPECT_EQ(AnimatedGIF::greatestCommonDivisor({150, 50, 75}), 25);
    EXPECT_EQ(AnimatedGIF::greatestCommonDivisor({51, 50}), 1);
}

TEST_F(AnimatedGIFTests, WhatIsNotAReadableGifGivesNoImage) {
    EXPECT_FALSE(AnimatedGIF::gifImage(Data{'n', 'o', 'p', 'e'}));
    EXPECT_FALSE(AnimatedGIF::gifImage("missing", nullptr));
    EXPECT_FALSE(AnimatedGIF::gifImage(URL::fileURL((folder / "missing.gif").string())));
    // The signature and a single byte: the name is found in the bundle, but the data ends within
    // the header.
    ASSERT_FALSE(platform::writeDataAtomically(folder / "broken.gif", Data{'G', 'I', 'F', '8', '9', 'a', 1}));
    EXPECT_FALSE(AnimatedGIF::gifImage("broken", nullptr));
}

TEST_F(AnimatedGIFTests, AFrameThatDoesNotDecodeKeepsThePictureBeforeIt) {
    Data whole = makeGif(8, 8, framesWithDelays({10, 10}));
    // The missing bytes spoil only the second frame. It still counts for 0.1 s, so there are two
    // entries, both with the first picture, and 0.2 s halved to 0.1 s.
    Data cut(whole.begin(), whole.end() - 8);
    auto image = AnimatedGIF::gifImage(cut);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->images().size(), 2u);
    EXPECT_EQ(image->images()[0], image->images()[1]);
    EXPECT_DOUBLE_EQ(image->duration(), 0.1);
}

TEST_F(AnimatedGIFTests, ReadsAFileURL) {
    writeGif("spin", framesWithDelays({20, 20}));
    auto image = AnimatedGIF::gifImage(URL::fileURL((folder / "spin.gif").string()));
    ASSERT_TRUE(image);
    EXPECT_DOUBLE_EQ(image->duration(), 0.2);
}

TEST_F(AnimatedGIFTests, ReadsAnHTTPAddressThroughTheHTTPClientWithItsCaps) {
    const Data gif = makeGif(4, 4, framesWithDelays({20, 20}));
    testsupport::LocalHTTPServer server;
    server.server().Get("/spin.gif", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string(gif.begin(), gif.end()), "image/gif");
    });
    server.server().Get("/gone.gif", [&](const httplib::Request&, httplib::Response& response) {
        // The body is a good GIF, so the status alone must be what prevents an image.
        response.status = 404;
        response.set_content(std::string(gif.begin(), gif.end()), "image/gif");
    });
    server.server().Get("/huge.gif", [&](const httplib::Request&, httplib::Response& response) {
        std::string body(gif.begin(), gif.end());
        // One byte over the default limit of a request, with a good GIF at the front, so only the
        // size can be the reason for refusal.
        body.resize(HTTPRequest{}.maxResponseBytes + 1, '\0');
        response.set_content(body, "image/gif");
    });
    server.start();

    auto image = AnimatedGIF::gifImage(*URL::string(server.url("/spin.gif")));
    ASSERT_TRUE(image);
    EXPECT_DOUBLE_EQ(image->duration(), 0.2);

    for (const char* path : {"/gone.gif", "/huge.gif"}) {
        // A new capture for each path, so that each failure has to write exactly one line of its
        // own.
        testsupport::ConsoleCapture console;
        EXPECT_FALSE(AnimatedGIF::gifImage(*URL::string(server.url(path)))) << path;
        EXPECT_EQ(console.lines.size(), 1u) << path;
    }
    // One request for each of the three paths: a failed load is not tried again.
    EXPECT_EQ(server.requestCount(), 3);
}

TEST_F(AnimatedGIFTests, AnUntrustedCertificateOrAnotherSchemeGivesNoImage) {
    testsupport::LocalHTTPServer server(testsupport::LocalHTTPServer::Transport::selfSignedTLS);
    server.server().Get("/spin.gif", [&](const httplib::Request&, httplib::Response& response) {
        const Data gif = makeGif(4, 4, framesWithDelays({20}));
        response.set_content(std::string(gif.begin(), gif.end()), "image/gif");
    });
    server.start();
    testsupport::ConsoleCapture console;
    EXPECT_FALSE(AnimatedGIF::gifImage(*URL::string(server.url("/spin.gif"))));
    EXPECT_FALSE(AnimatedGIF::gifImage(*URL::string("ftp://127.0.0.1/spin.gif")));
    // One line for the refused certificate and one for the scheme that is not supported.
    EXPECT_EQ(console.lines.size(), 2u);
}

TEST_F(AnimatedGIFTests, CompletionRunsOnTheMainQueueOnePassAfterTheBuild) {
    writeGif("spin", framesWithDelays({50, 50})); // 1 s of delays, played in 0.5 s
    int runs = 0;
    ASSERT_TRUE(AnimatedGIF::gifImage("spin", [&] { ++runs; }));
    // One pass lasts 0.5 s, so 0.49 s falls just short and 0.01 s more reaches it. The long
    // advance afterwards shows that later passes do not run the completion again.
    RunLoop::main().advance(0.49);
    EXPECT_EQ(runs, 0);
    RunLoop::main().advance(0.01);
    EXPECT_EQ(runs, 1);
    RunLoop::main().advance(5);
    EXPECT_EQ(runs, 1);
}

TEST_F(AnimatedGIFTests, TheSlotKeepsItsCompletionForEveryLaterBuild) {
    writeGif("spin", framesWithDelays({20}));
    std::vector<std::string> ran;
    AnimatedGIF::gifImage("spin", [&] { ran.push_back("first"); });
    // A name the bundle lacks stores nothing: the next build still runs the first completion.
    EXPECT_FALSE(AnimatedGIF::gifImage("missing", [&] { ran.push_back("second"); }));
    // A build from data brings no completion of its own and runs the one in the slot.
    AnimatedGIF::gifImage(makeGif(4, 4, framesWithDelays({20})));
    RunLoop::main().advance(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "first"}));

    // A call without completion empties the slot.
    AnimatedGIF::gifImage("spin", nullptr);
    AnimatedGIF::gifImage(makeGif(4, 4, framesWithDelays({20})));
    RunLoop::main().advance(1);
    EXPECT_EQ(ran.size(), 2u);
    EXPECT_FALSE(AnimatedGIF::gifCompletion());
}

TEST_F(AnimatedGIFTests, ASourceWithoutFramesSchedulesTheCompletionAtOnce) {
    writeGif("spin", framesWithDelays({20}));
    int runs = 0;
    AnimatedGIF::gifImage("spin", [&] { ++runs; });
    RunLoop::main().advance(1);
    // Counting starts again here, so that only the build without frames is measured; the slot
    // still holds the completion from the load by name.
    runs = 0;
    AnimatedGIF::gifImage(makeGif(4, 4, {}));
    // Without frames a pass has no length, so advancing by no time at all is enough.
    RunLoop::main().advance(0);
    EXPECT_EQ(runs, 1);
}

} // namespace
