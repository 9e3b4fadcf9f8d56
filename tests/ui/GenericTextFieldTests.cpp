/*
 * Checks what waking does to the fonts of text fields and text views: a missing font stays
 * missing, and a font from an interface file keeps its size on the default screen.
 */
#include "platform/uikit/nib/UINib.h"
#include "ui/GenericTextField.h"
#include "ui/GenericTextView.h"

#include <gtest/gtest.h>

TEST(GenericTextFieldTests, AFieldWithoutAFontKeepsNone) {
    auto field = std::make_shared<GenericTextField>();
    field->awakeFromNib();
    EXPECT_EQ(field->font(), nullptr);
    auto view = std::make_shared<GenericTextView>();
    // Clears the view's font explicitly, so that waking meets a null font here too and must not
    // dereference it.
    view->setFont(nullptr);
    view->awakeFromNib();
    EXPECT_EQ(view->font(), nullptr);
}

TEST(GenericTextFieldTests, FontsFromInterfaceFilesAreAdjustedOnWaking) {
    auto objects = UINib::fromText(R"({"objects": [
        {"class": "GenericTextField", "properties": {"font": {"system": 16}, "placeholder": "Word"}},
        {"class": "GenericTextView", "properties": {"font": {"system": 14}, "text": "abc"}}]})",
                                   "Fields.json")
                       ->instantiate(nullptr);
    ASSERT_TRUE(objects);
    // The objects come in the order of the file: the field first, then the view.
    auto field = std::dynamic_pointer_cast<GenericTextField>((*objects)[0]);
    auto view = std::dynamic_pointer_cast<GenericTextView>((*objects)[1]);
    ASSERT_TRUE(field && view);
    ASSERT_TRUE(field->font());
    EXPECT_EQ(field->font()->pointSize(), 16); // 844 points tall: unchanged
    EXPECT_EQ(view->font()->pointSize(), 14);
    EXPECT_EQ(field->placeholder(), "Word");
}
