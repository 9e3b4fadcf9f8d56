#include "tests/support/ChildLeakCheck.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The tool a person uses to look at every screen: each screen it knows, on every profile it
// draws, lands in the folder as a PNG of the profile's pixel size.
TEST(DrawScreens, DrawsEveryScreenOnEveryProfileIntoTheFolder) {
    testsupport::TemporaryFolder folder;
    // Under the sanitizers the tool keeps its leak check, with the same library caches left alone
    // as the tests' own.
    const std::string command = "env '" + testsupport::childLeakCheckSetting(folder.path()) + "' " +
                                std::string(ZB_TEST_BINARY_DIR) + "/draw_screens '" + folder.path().string() +
                                "' > '" + (folder / "log.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << testsupport::TemporaryFolder::read(folder / "log.txt");
    for (const char* device : {"iphone-se", "iphone-13", "iphone-xr", "ipad-pro-12.9"})
        for (const char* screen : {"how-to-play", "home", "home-banner", "hold-up", "mail-composer"}) {
            const fs::path png = folder / (std::string(device) + "-" + screen + ".png");
            ASSERT_TRUE(fs::exists(png)) << png;
            std::ifstream file(png, std::ios::binary);
            char signature[8] = {};
            file.read(signature, 8);
            EXPECT_EQ(std::string(signature + 1, 3), "PNG") << png;
        }
    // iphone-se is 320 x 568 points at scale 2.
    std::ifstream se(folder / "iphone-se-home.png", std::ios::binary);
    unsigned char header[24] = {};
    se.read(reinterpret_cast<char*>(header), 24);
    const unsigned width = header[16] << 24 | header[17] << 16 | header[18] << 8 | header[19];
    const unsigned height = header[20] << 24 | header[21] << 16 | header[22] << 8 | header[23];
    EXPECT_EQ(width, 640u);
    EXPECT_EQ(height, 1136u);
}

} // namespace
