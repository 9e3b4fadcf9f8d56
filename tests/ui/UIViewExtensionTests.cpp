/*
 * Checks the extra view and text field properties that interface files can set: corner radius,
 * border and placeholder colour. Some tests load JSON through UINib and inspect the resulting
 * views; others look a property up with findProperty and call its getter or setter, which takes
 * the same values without a file. An empty Value stands for no colour, and its effect differs
 * between the border and the placeholder.
 */
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/nib/NibProperties.h"
#include "platform/uikit/nib/UINib.h"
#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace {

std::vector<ObjectPtr> load(const std::string& text) {
    auto objects = UINib::fromText(text, "Extensions.json")->instantiate(nullptr);
    // A failed load becomes an empty list, so callers cannot tell it from a file with no objects.
    return objects.value_or(std::vector<ObjectPtr>{});
}

} // namespace

TEST(UIViewExtensionTests, LayerPropertiesComeFromInterfaceFiles) {
    auto objects = load(R"({"objects": [
        {"class": "UIView", "properties": {"cornerRadius": 12, "borderColorApp": "#FF0000", "borderWidth": 2}},
        {"class": "UILabel", "properties": {"cornerRadius": 0}}]})");
    ASSERT_EQ(objects.size(), 2u);
    // The cast is unchecked and holds because the JSON above names a view class.
    auto view = std::static_pointer_cast<UIView>(objects[0]);
    EXPECT_EQ(view->layer().cornerRadius(), 12);
    EXPECT_TRUE(view->layer().masksToBounds());
    ASSERT_TRUE(view->layer().borderColor());
    EXPECT_EQ(view->layer().borderColor()->hexString(), "#FF0000");
    EXPECT_EQ(view->layer().borderWidth(), 2);
    // A radius of 0 still turns clipping on, on any kind of view.
    auto label = std::static_pointer_cast<UIView>(objects[1]);
    EXPECT_TRUE(label->layer().masksToBounds());

    // Reading gives what the layer holds.
    const auto* radius = platform::nib::findProperty(view->classInfo(), "cornerRadius");
    ASSERT_TRUE(radius && radius->get);
    // The file gave the whole number 12, but the getter returns what the layer stores, a
    // floating-point 12.0.
    EXPECT_EQ(radius->get(*view), Value(12.0));
    const auto* border = platform::nib::findProperty(view->classInfo(), "borderColorApp");
    EXPECT_EQ(border->get(*view), Value("#FF0000"));
    // The label was given no border colour, so reading gives an empty Value, not some default
    // colour.
    EXPECT_EQ(border->get(*label), Value());
}

TEST(UIViewExtensionTests, ADynamicBorderColourIsStoredAsItsPlatformValue) {
    auto view = std::make_shared<UIView>();
    const auto* border = platform::nib::findProperty(view->classInfo(), "borderColorApp");
    border->set(*view, Value("label"));
    ASSERT_TRUE(view->layer().borderColor());
    // "label" names a colour that varies with the appearance. The layer receives it already
    // resolved, so the border will not follow a later appearance change by itself.
    EXPECT_FALSE(view->layer().borderColor()->isDynamic());
    // An empty Value clears the border, whereas for placeholderColor it leaves the current colour
    // alone.
    border->set(*view, Value());
    EXPECT_EQ(view->layer().borderColor(), nullptr);
}

TEST(UIViewExtensionTests, PlaceholderColourColoursThePlaceholderAndNoneChangesNothing) {
    auto objects = load(R"({"objects": [
        {"class": "UITextField", "properties": {"placeholder": "Type a word", "placeholderColor": "#00FF00"}},
        {"class": "UITextField", "properties": {"placeholderColor": "#0000FF"}}]})");
    ASSERT_EQ(objects.size(), 2u);
    auto field = std::static_pointer_cast<UITextField>(objects[0]);
    ASSERT_TRUE(field->attributedPlaceholder());
    EXPECT_EQ(field->attributedPlaceholder()->string(), "Type a word");
    EXPECT_EQ(field->attributedPlaceholder()->foregroundColor(0)->hexString(), "#00FF00");
    // The colour is the run's sole attribute: no font or other styling is added along with it.
    EXPECT_EQ(field->attributedPlaceholder()->runs()[0].attributes.size(), 1u);
    const auto* colour = platform::nib::findProperty(field->classInfo(), "placeholderColor");
    colour->set(*field, Value());
    EXPECT_EQ(field->attributedPlaceholder()->foregroundColor(0)->hexString(), "#00FF00");
    // No placeholder: the empty text in that colour.
    auto empty = std::static_pointer_cast<UITextField>(objects[1]);
    ASSERT_TRUE(empty->attributedPlaceholder());
    // Setting the colour first creates an attributed placeholder with empty text, not a null one.
    EXPECT_EQ(empty->attributedPlaceholder()->string(), "");
}

TEST(UIViewExtensionTests, TextFieldPropertiesAreNotOnOtherViews) {
    // The capture must exist before the load so that it receives the message.
    testsupport::ConsoleCapture console;
    // The unknown property fails the load as a whole: the label is not returned without it, and
    // the single console line names the property.
    EXPECT_TRUE(load(R"({"objects": [{"class": "UILabel", "properties": {"placeholderColor": "#00FF00"}}]})")
                    .empty());
    ASSERT_EQ(console.lines.size(), 1u);
    EXPECT_NE(console.lines[0].find("placeholderColor"), std::string::npos);
}
