/*
 * Checks loading a view by file name and expected class: a match gives a new view for each call,
 * and a mismatch or missing file gives null and a console line.
 */
#include "ui/LoadFromNib.h"

#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITableViewHeaderFooterView.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

using testsupport::ConsoleCapture;

TEST(LoadFromNib, GivesTheFilesFirstViewWhenItIsOfTheExpectedClass) {
    testsupport::resetUserInterfaceState();
    ConsoleCapture console;
    auto footer = loadFromNib<UITableViewHeaderFooterView>("CustomWordFooterView");
    ASSERT_TRUE(footer);
    // The caller asks only for a base class, yet the object is of the class named in the file.
    EXPECT_EQ(footer->className(), "CustomWordFooterView");
    EXPECT_NE(footer, loadFromNib<UITableViewHeaderFooterView>("CustomWordFooterView"))
        << "a new view each time";
    EXPECT_TRUE(console.lines.empty());
}

TEST(LoadFromNib, AnotherClassOrNoFileGivesNothingAndOneLine) {
    testsupport::resetUserInterfaceState();
    ConsoleCapture console;
    EXPECT_FALSE(loadFromNib<UILabel>("CustomWordHeaderView"));
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_EQ(console.lines[0], "Could not load view with type UILabel");
    console.lines.clear();
    EXPECT_FALSE(loadFromNib<UILabel>("NoSuchInterfaceFile"));
    // A missing file may write other lines first, so only the last one is fixed.
    ASSERT_FALSE(console.lines.empty());
    EXPECT_EQ(console.lines.back(), "Could not load view with type UILabel");
}
