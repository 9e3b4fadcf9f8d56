/*
 * Checks the table of device profiles and how the chosen one shows through UIScreen and UIDevice.
 * A profile is chosen by the harness's constructor or by a --device= argument, and the choice is
 * shared by the whole process, so each test that depends on it creates a harness first.
 */
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIScreen.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

TEST(DeviceProfile, TheTableHoldsThePhonesAndTheTablet) {
    std::vector<std::pair<CGFloat, CGFloat>> sizes;
    for (const auto& p : DeviceProfile::all())
        sizes.emplace_back(p.portraitSize.width, p.portraitSize.height);
    // Comparing whole vectors fixes the order of the table as well as its contents.
    EXPECT_EQ(sizes,
              (std::vector<std::pair<CGFloat, CGFloat>>{
                  {320, 568}, {375, 667}, {414, 736}, {375, 812}, {390, 844}, {414, 896}, {1024, 1366}}));
    EXPECT_EQ(DeviceProfile::defaultProfile().portraitSize, (CGSize{390, 844}));
    EXPECT_EQ(DeviceProfile::named("ipad-pro-12.9")->idiom, UIUserInterfaceIdiom::pad);
}

TEST(DeviceProfile, TheScreenAndDeviceDescribeTheChosenProfile) {
    testsupport::Harness harness("iphone-8");
    auto screen = UIScreen::main();
    EXPECT_EQ(screen->bounds(), (CGRect{0, 0, 375, 667}));
    EXPECT_EQ(screen->scale(), 2);
    // Native bounds are in pixels: 375 x 667 points at scale 2.
    EXPECT_EQ(screen->nativeBounds(), (CGRect{0, 0, 750, 1334}));
    EXPECT_EQ(UIDevice::current()->userInterfaceIdiom(), UIUserInterfaceIdiom::phone);
    EXPECT_EQ(UIDevice::current()->systemVersion(), "17.0");
    screen->setInterfaceOrientation(UIInterfaceOrientation::landscapeRight);
    // Landscape swaps the sides of the bounds.
    EXPECT_EQ(screen->bounds(), (CGRect{0, 0, 667, 375}));
}

TEST(DeviceProfile, AnUnknownNameKeepsTheDefaultAndSaysWhichExist) {
    testsupport::Harness harness;
    std::string flag = "--device=iphone-99";
    // The flag also fills the program name's place at index 0; the count of 2 leaves out the
    // closing null.
    char* argv[] = {flag.data(), flag.data(), nullptr};
    DeviceProfile::selectFromArguments(2, argv);
    EXPECT_EQ(DeviceProfile::current().name, "iphone-13");
    ASSERT_FALSE(harness.consoleLines().empty());
    EXPECT_NE(harness.consoleLines().back().find("iphone-se"), std::string::npos);
    std::string tablet = "--device=ipad-pro-12.9";
    char* argv2[] = {tablet.data(), tablet.data(), nullptr};
    // A later valid choice replaces the current profile, and the main screen follows it.
    DeviceProfile::selectFromArguments(2, argv2);
    EXPECT_EQ(UIScreen::main()->bounds(), (CGRect{0, 0, 1024, 1366}));
}

} // namespace
