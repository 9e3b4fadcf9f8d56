/*
 * Draws text fields and text views that hold focus, then counts pixels near the highlight and tint
 * colours to prove where the selection and the caret appear. Expected places come from the same
 * text geometry the controls use, carried over to window points, so no glyph width is written down
 * here. Pixels show the state at the last draw(), so a change to the selection or the clock has to
 * be followed by another draw before counting.
 */
#include "tests/render/RenderTestSupport.h"

#include "platform/foundation/RunLoop.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UITextView.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/text/TextGeometry.h"

namespace {

using TextEditingRenderTests = RenderTest;

// systemBlue at a quarter over white, as the selection's highlight is drawn.
const CGColor kHighlight{0.75, 0.87, 1.0, 1};
// The caret's colour. A quarter of it over white gives kHighlight: green is 1 - 0.25 * (1 - 0.48)
// = 0.87.
const CGColor kTint{0, 0.48, 1, 1};

// Adds the field to the tree and then gives it focus. The focus check is an EXPECT because a fatal
// ASSERT may only stand in a function returning void, so the field comes back even when focus was
// refused.
std::shared_ptr<UITextField> focusedField(UIView& root, const std::string& text) {
    auto field = std::make_shared<UITextField>(CGRect{20, 120, root.bounds().width() - 40, 44});
    field->setFont(UIFont::systemFont(20));
    field->setText(text);
    field->layer().setBorderWidth(1);
    field->layer().setBorderColor(UIColor::systemGray());
    root.addSubview(field);
    EXPECT_TRUE(field->becomeFirstResponder());
    return field;
}

// The x of the caret place before a UTF-16 index, in window points, as Pango lays the text out.
CGFloat caretX(const UITextField& field, std::size_t utf16Index) {
    // The caret is measured from the text's own left edge, so the text's origin inside the field
    // is added before converting to the window. The y of 0 is arbitrary, as only x is kept.
    const CGRect caret =
        TextGeometry::caretRect({field.displayedText(), 0}, field.displayedOffset(utf16Index));
    return field.convertPoint({field.textPlacement().origin.x + caret.minX(), 0}, nullptr).x;
}

TEST_P(TextEditingRenderTests, AFocusedFieldDrawsItsSelectionBehindTheTextAndHidesTheCaret) {
    auto root = showScreen()->view();
    auto field = focusedField(*root, "Hello wonderful world");
    field->setSelectedRange({6, 9}); // "wonderful"
    draw();
    savePNG();
    const CGRect frame = field->convertRect(field->bounds(), nullptr);
    // The range starts at 6 and is 9 long, so its far edge is the caret place before index 15.
    const CGFloat from = caretX(*field, 6), to = caretX(*field, 15);
    // A tiny or reversed stretch would make the areas below meaningless, so the test stops here.
    ASSERT_GT(to - from, 40);
    // Highlight fills the selected stretch (the glyphs cover part of it) and nothing else.
    const CGRect selected{from + 1, frame.midY() - 4, to - from - 2, 8};
    // Areas are in points while countNear counts pixels, hence the scale squared. A stretch 90
    // points wide at scale 2 needs more than 0.3 * 90 * 8 * 4 = 864 highlighted pixels.
    EXPECT_GT(countNear(selected, kHighlight, 0.06),
              0.3 * selected.width() * 8 * renderer->scale() * renderer->scale());
    // The strips on both sides stay 2 points away from the field's edge, clear of its 1-point
    // border, and 2 points away from the selection, clear of its blended edge.
    EXPECT_EQ(countNear({frame.minX() + 2, frame.minY() + 2, from - frame.minX() - 4, frame.height() - 4},
                        kHighlight, 0.06),
              0);
    EXPECT_EQ(
        countNear({to + 2, frame.minY() + 2, frame.maxX() - to - 4, frame.height() - 4}, kHighlight, 0.06),
        0);
    // No caret over a selection.
    EXPECT_EQ(countNear(frame.insetBy(2, 2), kTint, 0.1), 0);
}

TEST_P(TextEditingRenderTests, TheCaretIsDrawnWhereItStandsAndBlinks) {
    auto root = showScreen()->view();
    auto field = focusedField(*root, "Hello world");
    field->setSelectedRange({5, 0});
    draw();
    const CGRect frame = field->convertRect(field->bounds(), nullptr);
    const CGFloat x = caretX(*field, 5);
    const CGRect caret{x, frame.midY() - 6, 2, 12};
    EXPECT_GT(countNear(caret, kTint, 0.15), 0);
    // The strip ends 4 points left of the caret, so it proves that no second caret stands earlier
    // in the text.
    EXPECT_EQ(countNear({frame.minX() + 2, frame.minY() + 2, x - frame.minX() - 6, frame.height() - 4}, kTint,
                        0.15),
              0);
    // Half a blink period takes the caret from shown to hidden; the clock moves only by this call,
    // so the result does not depend on real time.
    RunLoop::main().advance(CaretBlink::halfPeriod);
    draw();
    EXPECT_EQ(countNear(caret, kTint, 0.15), 0);
    // A tap places the caret in the laid-out text: just right of the middle of "w".
    const CGFloat w = (caretX(*field, 6) + caretX(*field, 7)) / 2;
    // Index 6 is the place before "w" and 7 the place after it, so one point either side of the
    // middle must round to different places.
    const CGPoint inField = field->convertPointFrom({w + 1, frame.midY()}, nullptr);
    EXPECT_EQ(field->closestPosition(inField), 7u);
    EXPECT_EQ(field->closestPosition(field->convertPointFrom({w - 1, frame.midY()}, nullptr)), 6u);
}

TEST_P(TextEditingRenderTests, ATextViewDrawsASelectionOverSeveralLines) {
    auto root = showScreen()->view();
    auto view = std::make_shared<UITextView>(CGRect{20, 200, root->bounds().width() - 40, 160});
    view->setFont(UIFont::systemFont(17));
    view->setText("The first line of the note\nthen a second one\nand the last");
    view->layer().setBorderWidth(1);
    view->layer().setBorderColor(UIColor::systemGray());
    root->addSubview(view);
    ASSERT_TRUE(view->becomeFirstResponder());
    // Covers 10 up to 40. The second line starts at 27 and its line break is at 44, so the
    // selection runs from "line" to the end of "second".
    view->setSelectedRange({10, 30});
    draw();
    savePNG();
    const CGRect frame = view->convertRect(view->bounds(), nullptr);
    // The highlight reaches the first and the second line.
    const CGFloat line = std::ceil(UIFont::systemFont(17)->lineHeight());
    const CGFloat top = frame.minY() + UITextView::textContainerInset;
    EXPECT_GT(countNear({frame.minX(), top, frame.width(), line}, kHighlight, 0.06), 50);
    EXPECT_GT(countNear({frame.minX(), top + line, frame.width(), line}, kHighlight, 0.06), 50);
    // Rows count from 0, so this one lies below all three lines of the text.
    EXPECT_EQ(countNear({frame.minX(), top + 3 * line, frame.width(), line}, kHighlight, 0.06), 0);
}

INSTANTIATE_TEST_SUITE_P(Profiles, TextEditingRenderTests,
                         ::testing::Values("iphone-se", "iphone-13", "ipad-pro-12.9"));

} // namespace
