/*
 * Checks a multi-line text view, first by direct calls and then by simulated keys, paste and taps.
 * Edits pass through the delegate, and a refusal has to leave both text and selection as they
 * were. The second fixture shows the view in a key window and makes it first responder, because
 * the harness sends keys without naming a view. Positions are UTF-16 offsets into the whole text,
 * so the expected ranges follow from where each line starts.
 */
#include "platform/foundation/Unicode.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/Harness.h"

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
    // The emoji takes two units after "Hi" and the line feed, so one backward deletion covers 3 to
    // 5.
    EXPECT_EQ(notes->ranges.back(), (NSRange{3, 2}));
    EXPECT_EQ(view->text(), "Hi\n");
    // Three accepted insertions and one deletion; the "x" sent before editing began isn't counted.
    EXPECT_EQ(notes->changes, 4);
    // Turning editing off also gives up first responder, and the view then declines to take it
    // back.
    view->setEditable(false);
    EXPECT_FALSE(view->isFirstResponder());
    EXPECT_FALSE(view->becomeFirstResponder());
}

namespace {

class Refusing : public UITextViewDelegate {
public:
    bool refuse = false;
    bool textView(UITextView&, NSRange, const std::string&) override { return !refuse; }
};

class UITextViewEditing : public ::testing::Test {
protected:
    void SetUp() override {
        window->makeKeyAndVisible();
        window->addSubview(view);
        view->setFont(UIFont::systemFont(12));
        view->setDelegate(delegate);
        view->setText(lines);
        // A fatal failure here keeps the test body from running, so no keys are sent to a view
        // that isn't editing.
        ASSERT_TRUE(view->becomeFirstResponder());
    }
    // Lines start at 0, 11 and 18; the text ends at 33.
    const std::string lines = "first line\nsecond\nthird line here";
    testsupport::Harness harness;
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(CGRect{0, 0, 390, 844});
    std::shared_ptr<UITextView> view = std::make_shared<UITextView>(CGRect{20, 100, 300, 200});
    std::shared_ptr<Refusing> delegate = std::make_shared<Refusing>();
};

} // namespace

TEST_F(UITextViewEditing, UpAndDownGoBetweenLinesAndHomeAndEndToTheirEnds) {
    view->setSelectedRange({14, 0}); // "sec|ond"
    harness.pressKey(Key::Up);
    EXPECT_EQ(view->selectedRange(), (NSRange{3, 0}));
    harness.pressKey(Key::Up); // on the first line: to the start
    EXPECT_EQ(view->selectedRange(), (NSRange{0, 0}));
    view->setSelectedRange({3, 0});
    harness.pressKey(Key::Down);
    harness.pressKey(Key::Down);
    // The column is kept from line to line: 3 is the fourth position of its line, then 11 + 3 =
    // 14, then 18 + 3 = 21.
    EXPECT_EQ(view->selectedRange(), (NSRange{21, 0}));
    harness.pressKey(Key::Down); // on the last line: to the end
    EXPECT_EQ(view->selectedRange(), (NSRange{33, 0}));
    view->setSelectedRange({14, 0});
    harness.pressKey(Key::Home);
    EXPECT_EQ(view->selectedRange(), (NSRange{11, 0}));
    harness.pressKey(Key::End, {Modifier::Shift});
    // Shift keeps the anchor at 11 while the moving end goes to 17, just before the line feed.
    EXPECT_EQ(view->selectedRange(), (NSRange{11, 6}));
    harness.pressKey(Key::Up, {Modifier::Shift});
    // The moving end leaves 17, column 6, for column 6 of the first line. It is now before the
    // anchor, so the range runs from 6 to 11.
    EXPECT_EQ(view->selectedRange(), (NSRange{6, 5}));
}

TEST_F(UITextViewEditing, EditsAskTheDelegateAndARefusalChangesNothing) {
    harness.setClipboard("one\ntwo");
    view->setSelectedRange({0, 5});
    delegate->refuse = true;
    harness.pressKey(Key::V, {Modifier::Control});
    harness.pressKey(Key::Backspace);
    harness.type("x");
    EXPECT_EQ(view->text(), lines);
    EXPECT_EQ(view->selectedRange(), (NSRange{0, 5}));
    delegate->refuse = false;
    harness.pressKey(Key::V, {Modifier::Control}); // a text view keeps the line break
    EXPECT_EQ(view->text(), "one\ntwo line\nsecond\nthird line here");
    // The paste replaced the five letters of "first" with seven units, and the caret lands after
    // them.
    EXPECT_EQ(view->selectedRange(), (NSRange{7, 0}));
}

TEST_F(UITextViewEditing, TheCaretStaysInViewAndATapPlacesIt) {
    view->setFrame({20, 100, 300, 60});
    std::string many;
    for (int i = 0; i < 12; ++i)
        many += "line " + std::to_string(i) + "\n";
    view->setText(many);
    view->setSelectedRange({0, 0});
    EXPECT_EQ(view->contentOffset().y, 0);
    harness.pressKey(Key::Down, {Modifier::Control}); // no shortcut: nothing moves
    for (int i = 0; i < 12; ++i)
        harness.pressKey(Key::Down);
    // The text ends in a line feed, so an empty line follows the twelve numbered ones. Twelve
    // presses from the first line reach it, at the very end of the text.
    ASSERT_EQ(view->selectedRange().location, platform::unicode::utf16Length(many));
    const CGRect caret = view->caretRect();
    EXPECT_GT(view->contentOffset().y, 0);
    EXPECT_LE(caret.maxY(), view->contentOffset().y + 60);
    EXPECT_GE(caret.minY(), view->contentOffset().y);
    // A tap at the top of what shows puts the caret on that line.
    ASSERT_TRUE(view->resignFirstResponder());
    // The point is in content coordinates: adding the scroll offset puts it 2 below the visible
    // top edge, not at the top of the text.
    const CGPoint top{view->textOrigin().x + 1, view->contentOffset().y + 2};
    ASSERT_TRUE(harness.tap(view, top));
    EXPECT_TRUE(view->isFirstResponder());
    EXPECT_EQ(view->selectedRange(), (NSRange{view->closestPosition(top), 0}));
    // Above zero because the view is scrolled; the first line is out of sight.
    EXPECT_GT(view->selectedRange().location, 0u);
}
