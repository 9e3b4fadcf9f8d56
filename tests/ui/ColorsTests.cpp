/*
 * Checks the interface colours against their components on a 0 to 255 scale and against the colour
 * catalogue.
 */
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIColorCatalog.h"
#include "ui/Colors.h"

#include <gtest/gtest.h>

TEST(ColorsTests, FixedColoursHaveTheirComponents) {
    EXPECT_TRUE(pillButtonColor()->isApproximatelyEqual(UIColor(36 / 255.0, 123 / 255.0, 160 / 255.0, 1)));
    EXPECT_TRUE(
        lightBackgroundColor()->isApproximatelyEqual(UIColor(251 / 255.0, 247 / 255.0, 242 / 255.0, 1)));
    EXPECT_TRUE(lightTextColor()->isApproximatelyEqual(UIColor(88 / 255.0, 99 / 255.0, 104 / 255.0, 1)));
}

TEST(ColorsTests, ThemeColourIsTheCataloguesAndMadeOnce) {
    UIColorCatalog::shared().reload();
    auto shipped = UIColor::named("ThemColor");
    ASSERT_TRUE(shipped);
    // Equal by value to the catalogue's colour; the checks below compare addresses, since repeated
    // calls must return the same object.
    EXPECT_EQ(*themeColor(), *shipped);
    EXPECT_EQ(themeColor().get(), themeColor().get());
    EXPECT_EQ(pillButtonColor().get(), pillButtonColor().get());
}
