/*
 * Feeds keys, typed text, pastes, taps, drags and input-method text to a UITextField and checks
 * its text, selection and clipboard and the edits put to the delegate. The fixture places the
 * field in a key window, gives it a delegate that records asks and enforces a length limit, and
 * makes it first responder so that the harness's keys reach it. One parameterised test runs the
 * table of keyboard cases; the later tests reuse the fixture with steps of their own. Ranges count
 * UTF-16 units, whereas the delegate's limit counts graphemes, so one emoji can move the caret by
 * 4 and use up 1 of the limit.
 */
#include "platform/foundation/Unicode.h"
#include "platform/uikit/UIPasteboard.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/text/TextGeometry.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

// Allows an edit only while the resulting text keeps at most `limit` characters, as the word
// editor does (a limit of 0 refuses every edit); records every ask.
class LimitDelegate : public UITextFieldDelegate {
public:
    std::size_t limit = 100;
    std::vector<TextEdit> asks;
    bool textField(UITextField& field, NSRange range, const std::string& replacement) override {
        // Recorded before the decision, so refused edits are found in asks too.
        asks.push_back({range, replacement});
        auto candidate = platform::unicode::replacingCharacters(*field.text(), range, replacement);
        // The limit applies to the whole resulting text, not to the inserted part. With a limit of
        // 5, adding "e" to "abcd" gives 5 and passes, and one more emoji gives 6 and is refused.
        // An edit that yields no candidate is refused as well.
        return limit > 0 && candidate && platform::unicode::graphemeCount(*candidate) <= limit;
    }
};

// One key, or typed text, or a tap at the caret position before a UTF-16 index.
struct Step {
    // The test loop decides on this alone: when a key is set, typed is not looked at.
    std::optional<Key> key;
    KeyModifiers modifiers;
    std::string typed;
};
Step press(Key key, KeyModifiers modifiers = {}) {
    return {key, modifiers, {}};
}
Step typing(std::string text) {
    return {std::nullopt, {}, std::move(text)};
}

// "a", a thumbs-up with a skin tone (4 units), "b", the French flag (4 units), "c".
const std::string mixed = "a👍🏽b🇫🇷c";

// The table fills these fields by position, so a row that sets limit or lastAsk has to spell out
// the clipboard fields before it, and a new field belongs at the end.
struct Case {
    const char* name;
    std::string text;
    // Set before the first step. A length of 0 is a plain caret.
    NSRange selection;
    std::vector<Step> steps;
    std::string expectedText;
    // The location is the lower end whichever way Shift moved. From {2, 0} in "abcd", Shift-Right
    // gives {2, 1}, Shift-Left gives {2, 0}, and another Shift-Left crosses the anchor at 2 and
    // gives {1, 1}.
    NSRange expectedSelection;
    // Left out, the test puts nothing on the clipboard before the steps.
    std::optional<std::string> clipboardBefore = std::nullopt;
    // Left out, this is still checked: the clipboard must then hold no string at the end.
    std::optional<std::string> expectedClipboard = std::nullopt;
    // Larger than any text in the table, so the limit matters only in rows that set their own.
    std::size_t limit = 100;
    // The last change asked of the delegate, if one is expected.
    std::optional<TextEdit> lastAsk = std::nullopt;
};

// GoogleTest finds this through the argument's namespace and prints the case name in failures
// instead of raw bytes, so it has to stay in the same namespace as Case.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// In the mixed text the characters start at 0, 1, 5, 6 and 10 and the text ends at 11; no caret
// may rest between those places. Right from 1 therefore lands on 5, and Backspace at 10 removes
// {6, 4}, the whole flag. In the line-break case "\r\n" becomes a single space, which gives 3 + 1
// + 3 + 1 + 5 = 13 units. In the last case two emoji of 4 units each after "abc" put the caret at
// 11, yet the text has 5 graphemes and just fits its limit.
const Case cases[] = {
    {"RightSkipsTheSkinTonedEmojiWhole", mixed, {1, 0}, {press(Key::Right)}, mixed, {5, 0}},
    {"RightSkipsTheFlagWhole", mixed, {5, 0}, {press(Key::Right), press(Key::Right)}, mixed, {10, 0}},
    {"LeftStepsBackOverFlagThenLetter", mixed, {11, 0}, {press(Key::Left), press(Key::Left)}, mixed, {6, 0}},
    {"LeftStopsAtTheStart", "ab", {1, 0}, {press(Key::Left), press(Key::Left)}, "ab", {0, 0}},
    {"RightStopsAtTheEnd", "ab", {1, 0}, {press(Key::Right), press(Key::Right)}, "ab", {2, 0}},
    {"BackspaceTakesTheFlagWhole",
     mixed,
     {10, 0},
     {press(Key::Backspace)},
     "a👍🏽bc",
     {6, 0},
     std::nullopt,
     std::nullopt,
     100,
     TextEdit{{6, 4}, ""}},
    {"DeleteTakesTheEmojiAfterTheCaret",
     mixed,
     {1, 0},
     {press(Key::Delete)},
     "ab🇫🇷c",
     {1, 0},
     std::nullopt,
     std::nullopt,
     100,
     TextEdit{{1, 4}, ""}},
    {"DeleteAtTheEndDoesNothing", "abc", {3, 0}, {press(Key::Delete)}, "abc", {3, 0}},
    {"ShiftRightSelectsWholeCharacters",
     mixed,
     {1, 0},
     {press(Key::Right, {Modifier::Shift}), press(Key::Right, {Modifier::Shift})},
     mixed,
     {1, 5}},
    {"ShiftLeftSelectsBackwards",
     mixed,
     {10, 0},
     {press(Key::Left, {Modifier::Shift}), press(Key::Left, {Modifier::Shift})},
     mixed,
     {5, 5}},
    {"ShiftBackAcrossTheAnchorFlipsTheSelection",
     "abcd",
     {2, 0},
     {press(Key::Right, {Modifier::Shift}), press(Key::Left, {Modifier::Shift}),
      press(Key::Left, {Modifier::Shift})},
     "abcd",
     {1, 1}},
    {"LeftCollapsesASelectionToItsStart", "hello", {1, 3}, {press(Key::Left)}, "hello", {1, 0}},
    {"RightCollapsesASelectionToItsEnd", "hello", {1, 3}, {press(Key::Right)}, "hello", {4, 0}},
    {"HomeAndEnd", "hello", {2, 0}, {press(Key::End)}, "hello", {5, 0}},
    {"HomeGoesToTheStart", "hello", {2, 0}, {press(Key::Home)}, "hello", {0, 0}},
    {"ShiftEndSelectsToTheEnd", "hello", {2, 0}, {press(Key::End, {Modifier::Shift})}, "hello", {2, 3}},
    {"ShiftHomeSelectsToTheStart", "hello", {2, 0}, {press(Key::Home, {Modifier::Shift})}, "hello", {0, 2}},
    {"UpAndDownLeaveAOneLineFieldAlone",
     "hello",
     {2, 0},
     {press(Key::Up), press(Key::Down)},
     "hello",
     {2, 0}},
    {"BackspaceRemovesTheSelection",
     "hello world",
     {0, 6},
     {press(Key::Backspace)},
     "world",
     {0, 0},
     std::nullopt,
     std::nullopt,
     100,
     TextEdit{{0, 6}, ""}},
    {"DeleteRemovesTheSelection", "hello world", {5, 6}, {press(Key::Delete)}, "hello", {5, 0}},
    {"TypingReplacesTheSelection",
     "hello world",
     {6, 5},
     {typing("X")},
     "hello X",
     {7, 0},
     std::nullopt,
     std::nullopt,
     100,
     TextEdit{{6, 5}, "X"}},
    {"SelectAllThenType", "abc", {1, 0}, {press(Key::A, {Modifier::Control}), typing("x")}, "x", {1, 0}},
    {"ALetterWithoutControlIsNoShortcut", "abc", {1, 0}, {press(Key::A)}, "abc", {1, 0}},
    {"CopyLeavesTheTextAndSelection",
     "hello world",
     {6, 5},
     {press(Key::C, {Modifier::Control})},
     "hello world",
     {6, 5},
     std::nullopt,
     "world"},
    {"CopyWithNothingSelectedKeepsTheClipboard",
     "hello",
     {2, 0},
     {press(Key::C, {Modifier::Control})},
     "hello",
     {2, 0},
     "old",
     "old"},
    {"CutTakesTheSelection",
     "hello world",
     {0, 6},
     {press(Key::X, {Modifier::Control})},
     "world",
     {0, 0},
     std::nullopt,
     "hello ",
     100,
     TextEdit{{0, 6}, ""}},
    {"PasteInsertsAtTheCaret",
     "cat",
     {0, 0},
     {press(Key::V, {Modifier::Control})},
     "big cat",
     {4, 0},
     "big ",
     "big ",
     100,
     TextEdit{{0, 0}, "big "}},
    {"PasteReplacesTheSelection",
     "hello world",
     {6, 5},
     {press(Key::V, {Modifier::Control})},
     "hello 🇫🇷",
     {10, 0},
     "🇫🇷",
     "🇫🇷",
     100,
     TextEdit{{6, 5}, "🇫🇷"}},
    {"PasteTurnsLineBreaksIntoSpaces",
     "",
     {0, 0},
     {press(Key::V, {Modifier::Control})},
     "one two three",
     {13, 0},
     "one\ntwo\r\nthree",
     "one\ntwo\r\nthree"},
    {"PasteWithAnEmptyClipboardAsksNothing",
     "cat",
     {1, 0},
     {press(Key::V, {Modifier::Control})},
     "cat",
     {1, 0}},
    {"PastePastTheLimitIsRefusedWhole",
     "abc",
     {1, 1},
     {press(Key::V, {Modifier::Control})},
     "abc",
     {1, 1},
     "defgh",
     "defgh",
     5,
     TextEdit{{1, 1}, "defgh"}},
    {"CutRefusedLeavesEverythingAndTheClipboard",
     "hello",
     {1, 2},
     {press(Key::X, {Modifier::Control})},
     "hello",
     {1, 2},
     "old",
     "old",
     0,
     TextEdit{{1, 2}, ""}},
    {"BackspaceRefusedLeavesTheSelection",
     "hello",
     {1, 2},
     {press(Key::Backspace)},
     "hello",
     {1, 2},
     std::nullopt,
     std::nullopt,
     0,
     TextEdit{{1, 2}, ""}},
    {"TypingPastTheLimitIsRefused",
     "abcd",
     {4, 0},
     {typing("e"), typing("👍🏽")},
     "abcde",
     {5, 0},
     std::nullopt,
     std::nullopt,
     5,
     TextEdit{{5, 0}, "👍🏽"}},
    {"ASkinTonedEmojiAndAFlagCountAsOneCharacterEach",
     "abc",
     {3, 0},
     {typing("👍🏽🇫🇷")},
     "abc👍🏽🇫🇷",
     {11, 0},
     std::nullopt,
     std::nullopt,
     5},
};

class TextFieldEditing : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        window->makeKeyAndVisible();
        window->addSubview(field);
        field->setFont(UIFont::systemFont(17));
        field->setDelegate(delegate);
        // The field has to be in the key window by now to take the focus. A fatal failure in SetUp
        // makes GoogleTest skip the test body, so no test runs on an unfocused field.
        ASSERT_TRUE(field->becomeFirstResponder());
    }
    testsupport::Harness harness;
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(CGRect{0, 0, 390, 844});
    std::shared_ptr<UITextField> field = std::make_shared<UITextField>(CGRect{20, 100, 300, 40});
    std::shared_ptr<LimitDelegate> delegate = std::make_shared<LimitDelegate>();
};

TEST_P(TextFieldEditing, KeysGiveTextSelectionAndClipboard) {
    const Case& c = GetParam();
    field->setText(c.text);
    // Comes after the text, because the range indexes the new text.
    field->setSelectedRange(c.selection);
    delegate->limit = c.limit;
    if (c.clipboardBefore)
        harness.setClipboard(*c.clipboardBefore);
    for (const Step& step : c.steps) {
        if (step.key)
            harness.pressKey(*step.key, step.modifiers);
        else
            harness.type(step.typed);
    }
    EXPECT_EQ(field->text(), c.expectedText);
    EXPECT_EQ(field->selectedRange(), c.expectedSelection);
    EXPECT_EQ(harness.clipboard(), c.expectedClipboard);
    if (c.lastAsk) {
        // Stops the test here if nothing was asked, since back() on an empty vector is undefined.
        ASSERT_FALSE(delegate->asks.empty());
        EXPECT_EQ(delegate->asks.back().range, c.lastAsk->range);
        EXPECT_EQ(delegate->asks.back().replacement, c.lastAsk->replacement);
    }
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// the case names are written without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, TextFieldEditing, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A point in the field's bounds at the caret place before a UTF-16 index of its text.
CGPoint pointBefore(const UITextField& field, std::size_t utf16Index) {
    const auto placement = field.textPlacement();
    // The geometry works on the displayed text, which differs from the stored text during a
    // composition, so the index is converted first.
    CGRect caret = TextGeometry::caretRect({field.displayedText(), 0}, field.displayedOffset(utf16Index));
    // The caret is measured from the start of the text, so the text's origin is added. Half a
    // point to the right keeps the tap off the exact boundary while still nearest to this caret
    // place.
    return {placement.origin.x + caret.minX() + 0.5, field.bounds().midY()};
}

TEST_F(TextFieldEditing, TapsPlaceTheCaretAndADoubleTapSelectsAWord) {
    // SetUp has already focused the field; giving the focus up lets the first tap be the one that
    // begins editing.
    field->resignFirstResponder();
    field->setText("hello big world");
    // The first tap focuses the field and puts the caret where it landed, not at the end.
    ASSERT_TRUE(harness.tap(field, pointBefore(*field, 3)));
    EXPECT_TRUE(field->isEditing());
    EXPECT_EQ(field->selectedRange(), (NSRange{3, 0}));
    // A pause between taps keeps the next one from counting as the second half of a double tap.
    harness.advance(1);
    ASSERT_TRUE(harness.tap(field, pointBefore(*field, 7)));
    EXPECT_EQ(field->selectedRange(), (NSRange{7, 0}));
    // A second tap at once on the same place takes the word under it.
    ASSERT_TRUE(harness.tap(field, pointBefore(*field, 7)));
    // Index 7 lies inside "big", which covers 6 to 8, so the range is {6, 3}. The word typed next
    // replaces just that.
    EXPECT_EQ(field->selectedRange(), (NSRange{6, 3}));
    harness.type("small");
    EXPECT_EQ(field->text(), "hello small world");
    // Past the end of the text the caret goes to the end.
    harness.advance(1);
    ASSERT_TRUE(harness.tap(field, {field->bounds().width() - 4, 20}));
    // "hello small world" has 17 units.
    EXPECT_EQ(field->selectedRange(), (NSRange{17, 0}));
}

TEST_F(TextFieldEditing, ADragSelectsFromWhereItBegan) {
    field->setText("hello world");
    // The drag takes bare points rather than a view, so both are converted from the field to
    // window coordinates.
    CGPoint from = field->convertPoint(pointBefore(*field, 2), nullptr);
    CGPoint to = field->convertPoint(pointBefore(*field, 8), nullptr);
    harness.drag(from, to);
    EXPECT_EQ(field->selectedRange(), (NSRange{2, 6}));
    // Backwards from the anchor.
    harness.advance(1);
    harness.drag(to, from);
    EXPECT_EQ(field->selectedRange(), (NSRange{2, 6}));
    // Both drags give the range {2, 6}; only the focus tells them apart. It is the end that moved,
    // here 2 because the drag ran backwards from 8.
    EXPECT_EQ(field->selectionFocus(), 2u);
}

TEST_F(TextFieldEditing, ASecureFieldKeepsItsTextOffTheClipboard) {
    field->setSecureTextEntry(true);
    field->setText("secret");
    harness.setClipboard("old");
    // Select All still works in a secure field, so Copy and Cut below have a selection and are
    // turned down all the same.
    harness.pressKey(Key::A, {Modifier::Control});
    harness.pressKey(Key::C, {Modifier::Control});
    harness.pressKey(Key::X, {Modifier::Control});
    EXPECT_EQ(harness.clipboard(), "old");
    EXPECT_EQ(field->text(), "secret");
    harness.pressKey(Key::V, {Modifier::Control});
    // The selection survived the refused Cut, so the paste replaces all of "secret" and not just
    // adds to it.
    EXPECT_EQ(field->text(), "old");
}

TEST_F(TextFieldEditing, AnInputMethodCommitIsOneChange) {
    field->setText("ab");
    field->setSelectedRange({1, 0});
    harness.compose("ni");
    // Text being composed is shown at the caret but is not yet part of the field's text, and the
    // delegate is not asked about it.
    EXPECT_EQ(field->displayedText().string(), "anib");
    EXPECT_EQ(field->text(), "ab");
    EXPECT_TRUE(delegate->asks.empty());
    harness.commitComposition("你好");
    ASSERT_EQ(delegate->asks.size(), 1u);
    // The ask names the caret as it was before composing and carries the final text only, with no
    // trace of "ni". Two units inserted at 1 leave the caret at 3.
    EXPECT_EQ(delegate->asks[0].range, (NSRange{1, 0}));
    EXPECT_EQ(delegate->asks[0].replacement, "你好");
    EXPECT_EQ(field->text(), "a你好b");
    EXPECT_EQ(field->selectedRange(), (NSRange{3, 0}));
}

TEST_F(TextFieldEditing, TheCaretBlinksOnlyWhileTheFieldIsFirstResponder) {
    field->setText("abc");
    harness.advance(0);
    // Clears the redraw flag, so that a later screenNeedsRedraw() shows whether the caret asked
    // for a frame.
    UIView::markScreenDrawn();
    EXPECT_TRUE(field->isCaretVisible());
    // 0.49 seconds is just inside the first half second and the next step, to 0.51, is just past
    // it. The flag must be set by the change itself and not before.
    harness.advance(0.49);
    EXPECT_TRUE(field->isCaretVisible());
    EXPECT_FALSE(UIView::screenNeedsRedraw());
    harness.advance(0.02);
    EXPECT_FALSE(field->isCaretVisible());
    EXPECT_TRUE(UIView::screenNeedsRedraw());
    UIView::markScreenDrawn();
    harness.advance(0.5);
    EXPECT_TRUE(field->isCaretVisible());
    harness.advance(0.5);
    EXPECT_FALSE(field->isCaretVisible());
    // Typing shows the caret and starts its half second again.
    harness.advance(0.2);
    // Typed 0.2 seconds into a hidden phase, so the caret is visible here only because typing
    // brought it back.
    harness.type("d");
    EXPECT_TRUE(field->isCaretVisible());
    harness.advance(0.45);
    EXPECT_TRUE(field->isCaretVisible());
    harness.advance(0.1);
    // 0.55 seconds after the key the caret is hidden. Had the old rhythm gone on, it would be in a
    // visible phase now, so this shows that the half second began anew.
    EXPECT_FALSE(field->isCaretVisible());
    // Once resigned: no caret and no frame asked for, however long.
    ASSERT_TRUE(field->resignFirstResponder());
    EXPECT_FALSE(field->isCaretVisible());
    UIView::markScreenDrawn();
    // Ten seconds would hold many blinks; an unset flag means none of them asked for a frame.
    harness.advance(10);
    EXPECT_FALSE(UIView::screenNeedsRedraw());
    EXPECT_FALSE(field->isCaretVisible());
}

// The word editor's Return: the delegate ends editing, which stops the caret.
class ResigningOnReturn : public UITextFieldDelegate {
public:
    int returns = 0;
    // Takes the focus away while the field is still handling the key, so the field has to cope
    // with losing it inside this call.
    bool textFieldShouldReturn(UITextField& field) override {
        ++returns;
        field.resignFirstResponder();
        return true;
    }
};

TEST_F(TextFieldEditing, ReturnAsksTheDelegateWhichMayEndEditing) {
    auto resigning = std::make_shared<ResigningOnReturn>();
    // Replaces the fixture's delegate. This one does not implement the change callback, so typing
    // goes by the default answer, which lets "cat" in.
    field->setDelegate(resigning);
    harness.type("cat");
    harness.pressKey(Key::Return);
    EXPECT_EQ(resigning->returns, 1);
    EXPECT_EQ(field->text(), "cat");
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(field->isCaretVisible());
}

TEST_F(TextFieldEditing, KeysDoNothingToAFieldThatIsNotEditing) {
    field->setText("abc");
    ASSERT_TRUE(field->resignFirstResponder());
    // Calls the field directly, as the harness would need a focused field to send the key to.
    // False means that the field did not take the key.
    EXPECT_FALSE(field->pressKey(Key::Left, {}));
    EXPECT_FALSE(field->pressKey(Key::Backspace, {}));
    EXPECT_EQ(field->text(), "abc");
    // The caret is still at the end of "abc", so Left had no effect either.
    EXPECT_EQ(field->selectedRange(), (NSRange{3, 0}));
}

} // namespace
