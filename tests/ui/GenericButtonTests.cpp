/*
 * Checks that a button with tag 101 is shaped and coloured as a pill whenever it is laid out, that
 * another tag leaves its look alone, and that a button loaded from an interface file keeps its
 * title font on the default screen.
 */
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/nib/UINib.h"
#include "ui/Colors.h"
#include "ui/GenericButton.h"

#include <gtest/gtest.h>

TEST(GenericButtonTests, TheTag101PillFollowsTheHeightAtEveryLayout) {
    auto button = std::make_shared<GenericButton>(CGRect{0, 0, 200, 50});
    button->setTag(101);
    button->setBackgroundColor(UIColor::systemRed());
    button->layoutIfNeeded();
    // The radius is half the height: 25 for 50 points here, and 22 for 44 points after the frame
    // changes.
    EXPECT_EQ(button->layer().cornerRadius(), 25);
    EXPECT_TRUE(button->layer().masksToBounds());
    EXPECT_EQ(button->backgroundColor(), pillButtonColor());
    button->setFrame({0, 0, 200, 44});
    // Replaces the pill colour, so the last check shows that layout sets it again and not just the
    // first time.
    button->setBackgroundColor(UIColor::white());
    button->setNeedsLayout();
    button->layoutIfNeeded();
    EXPECT_EQ(button->layer().cornerRadius(), 22);
    EXPECT_EQ(button->backgroundColor(), pillButtonColor());
}

TEST(GenericButtonTests, OtherTagsGetNoPill) {
    auto button = std::make_shared<GenericButton>(CGRect{0, 0, 200, 50});
    // One below the pill's tag, so a range check in place of an exact match would be noticed.
    button->setTag(100);
    button->setBackgroundColor(UIColor::systemRed());
    button->layoutIfNeeded();
    EXPECT_EQ(button->layer().cornerRadius(), 0);
    EXPECT_FALSE(button->layer().masksToBounds());
    EXPECT_EQ(button->backgroundColor(), UIColor::systemRed());
}

TEST(GenericButtonTests, WakingKeepsTheTitleFontOnThisScreen) {
    auto objects = UINib::fromText(R"({"objects": [{"class": "GenericButton", "properties": {
        "title": "Okay", "font": {"system": 18, "weight": "bold"}, "tag": 101, "frame": [0, 0, 100, 40]}}]})",
                                   "GenericButton.json")
                       ->instantiate(nullptr);
    ASSERT_TRUE(objects);
    auto button = std::dynamic_pointer_cast<GenericButton>(objects->front());
    ASSERT_TRUE(button);
    // The title label must carry the size and weight written in the file after waking.
    EXPECT_EQ(button->titleLabel()->font()->pointSize(), 18);
    EXPECT_EQ(button->titleLabel()->font()->weight(), UIFont::Weight::bold);
}
