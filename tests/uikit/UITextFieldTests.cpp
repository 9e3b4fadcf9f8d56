/*
 * Drives a text field through touches and direct calls, and checks what it asks its delegate, what
 * events it sends and what text it ends with. The fixture puts one field in a visible window and
 * wires it to a delegate that logs each proposed edit and to a counter reached through named
 * actions. An edit goes to the delegate first, and an accepted one then changes the text and
 * raises the counter. The field must be first responder before insertText has an effect, so most
 * editing tests begin by taking that role.
 */
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"

#include <gtest/gtest.h>

namespace {

// Records what the field asks; refuses edits that would make the text longer than a limit.
class RecordingDelegate : public UITextFieldDelegate {
public:
    struct Ask {
        NSRange range;
        std::string replacement;
    };
    std::vector<Ask> asks;
    std::size_t maxBytes = 1000;
    int returns = 0, began = 0, ended = 0;
    bool allowReturn = true;

    // Logs the ask before deciding, so refused edits appear in asks too. Tests read the last entry
    // to see the range of the latest proposal.
    bool textField(UITextField& field, NSRange range, const std::string& replacement) override {
        asks.push_back({range, replacement});
        // Adds the UTF-8 bytes of the text before the edit to those of the replacement, without
        // subtracting the selected range. Replacing one letter of "abc" therefore counts as 3 + 1
        // = 4. A deletion adds 0, so it passes while the present text is within the limit.
        return field.text()->size() + replacement.size() <= maxBytes;
    }
    bool textFieldShouldReturn(UITextField&) override {
        ++returns;
        return allowReturn;
    }
    void textFieldDidBeginEditing(UITextField&) override { ++began; }
    void textFieldDidEndEditing(UITextField&) override { ++ended; }
};

class ChangeCounter : public NSObject {
    ZB_OBJECT(ChangeCounter)
public:
    int changes = 0, exits = 0;
    void changed() { ++changes; }
    void exited() { ++exits; }
};

class UITextFieldTests : public ::testing::Test {
protected:
    // Wires the field before each test. The action names passed here have to match the ones
    // registered for ChangeCounter below, since they are plain strings that the compiler can't
    // check.
    void SetUp() override {
        window->setHidden(false);
        window->addSubview(field);
        field->setDelegate(delegate);
        field->addTarget(counter, "changed", UIControl::editingChanged);
        field->addTarget(counter, "exited", UIControl::editingDidEndOnExit);
    }
    // Ends editing while the fixture's members still exist; they are destroyed only after TearDown
    // returns.
    void TearDown() override { field->resignFirstResponder(); }
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(CGRect{0, 0, 390, 844});
    std::shared_ptr<UITextField> field = std::make_shared<UITextField>(CGRect{10, 10, 300, 40});
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<ChangeCounter> counter = std::make_shared<ChangeCounter>();
};

} // namespace

ZB_REGISTER_CLASS(ChangeCounter, NSObject) {
    c.method("changed", &ChangeCounter::changed);
    c.method("exited", &ChangeCounter::exited);
}

TEST_F(UITextFieldTests, TypingIsIgnoredUntilTheFieldEdits) {
    field->insertText("a");
    EXPECT_EQ(field->text(), "");
    // The field covers x 10 to 310 and y 10 to 50 in the window, so a touch at (50, 30) lands
    // inside it. Both calls carry the same touch number, which makes them one tap.
    window->touchBegan(1, {50, 30});
    window->touchEnded(1, {50, 30});
    EXPECT_TRUE(field->isEditing());
    EXPECT_TRUE(field->isFirstResponder());
    EXPECT_EQ(delegate->began, 1);
    field->insertText("a");
    EXPECT_EQ(field->text(), "a");
    EXPECT_TRUE(field->resignFirstResponder());
    EXPECT_EQ(delegate->ended, 1);
}

TEST_F(UITextFieldTests, RangesCountUtf16UnitsWithEmojiAndCombiningMarks) {
    ASSERT_TRUE(field->becomeFirstResponder());
    field->insertText("a");
    field->insertText("😀");       // a surrogate pair: two units
    field->insertText("e\u0301"); // e and a combining acute: two units, one character
    field->insertText("b");
    // Each insertion asks with an empty range at the caret, measured before the new text goes in:
    // 0, then 1 after the letter, 3 after the emoji and 5 after the accented e.
    ASSERT_EQ(delegate->asks.size(), 4u);
    EXPECT_EQ(delegate->asks[0].range, (NSRange{0, 0}));
    EXPECT_EQ(delegate->asks[1].range, (NSRange{1, 0}));
    EXPECT_EQ(delegate->asks[2].range, (NSRange{3, 0}));
    EXPECT_EQ(delegate->asks[3].range, (NSRange{5, 0}));
    EXPECT_EQ(field->text(), "a😀e\u0301b");
    EXPECT_EQ(counter->changes, 4);

    // Deleting takes whole characters: the letter, the accented e, then the emoji.
    field->deleteBackward();
    EXPECT_EQ(delegate->asks.back().range, (NSRange{5, 1}));
    field->deleteBackward();
    EXPECT_EQ(delegate->asks.back().range, (NSRange{3, 2}));
    EXPECT_EQ(delegate->asks.back().replacement, "");
    field->deleteBackward();
    EXPECT_EQ(delegate->asks.back().range, (NSRange{1, 2}));
    EXPECT_EQ(field->text(), "a");
    field->deleteBackward();
    field->deleteBackward(); // nothing left: nothing asked
    // Four insertions and four deletions make eight asks; the fifth deletion adds none.
    EXPECT_EQ(delegate->asks.size(), 8u);
    EXPECT_EQ(field->text(), "");
}

TEST_F(UITextFieldTests, ARefusedChangeLeavesTextAndSendsNoEvent) {
    ASSERT_TRUE(field->becomeFirstResponder());
    // With a limit of 3, "abc" passes as 0 + 3 and "d" is refused as 3 + 1, so only one change is
    // counted.
    delegate->maxBytes = 3;
    field->insertText("abc");
    field->insertText("d");
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(counter->changes, 1);
    // A selection is replaced as one range.
    delegate->maxBytes = 100;
    field->setSelectedRange({1, 1});
    field->insertText("X");
    EXPECT_EQ(delegate->asks.back().range, (NSRange{1, 1}));
    EXPECT_EQ(field->text(), "aXc");
}

TEST_F(UITextFieldTests, ReturnAsksTheDelegateAndEndsOnExit) {
    ASSERT_TRUE(field->becomeFirstResponder());
    field->insertText("\n");
    EXPECT_EQ(delegate->returns, 1);
    EXPECT_EQ(counter->exits, 1);
    EXPECT_EQ(field->text(), ""); // Return is not text
    // A false answer holds back the exit event, so the count stays at the 1 left by the first
    // Return.
    delegate->allowReturn = false;
    field->insertText("\n");
    EXPECT_EQ(counter->exits, 1);
}

TEST_F(UITextFieldTests, TextSetInCodeAsksNothingAndComposingStaysApart) {
    field->setText("Cat");
    EXPECT_TRUE(delegate->asks.empty());
    EXPECT_EQ(counter->changes, 0);
    // A missing text reads back as an empty string, not as nullopt, which is why the delegate
    // above can dereference text() directly.
    field->setText(std::nullopt);
    EXPECT_EQ(field->text(), "");
    ASSERT_TRUE(field->becomeFirstResponder());
    field->setMarkedText("ni");
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(field->markedText(), "ni");
    // Committing replaces the composition: "ni" disappears from markedText and only the inserted
    // character reaches text.
    field->insertText("你");
    EXPECT_EQ(field->markedText(), "");
    EXPECT_EQ(field->text(), "你");
}

TEST_F(UITextFieldTests, PlaceholdersAndTheirAttributedFormFollowEachOther) {
    field->setPlaceholder("Word");
    ASSERT_TRUE(field->attributedPlaceholder());
    EXPECT_EQ(field->attributedPlaceholder()->string(), "Word");
    field->setAttributedPlaceholder(NSAttributedString("Other"));
    EXPECT_EQ(field->placeholder(), "Other");
    field->setPlaceholder(std::nullopt);
    EXPECT_FALSE(field->attributedPlaceholder());
}

TEST_F(UITextFieldTests, TheDelegateIsHeldWeakly) {
    std::weak_ptr<RecordingDelegate> watched = delegate;
    // Drops the only strong reference the test holds. The watched pointer can expire only if the
    // field kept none of its own.
    delegate.reset();
    EXPECT_TRUE(watched.expired());
    ASSERT_TRUE(field->becomeFirstResponder());
    field->insertText("x"); // no delegate: the change is allowed
    EXPECT_EQ(field->text(), "x");
    EXPECT_EQ(field->autocapitalizationType(), UITextAutocapitalizationType::sentences);
}

TEST_F(UITextFieldTests, TheDisplayedTextShowsPlaceholderCompositionAndBullets) {
    field->setPlaceholder("Word");
    EXPECT_TRUE(field->showsPlaceholder());
    EXPECT_EQ(field->displayedText().string(), "Word");
    EXPECT_EQ(field->displayedText().foregroundColor(0), UIColor::placeholderText());
    // A colour carried by the attributed placeholder wins over the default placeholder colour
    // checked just before.
    field->setAttributedPlaceholder(
        NSAttributedString("Word", {{NSAttributedString::Key::foregroundColor, UIColor::systemRed()}}));
    EXPECT_EQ(field->displayedText().foregroundColor(0), UIColor::systemRed());
    field->setText("ab");
    // Puts the caret between a and b, so the composed x is displayed there although text() itself
    // still lacks it.
    field->setSelectedRange({1, 0});
    field->setMarkedText("x");
    EXPECT_EQ(field->displayedText().string(), "axb");
    EXPECT_EQ(field->displayedText().foregroundColor(0), UIColor::label());
    field->setSecureTextEntry(true);
    // Three bullets for a, x and b: secure entry hides the composition as well as the committed
    // text.
    EXPECT_EQ(field->displayedText().string(), "\u2022\u2022\u2022");
}
