/*
 * Checks that deviceAdjustedFont shifts a font's size by the screen height and device kind, keeps
 * its face, and returns null when the face cannot be made.
 */
#include "platform/uikit/FontRegistry.h"
#include "platform/uikit/UIFont.h"
#include "ui/UIFontExtension.h"

#include <gtest/gtest.h>

TEST(UIFontExtensionTests, SizeFollowsTheScreenHeight) {
    // The face has to be registered before UIFont::named can find it.
    FontRegistry::shared().registerFace(
        {"SFProRounded-Regular", "SF Pro Rounded", UIFont::Weight::regular, ""});
    auto font = UIFont::named("SFProRounded-Regular", 17);
    ASSERT_TRUE(font);
    struct Case {
        CGFloat height;
        bool phone;
        CGFloat size;
    };
    // From size 17, a phone 568 high loses 3 points, those of 736 and 896 gain 2, and the other
    // phones and both tablets stay at 17.
    const Case cases[] = {{568, true, 14}, {667, true, 17}, {736, true, 19},   {812, true, 17},
                          {844, true, 17}, {896, true, 19}, {1024, false, 17}, {1366, false, 17}};
    for (const auto& c : cases) {
        auto adjusted = deviceAdjustedFont(*font, deviceSizeFlags(c.height, c.phone));
        ASSERT_TRUE(adjusted) << c.height;
        EXPECT_EQ(adjusted->pointSize(), c.size) << c.height;
        EXPECT_EQ(adjusted->fontName(), "SFProRounded-Regular");
    }
}

TEST(UIFontExtensionTests, AFaceThatCannotBeMadeGivesNothingAndTheSystemFontAlwaysComes) {
    // Constructed directly, the font exists although its face was never registered, so the failure
    // comes when the adjusted copy is made.
    UIFont unregistered("Missing-Face", "Missing", UIFont::Weight::regular, 17, false);
    EXPECT_EQ(deviceAdjustedFont(unregistered, deviceSizeFlags(568, true)), nullptr);
    auto system = deviceAdjustedFont(*UIFont::systemFont(20), deviceSizeFlags(568, true));
    ASSERT_TRUE(system);
    EXPECT_TRUE(system->isSystemFont());
    // The change is an offset, not a fixed size: 20 less 3 gives 17.
    EXPECT_EQ(system->pointSize(), 17);
}
