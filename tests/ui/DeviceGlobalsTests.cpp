/*
 * Checks the flags derived from a screen's height and idiom, first through the plain function with
 * chosen heights, then over the device profiles, and last through the global values. The globals
 * are computed once and keep their values, so they must agree with the function at first and stay
 * unchanged when the screen turns.
 */
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIScreen.h"
#include "tests/support/Harness.h"
#include "ui/DeviceGlobals.h"

#include <gtest/gtest.h>

namespace {

TEST(DeviceGlobals, TheSizeFlagsAreExactHeightsAndTheNotchARange) {
    struct Case {
        CGFloat height;
        bool phone;
        bool five, eight, eightPlus, xr, notch;
    };
    // 812 and 844 have a notch but no size flag, while 896 has both. 667.5 shows that a size needs
    // the exact height, and 811 lies just below the notch range. The tall 1366 and 1024 get
    // nothing, as they are not phones.
    const std::vector<Case> cases{
        {568, true, true, false, false, false, false},    {667, true, false, true, false, false, false},
        {736, true, false, false, true, false, false},    {812, true, false, false, false, false, true},
        {844, true, false, false, false, false, true},    {896, true, false, false, false, true, true},
        {1366, false, false, false, false, false, false}, {1024, false, false, false, false, false, false},
        {667.5, true, false, false, false, false, false}, {811, true, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        DeviceSizeFlags f = deviceSizeFlags(c.height, c.phone);
        EXPECT_EQ(f.isIPhone5Size, c.five) << c.height;
        EXPECT_EQ(f.isIPhone8Size, c.eight) << c.height;
        EXPECT_EQ(f.isIPhone8PlusSize, c.eightPlus) << c.height;
        EXPECT_EQ(f.isIPhoneXRSize, c.xr) << c.height;
        EXPECT_EQ(f.hasNotch, c.notch) << c.height;
    }
}

TEST(DeviceGlobals, EveryProfileGivesItsOwnFlags) {
    for (const auto& p : DeviceProfile::all()) {
        DeviceSizeFlags f = deviceSizeFlags(p.portraitSize.height, p.idiom == UIUserInterfaceIdiom::phone);
        // Each flag adds 0 or 1. The notch is left out because it can be set together with a size
        // flag, as at 896.
        int flags = f.isIPhone5Size + f.isIPhone8Size + f.isIPhone8PlusSize + f.isIPhoneXRSize;
        bool sized = p.portraitSize.height == 568 || p.portraitSize.height == 667 ||
                     p.portraitSize.height == 736 || p.portraitSize.height == 896;
        EXPECT_EQ(flags, sized ? 1 : 0) << p.name;
    }
}

TEST(DeviceGlobals, AreComputedOnceAndDoNotFollowRotations) {
    testsupport::Harness harness;
    EXPECT_EQ(application(), UIApplication::shared());
    EXPECT_NE(isPhone(), isPad());
    CGRect bounds = screenBounds();
    EXPECT_EQ(screenWidth(), bounds.width());
    EXPECT_EQ(screenHeight(), bounds.height());
    DeviceSizeFlags expected = deviceSizeFlags(screenHeight(), isPhone());
    EXPECT_EQ(hasNotch(), expected.hasNotch);
    EXPECT_EQ(isIPhone8Size(), expected.isIPhone8Size);
    // Turns to whichever orientation is not the current one, so the bounds must change; otherwise
    // the comparison with the kept values would prove nothing.
    UIScreen::main()->setInterfaceOrientation(UIScreen::main()->isLandscape()
                                                  ? UIInterfaceOrientation::portrait
                                                  : UIInterfaceOrientation::landscapeLeft);
    EXPECT_NE(UIScreen::main()->bounds(), bounds);
    EXPECT_EQ(screenBounds(), bounds);
    EXPECT_EQ(screenHeight(), bounds.height());
}

} // namespace
