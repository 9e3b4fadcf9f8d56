#include "platform/uikit/UITextView.h"

#include <gtest/gtest.h>

namespace {

class Notes : public UITextViewDelegate {
public:
    int changes = 0;
    std::vector<NSRange> ranges;
    bool textView(UITextView&, NSRange range, const std::string&) override {
        ranges.push_back(range);
        return true;
    }
    void textViewDidChange(UITextView&) override { ++changes; }
};

} // namespace

TEST(UITextViewTests, EditingGoesThroughTheDelegateAndReturnIsALineFeed) {
    auto view = std::make_shared<UITextView>();
    auto notes = std::make_shared<Notes>();
    view->setDelegate(notes);
    view->insertText("x");
    EXPECT_EQ(view->text(), ""); // not editing yet
    ASSERT_TRUE(view->becomeFirstResponder());
    view->insertText("Hi");
    view->insertText("\n");
    view->insertText("👋");
    EXPECT_EQ(view->text(), "Hi\n👋");
    view->deleteBackward();
    EXPECT_EQ(notes->ranges.back(), (NSRange{3, 2}));
    EXPECT_EQ(view->text(), "Hi\n");
    EXPECT_EQ(notes->changes, 4);
    view->setEditable(false);
    EXPECT_FALSE(view->isFirstResponder());
    EXPECT_FALSE(view->becomeFirstResponder());
}
