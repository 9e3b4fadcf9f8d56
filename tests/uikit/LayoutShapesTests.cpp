/*
 * Lays out real view trees by constraints and compares the resulting frames with numbers worked
 * out by hand. The Layout helper supplies a phone, a window and an empty root view; a test adds
 * views and constraints, asks for a layout pass and reads the frames. Most cases are rows of one
 * table run by a parameterized test, while rotation, an interface file and scroll views have tests
 * of their own. The expected sizes depend on the built-in text estimate and on the 390 x 844
 * phone.
 */
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "platform/uikit/nib/UINib.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <functional>

// A screen whose interface file holds its layout, with a constraint outlet.
class LayoutNibVC : public UIViewController {
    // The outlets below are weak, so the controller does not keep these objects alive; a test
    // locks each one before using it.
    ZB_OBJECT(LayoutNibVC)
public:
    std::weak_ptr<UILabel> lblDescription;
    std::weak_ptr<UIButton> btnNext;
    std::weak_ptr<NSLayoutConstraint> cnBottomOfNext;
};

// These names must match the keys under "outlets" in the interface file further down.
ZB_REGISTER_CLASS(LayoutNibVC, UIViewController) {
    c.outlet("lblDescription", &LayoutNibVC::lblDescription);
    c.outlet("btnNext", &LayoutNibVC::btnNext);
    c.outlet("cnBottomOfNext", &LayoutNibVC::cnBottomOfNext);
}

using A = NSLayoutConstraint::Attribute;
using R = NSLayoutConstraint::Relation;
using Axis = UILayoutConstraintAxis;

namespace {

// Text measured by the built-in estimate: a 17-point character is 8.5 points wide and a line
// 21 points tall.
constexpr CGFloat charWidth = 8.5, lineHeight = 21;

// Expected widths come from the label's own measure. Since the frame uses the same measure, some
// cases also compare it with charWidth, so that a width of zero could not pass.
CGFloat widthOf(const std::shared_ptr<UILabel>& label) {
    return label->intrinsicContentSize().width;
}

// A screen on the 390 x 844 phone (safe area 47 at the top, 34 at the bottom), laid out the
// way the window does before drawing.
class Layout {
public:
    // The harness and the window already exist here, made by the member initializers. The root
    // view is taken once the controller is in the visible window.
    Layout() {
        controller = std::make_shared<UIViewController>();
        window->setRootViewController(controller);
        window->makeKeyAndVisible();
        root = controller->view();
    }

    // Adds the label to the root view without any constraint. A line count of 0 lets it wrap to as
    // many lines as it needs.
    std::shared_ptr<UILabel> label(const std::string& text, int lines = 1) {
        auto l = std::make_shared<UILabel>();
        l->setText(text);
        l->setNumberOfLines(lines);
        root->addSubview(l);
        return l;
    }
    std::shared_ptr<UIView> box() {
        auto v = std::make_shared<UIView>();
        root->addSubview(v);
        return v;
    }
    // Makes a.first = b.second + constant, or an inequality of the same form. The order of the
    // items gives the constant its sign: a trailing inset of 20 is written as -20, because the
    // view ends 20 points before its container. The priority is set before the constraint becomes
    // active, and the default of 1000 makes it required.
    std::shared_ptr<NSLayoutConstraint> pin(const std::shared_ptr<UIView>& a, A first,
                                            const std::shared_ptr<UIView>& b, A second, CGFloat constant = 0,
                                            R relation = R::equal, float priority = 1000) {
        auto c = std::make_shared<NSLayoutConstraint>(a, first, relation, b, second, 1, constant);
        c->setPriority(priority);
        c->setActive(true);
        return c;
    }
    // To the root view's safe area.
    std::shared_ptr<NSLayoutConstraint> pinSafe(const std::shared_ptr<UIView>& a, A first, A second,
                                                CGFloat constant = 0) {
        auto c = std::make_shared<NSLayoutConstraint>(a, first, R::equal, root, second, 1, constant);
        // Until this is set the second item is the root view's own edge; with it, a top constant
        // of 16 lands at 47 + 16 = 63.
        c->setSecondItemIsSafeArea(true);
        c->setActive(true);
        return c;
    }
    // A constraint with no second item, so the constant alone is the right-hand side. It serves
    // for widths and heights, and also for the top of a box, which then lies at that y in the root
    // view.
    std::shared_ptr<NSLayoutConstraint> fixed(const std::shared_ptr<UIView>& a, A attribute, CGFloat constant,
                                              R relation = R::equal, float priority = 1000) {
        return pin(a, attribute, nullptr, A::notAnAttribute, constant, relation, priority);
    }
    void layout() { window->layoutTree(); }

    // Declared first: members are built in order, so the phone is chosen before the window is
    // created, and the harness is destroyed last.
    testsupport::Harness harness{"iphone-13"};
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
    std::shared_ptr<UIViewController> controller;
    std::shared_ptr<UIView> root;
};

// One row of the table: the function adds the views, runs the layout and checks the frames, all on
// a Layout made for it alone.
struct Shape {
    const char* name;
    std::function<void(Layout&)> buildAndCheck;
};

// GoogleTest finds this by the argument's type and prints the name for a failed row; without it
// the struct would be shown as raw bytes.
void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.name;
}

// The pre-game screen's shape: a wrapping description under the safe area, the time under it,
// round minus and plus buttons beside the time.
struct PreGame {
    // Only adds views and constraints; the caller runs the layout before calling check, and may
    // repeat both after the screen changes size.
    explicit PreGame(Layout& s) {
        // 120 characters are 1020 points of text, enough to wrap in portrait and in landscape.
        description = s.label(std::string(120, 'x'), 0);
        s.pinSafe(description, A::top, A::top, 16);
        s.pin(description, A::leading, s.root, A::leading, 20);
        s.pin(description, A::trailing, s.root, A::trailing, -20);
        time = s.label("60 s");
        time->setFont(UIFont::systemFont(40));
        // Hangs the time on the description's bottom, so everything below moves with the number of
        // lines above.
        s.pin(time, A::top, description, A::bottom, 24);
        s.pin(time, A::centerX, s.root, A::centerX);
        minus = std::make_shared<UIButton>();
        plus = std::make_shared<UIButton>();
        for (const auto& button : {minus, plus}) {
            s.root->addSubview(button);
            s.fixed(button, A::width, 44);
            // Height follows width, so the fixed 44 makes a square and overrides the size the
            // title would give.
            s.pin(button, A::height, button, A::width);
            s.pin(button, A::centerY, time, A::centerY);
        }
        s.pin(minus, A::trailing, time, A::leading, -16);
        s.pin(plus, A::leading, time, A::trailing, 16);
    }
    // Reads the bounds and safe area afresh instead of using fixed numbers, so the same checks
    // hold in both orientations.
    void check(const Layout& s) const {
        CGRect screen = s.root->bounds();
        UIEdgeInsets safe = s.root->safeAreaInsets();
        CGRect d = description->frame(), t = time->frame();
        EXPECT_EQ(d.minY(), safe.top + 16);
        EXPECT_EQ(d.minX(), 20);
        EXPECT_EQ(d.width(), screen.width() - 40);
        // In portrait the width is 350 and 1020 / 350 = 2.9, so 3 lines; in landscape it is 804
        // and 1020 / 804 = 1.3, so 2 lines.
        int lines = static_cast<int>(std::ceil(120 * charWidth / d.width()));
        EXPECT_EQ(d.height(), lines * lineHeight);
        EXPECT_EQ(t.minY(), d.maxY() + 24);
        EXPECT_DOUBLE_EQ(t.midX(), screen.width() / 2);
        // No constraint gives the time a width or height, so it takes the size of its text.
        EXPECT_EQ(t.size, time->intrinsicContentSize());
        EXPECT_EQ(minus->frame().size, (CGSize{44, 44}));
        EXPECT_EQ(minus->frame().maxX(), t.minX() - 16);
        EXPECT_EQ(plus->frame().minX(), t.maxX() + 16);
        EXPECT_DOUBLE_EQ(plus->frame().midY(), t.midY());
        // Only the top left corners are tested here; the buttons' outer edges are checked just
        // below.
        for (const auto& v : {description, time})
            EXPECT_TRUE(CGRect(screen).contains(v->frame().origin));
        EXPECT_LE(plus->frame().maxX(), screen.width());
        EXPECT_GE(minus->frame().minX(), 0);
    }

    std::shared_ptr<UILabel> description, time;
    std::shared_ptr<UIButton> minus, plus;
};

// Each row becomes a test of its own. The functions capture nothing, and share only the constants
// and helpers above.
const Shape shapes[] = {
    {"LabelUnderLabel",
     [](Layout& s) {
         auto first = s.label("Title"), second = s.label("Under it");
         s.pinSafe(first, A::top, A::top, 20);
         s.pin(first, A::leading, s.root, A::leading, 16);
         s.pin(second, A::top, first, A::bottom, 8);
         s.pin(second, A::leading, first, A::leading);
         s.layout();
         // The first label starts at 47 + 20 = 67. The second follows at 67 + 21 + 8 = 96 and
         // takes its left edge from the first.
         EXPECT_EQ(first->frame(), (CGRect{16, 47 + 20, widthOf(first), lineHeight}));
         EXPECT_EQ(second->frame(), (CGRect{16, 47 + 20 + lineHeight + 8, widthOf(second), lineHeight}));
         EXPECT_GE(widthOf(second), 8 * charWidth);
     }},
    {"LabelBesideLabel",
     [](Layout& s) {
         auto first = s.label("Name:"), second = s.label("Value");
         s.pin(first, A::leading, s.root, A::leading, 16);
         s.pin(first, A::top, s.root, A::top, 100);
         s.pin(second, A::leading, first, A::trailing, 8);
         // The second label has no top of its own; both are one line tall, so equal centres put it
         // at y = 100 too.
         s.pin(second, A::centerY, first, A::centerY);
         s.layout();
         EXPECT_EQ(second->frame(), (CGRect{16 + widthOf(first) + 8, 100, widthOf(second), lineHeight}));
         EXPECT_GE(widthOf(second), 5 * charWidth);
     }},
    {"WrappingLabelOnItsFirstLayout",
     [](Layout& s) {
         auto text = s.label(std::string(100, 'w'), 0);
         s.pin(text, A::leading, s.root, A::leading, 20);
         s.pin(text, A::trailing, s.root, A::trailing, -20);
         s.pin(text, A::top, s.root, A::top, 100);
         auto below = s.label("Below");
         s.pin(below, A::top, text, A::bottom, 10);
         s.pin(below, A::leading, text, A::leading);
         // The height depends on the wrapped width, which is known only from the leading and
         // trailing constraints; a single call has to settle both, and the label below with them.
         s.layout();
         // 850 points of text in 350-point lines: three lines at once.
         EXPECT_EQ(text->frame(), (CGRect{20, 100, 350, 3 * lineHeight}));
         EXPECT_EQ(below->frame().minY(), 100 + 3 * lineHeight + 10);
         // Shorter text takes fewer lines at the next pass.
         text->setText(std::string(30, 'w'));
         // Changing the text is enough to have it measured again. 30 characters are 255 points,
         // which fit in one 350-point line.
         s.layout();
         EXPECT_EQ(text->frame().height(), lineHeight);
         // The label below moves up from 100 + 63 + 10 = 173 to 100 + 21 + 10 = 131.
         EXPECT_EQ(below->frame().minY(), 100 + lineHeight + 10);
     }},
    {"PreGameUnderTheSafeArea",
     [](Layout& s) {
         PreGame screen(s);
         s.layout();
         screen.check(s);
     }},
    {"ContainerSizedByItsContent",
     [](Layout& s) {
         // A card placed by constraints takes its height from the wrapping label inside it, and
         // a label under the card follows; the island spans both levels.
         auto card = s.box();
         // Made by hand because the helper would add it to the root view, and this label belongs
         // inside the card.
         auto text = std::make_shared<UILabel>();
         text->setText(std::string(60, 'c'));
         text->setNumberOfLines(0);
         card->addSubview(text);
         s.pin(card, A::leading, s.root, A::leading, 20);
         s.pin(card, A::trailing, s.root, A::trailing, -20);
         s.pinSafe(card, A::top, A::top, 10);
         s.pin(text, A::leading, card, A::leading, 10);
         s.pin(text, A::trailing, card, A::trailing, -10);
         s.pin(text, A::top, card, A::top, 10);
         // The only thing that gives the card a height: its bottom lies 10 points under the text,
         // so it is 10 + 42 + 10 = 62 tall.
         s.pin(card, A::bottom, text, A::bottom, 10);
         auto after = s.label("After");
         s.pin(after, A::top, card, A::bottom, 5);
         // The two labels have different parents, so the position inside the card must be
         // converted: 20 + 10 = 30 in the root view.
         s.pin(after, A::leading, text, A::leading);
         s.layout();
         // 510 points of text in 330-point lines.
         EXPECT_EQ(text->frame(), (CGRect{10, 10, 330, 2 * lineHeight}));
         // The top is the safe area's 47 plus 10. The text's frame above is relative to the card,
         // this one to the root view.
         EXPECT_EQ(card->frame(), (CGRect{20, 57, 350, 2 * lineHeight + 20}));
         EXPECT_EQ(after->frame().origin, (CGPoint{30, card->frame().maxY() + 5}));
         // Taken out of the card, the label leaves its constraints behind and the rest holds.
         text->removeFromSuperview();
         s.layout();
         // Out of the tree the label is no longer laid out and keeps its last frame.
         EXPECT_EQ(text->frame(), (CGRect{10, 10, 330, 2 * lineHeight}));
         // Only the vertical position is checked now, because the left edge hung on the label that
         // was removed.
         EXPECT_EQ(after->frame().minY(), card->frame().maxY() + 5);
         EXPECT_EQ(card->frame().minY(), 57);
     }},
    {"RequiredConflictIsReportedAndBroken",
     [](Layout& s) {
         // The edges ask for 390 - 16 - 16 = 358 points and the last constraint for 100. All are
         // required, so one of the three has to give way.
         auto v = s.box();
         s.pin(v, A::leading, s.root, A::leading, 16);
         s.pin(v, A::trailing, s.root, A::trailing, -16);
         s.fixed(v, A::top, 0);
         s.fixed(v, A::height, 10);
         auto width = s.fixed(v, A::width, 100);
         // The report names the broken constraint by this identifier.
         width->setIdentifier("fixedWidth");
         // Started after the constraints are set up, so it holds just what the layout pass writes.
         testsupport::ConsoleCapture console;
         s.layout();
         ASSERT_EQ(console.lines.size(), 1u);
         const std::string& line = console.lines[0];
         EXPECT_NE(line.find("UIView.leading == UIView.leading + 16"), std::string::npos) << line;
         EXPECT_NE(line.find("UIView.trailing == UIView.trailing - 16"), std::string::npos) << line;
         EXPECT_NE(line.find("Breaking \"fixedWidth\" UIView.width == 100"), std::string::npos) << line;
         EXPECT_EQ(line.find("height"), std::string::npos) << line; // not part of the clash
         EXPECT_EQ(v->frame(), (CGRect{16, 0, 358, 10}));
         // The next pass keeps it broken without saying so again; lifting the clash mends it.
         s.root->setNeedsLayout();
         s.layout();
         EXPECT_EQ(console.lines.size(), 1u);
         // Just below 1000 it is a wish rather than a requirement, so it can lose to the edges
         // without a conflict.
         width->setPriority(999);
         s.layout();
         EXPECT_EQ(v->frame().width(), 358);
     }},
    {"WeakWishLosesToRequiredInequality",
     [](Layout& s) {
         // A wish that cannot be met is followed as closely as the required limits allow: 500
         // becomes 200, and a leading edge of 0 becomes 30.
         auto v = s.box();
         s.fixed(v, A::width, 500, R::equal, 250);
         s.fixed(v, A::width, 200, R::lessThanOrEqual);
         s.pin(v, A::leading, s.root, A::leading, 0, R::equal, 250);
         s.pin(v, A::leading, s.root, A::leading, 30, R::greaterThanOrEqual);
         s.fixed(v, A::height, 20);
         s.fixed(v, A::top, 5);
         s.layout();
         EXPECT_EQ(v->frame(), (CGRect{30, 5, 200, 20}));
     }},
    {"HuggingAgainstCompression",
     [](Layout& s) {
         // Two labels fill a row between the screen's edges: wider than their text, the one
         // that hugs less grows; narrower, the one that resists less shrinks.
         auto left = s.label("Left"), right = s.label("Right");
         s.pin(left, A::leading, s.root, A::leading, 16);
         s.pin(right, A::leading, left, A::trailing, 8);
         // Kept so that the row can be narrowed later through its constant.
         auto end = s.pin(right, A::trailing, s.root, A::trailing, -16);
         for (const auto& l : {left, right})
             s.pin(l, A::top, s.root, A::top, 200);
         // One step above the other label's priority is enough to decide which of them keeps its
         // text width.
         left->setContentHuggingPriority(251, Axis::horizontal);
         s.layout();
         EXPECT_EQ(left->frame().width(), widthOf(left));
         EXPECT_EQ(right->frame().maxX(), 390 - 16);
         // The priorities change places, so the extra width must move to the left label.
         left->setContentHuggingPriority(250, Axis::horizontal);
         right->setContentHuggingPriority(251, Axis::horizontal);
         s.layout();
         EXPECT_EQ(right->frame().width(), widthOf(right));
         EXPECT_EQ(left->frame().width(), 390 - 16 - 8 - 16 - widthOf(right));
         // Leave 60 points for both: the right one resists less and gives up what is missing.
         end->setConstant(-(390 - 16 - 8 - 60));
         right->setContentCompressionResistancePriority(749, Axis::horizontal);
         s.layout();
         EXPECT_EQ(left->frame().width(), widthOf(left));
         // The left label keeps its whole text width and the right one gets the rest of the 60
         // points.
         EXPECT_EQ(right->frame().width(), 60 - widthOf(left));
         EXPECT_EQ(left->frame().height(), lineHeight);
     }},
};

class LayoutShapesTest : public ::testing::TestWithParam<Shape> {};

} // namespace

// Each row gets a new Layout, so no view, constraint or console line of one shape reaches the
// next.
TEST_P(LayoutShapesTest, SolvesTheShape) {
    Layout screen;
    GetParam().buildAndCheck(screen);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, LayoutShapesTest, ::testing::ValuesIn(shapes),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs the same checks in portrait, landscape and portrait again on one set of constraints, so the
// layout has to follow the window's size without anything being rebuilt.
TEST(LayoutRotation, TheSameScreenIsLaidOutAgainInLandscapeAndBack) {
    Layout s;
    PreGame screen(s);
    s.layout();
    screen.check(s);
    CGRect portraitDescription = screen.description->frame();
    auto rotate = [&](UIInterfaceOrientation orientation) {
        // The screen turns first, since the window then takes its new size from the screen's
        // bounds.
        UIScreen::main()->setInterfaceOrientation(orientation);
        s.window->setFrame(UIScreen::main()->bounds());
        s.layout();
    };
    rotate(UIInterfaceOrientation::landscapeRight);
    EXPECT_EQ(s.root->bounds().size, (CGSize{844, 390}));
    screen.check(s);
    // The description goes from 350 to 804 points wide, and so from three lines to two.
    EXPECT_GT(screen.description->frame().width(), portraitDescription.width());
    EXPECT_LT(screen.description->frame().height(), portraitDescription.height());
    rotate(UIInterfaceOrientation::portrait);
    screen.check(s);
    // Turning back gives exactly the first frame, so nothing from the landscape pass is left
    // behind.
    EXPECT_EQ(screen.description->frame(), portraitDescription);
}

// Loads a whole screen from text, puts it in the window and then moves a button through its
// constraint outlet.
TEST(LayoutInterfaceFile, ConstraintsOfAFileLayOutTheScreenAndTheirOutletsMoveIt) {
    Layout s;
    // In the file a constraint belongs to the object that lists it, which is its first item. Where
    // no second attribute is given the first one is used again, and where no priority is given the
    // constraint is required. An id lets other objects and the outlets refer to it.
    const char* file = R"({
      "owner": "LayoutNibVC",
      "objects": [
        { "class": "UIView", "id": "root", "properties": { "frame": [0, 0, 390, 844] },
          "subviews": [
            { "class": "UILabel", "id": "description",
              "properties": { "text": "Everyone acts out the word on the screen; the one holding it guesses.",
                              "numberOfLines": 0, "verticalCompressionResistancePriority": 1000 },
              "constraints": [
                { "firstAttribute": "top", "second": "safeArea", "constant": 16 },
                { "firstAttribute": "leading", "second": "superview", "secondAttribute": "leadingMargin" },
                { "firstAttribute": "trailing", "second": "superview", "secondAttribute": "trailingMargin" } ] },
            { "class": "UIButton", "id": "next",
              "properties": { "title": "Next", "horizontalContentHuggingPriority": 251 },
              "constraints": [
                { "id": "bottom", "firstAttribute": "bottom", "second": "safeArea", "constant": -20,
                  "priority": 999 },
                { "firstAttribute": "centerX", "second": "superview" },
                { "firstAttribute": "width", "relation": "greaterThanOrEqual", "constant": 120,
                  "priority": 750 },
                { "firstAttribute": "top", "relation": "greaterThanOrEqual", "second": "description",
                  "secondAttribute": "bottom", "constant": 8 } ] }
          ] }
      ],
      "outlets": { "view": "root", "lblDescription": "description", "btnNext": "next",
                   "cnBottomOfNext": "bottom" }
    })";
    auto owner = std::make_shared<LayoutNibVC>();
    // Fills the owner's view and outlets; this comes before the owner is shown, so the window gets
    // the view from the file.
    ASSERT_TRUE(UINib::fromText(file, "LayoutNibVC.json")->instantiate(owner));
    // Takes the place of the empty controller that Layout made, so s.root is no longer the view on
    // screen.
    s.window->setRootViewController(owner);
    s.layout();
    auto root = owner->view();
    auto description = owner->lblDescription.lock();
    auto next = owner->btnNext.lock();
    // Read after the layout and from the new root view, whose insets the expected frames are built
    // on.
    UIEdgeInsets safe = root->safeAreaInsets(), margins = root->layoutMargins();
    EXPECT_EQ(margins.left, 16);
    CGRect d = description->frame();
    EXPECT_EQ(d.origin, (CGPoint{margins.left, safe.top + 16}));
    EXPECT_EQ(d.width(), 390 - margins.left - margins.right);
    // The height must be what the label itself asks for at the width it was given.
    EXPECT_EQ(d.height(), description->sizeThatFits({d.width(), 0}).height);
    EXPECT_GT(d.height(), lineHeight); // wrapped
    CGRect n = next->frame();
    EXPECT_EQ(n.width(), 120); // the wish for 120 beats hugging the title
    EXPECT_EQ(n.height(), next->intrinsicContentSize().height);
    EXPECT_DOUBLE_EQ(n.midX(), 195);
    // 844 - 34 - 20 = 790.
    EXPECT_EQ(n.maxY(), 844 - safe.bottom - 20);
    // The outlet's constant moves the button, as far as the description (which will not be
    // squeezed) lets it.
    owner->cnBottomOfNext.lock()->setConstant(-300);
    s.layout();
    EXPECT_EQ(next->frame().maxY(), 844 - safe.bottom - 300);
    // The button's bottom would be at 844 - 34 - 800 = 10, above the description. This constraint
    // has priority 999, so the required gap of 8 under the description wins.
    owner->cnBottomOfNext.lock()->setConstant(-800);
    s.layout();
    EXPECT_EQ(next->frame().minY(), description->frame().maxY() + 8);
}

namespace {

// Checks that constraints between a scroll view and its content decide how far it scrolls, and
// that a width taken from the scroll view means its frame.
TEST(LayoutScrollContent, EdgesPinnedInsideAScrollViewSizeItsContentAndItsWidthIsItsFrame) {
    Layout s;
    auto scroll = std::make_shared<UIScrollView>();
    s.root->addSubview(scroll);
    // Gives the scroll view the whole screen, 390 x 844.
    for (A edge : {A::top, A::bottom, A::leading, A::trailing})
        s.pin(scroll, edge, s.root, edge);
    auto content = std::make_shared<UIView>();
    scroll->addSubview(content);
    // The same four edges mean something else here: pinned to its own scroll view, the content
    // sets the content size and is not stretched to the frame.
    for (A edge : {A::top, A::bottom, A::leading, A::trailing})
        s.pin(content, edge, scroll, edge);
    // The edges alone leave the width open. Tying it to the scroll view's frame gives 390, so
    // there is nothing to scroll sideways.
    s.pin(content, A::width, scroll, A::width);
    auto tall = s.fixed(content, A::height, 2000);
    s.layout();
    EXPECT_EQ(content->frame(), (CGRect{0, 0, 390, 2000}));
    EXPECT_EQ(scroll->contentSize(), (CGSize{390, 2000}));

    // Shorter than the frame, the content keeps its own height instead of being stretched to it.
    tall->setConstant(300);
    s.layout();
    EXPECT_EQ(content->frame().height(), 300);
    // The content size follows the content down to 300, though the frame is 844 tall.
    EXPECT_EQ(scroll->contentSize(), (CGSize{390, 300}));

    // A scroll view whose content nothing pins keeps the size its owner gives it.
    auto table = std::make_shared<UIScrollView>();
    s.root->addSubview(table);
    s.fixed(table, A::height, 100);
    // Set by hand, as an owner that works out its own content would do. With no constraint
    // reaching inside the scroll view, the layout pass must not overwrite it.
    table->setContentSize({10, 5000});
    s.layout();
    EXPECT_EQ(table->contentSize(), (CGSize{10, 5000}));
}

} // namespace
