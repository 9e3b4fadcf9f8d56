/*
 * Checks the view tree: hit testing, coordinate conversion, subview order, first responder and
 * layout. Tests build small trees under a 300-point root or in a window, change one thing and read
 * the result back directly, with no clock to advance. Points are given in the coordinates of the
 * view that is asked, so the nested frames have to be subtracted on the way down.
 */
#include "platform/uikit/UIView.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

// Agrees to become first responder, so that a bare view can take focus in the test.
class FocusView : public UIView {
public:
    using UIView::UIView;
    bool canBecomeFirstResponder() const override { return true; }
};

// Counts its layout passes. The override only counts, so the number is exactly how often
// layoutSubviews() was called.
class CountingView : public UIView {
public:
    using UIView::UIView;
    void layoutSubviews() override { ++layouts; }
    int layouts = 0;
};

class UIViewTest : public ::testing::Test {
protected:
    testsupport::Harness harness;
    std::shared_ptr<UIView> root = std::make_shared<UIView>(CGRect{0, 0, 300, 300});
};

TEST_F(UIViewTest, HitTestingSkipsViewsThatTakeNoTouches) {
    struct Case {
        const char* name;
        std::function<void(UIView&)> change;
        bool reachable;
    };
    const std::vector<Case> cases{
        {"plain", [](UIView&) {}, true},
        {"hidden", [](UIView& v) { v.setHidden(true); }, false},
        {"alpha below 0.01", [](UIView& v) { v.setAlpha(0.009); }, false},
        {"alpha 0.01", [](UIView& v) { v.setAlpha(0.01); }, true},
        {"no user interaction", [](UIView& v) { v.setUserInteractionEnabled(false); }, false},
    };
    for (const auto& c : cases) {
        auto parent = std::make_shared<UIView>(CGRect{10, 10, 100, 100});
        auto child = std::make_shared<UIView>(CGRect{10, 10, 20, 20});
        parent->addSubview(child);
        root->addSubview(parent);
        // The change is made to the parent and not to the child, so each false case shows that a
        // view taking no touches also shuts off its subviews.
        c.change(*parent);
        // In the parent the point is 25 - 10 = 15, and in the child 15 - 10 = 5, well inside its
        // 20-point square.
        auto hit = root->hitTest({25, 25}, nullptr);
        EXPECT_EQ(hit == child, c.reachable) << c.name;
        EXPECT_NE(hit, parent) << c.name;
        // Leaves the root empty, so the next case is not hit through this one's views.
        parent->removeFromSuperview();
    }
}

TEST_F(UIViewTest, LaterSubviewsAreOnTopAndPointsOutsideTheBoundsMiss) {
    auto below = std::make_shared<UIView>(CGRect{0, 0, 100, 100});
    auto above = std::make_shared<UIView>(CGRect{50, 50, 100, 100});
    root->addSubview(below);
    root->addSubview(above);
    EXPECT_EQ(root->hitTest({60, 60}, nullptr), above);
    root->bringSubviewToFront(below);
    EXPECT_EQ(root->hitTest({60, 60}, nullptr), below);
    auto outside = std::make_shared<UIView>(CGRect{90, 0, 100, 20});
    below->addSubview(outside);
    // The point lies within `outside` (x 90 to 190) but past the right edge of `below` at 100, and
    // `above` starts at y 50, so only the root is left.
    EXPECT_EQ(root->hitTest({150, 10}, nullptr), root); // a subview sticking out is not hit there
}

TEST_F(UIViewTest, CoordinatesFollowFramesBoundsAndScale) {
    auto a = std::make_shared<UIView>(CGRect{100, 100, 100, 100});
    auto b = std::make_shared<UIView>(CGRect{10, 20, 50, 50});
    root->addSubview(a);
    a->addSubview(b);
    EXPECT_EQ(b->convertPoint({0, 0}, root.get()), (CGPoint{110, 120}));
    EXPECT_EQ(root->convertPoint({110, 120}, b.get()), (CGPoint{0, 0}));
    a->setTransform(CGAffineTransform::makeScale(0.5, 0.5));
    // Scaled about the centre (150, 150): b's origin (10, 20) in a lies 40 and 30 from it.
    EXPECT_EQ(b->convertPoint({0, 0}, root.get()), (CGPoint{130, 135}));
    // At half size a covers 125 to 175 on both axes, so 126 is just inside and 124 just outside.
    EXPECT_EQ(root->hitTest({126, 126}, nullptr), a);
    EXPECT_EQ(root->hitTest({124, 124}, nullptr), root);
    EXPECT_EQ(root->hitTest({131, 136}, nullptr), b);
}

TEST_F(UIViewTest, TheTreeKeepsOrderAndMovesViewsBetweenParents) {
    auto a = std::make_shared<UIView>(), b = std::make_shared<UIView>(), c = std::make_shared<UIView>();
    root->addSubview(a);
    root->addSubview(b);
    // The second argument is the sibling that c goes beneath, hence a, c, b.
    root->insertSubview(c, b);
    EXPECT_EQ(root->subviews(), (std::vector<std::shared_ptr<UIView>>{a, c, b}));
    // Adding b to a new parent also takes it out of the old one; there is no separate removal.
    a->addSubview(b);
    EXPECT_EQ(root->subviews(), (std::vector<std::shared_ptr<UIView>>{a, c}));
    EXPECT_EQ(b->superview(), a);
    b->setTag(7);
    EXPECT_EQ(root->viewWithTag(7), b);
    EXPECT_FALSE(root->viewWithTag(8));
    std::weak_ptr<UIView> weak = b;
    b->removeFromSuperview();
    b.reset();
    EXPECT_TRUE(weak.expired());
}

TEST_F(UIViewTest, LeavingTheWindowEndsFirstResponder) {
    auto window = std::make_shared<UIWindow>();
    auto field = std::make_shared<FocusView>(CGRect{0, 0, 10, 10});
    window->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_EQ(field->window(), window);
    field->removeFromSuperview();
    // The field was never told to resign, so leaving the window has to clear both its own state
    // and the shared current responder.
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_FALSE(UIResponder::currentFirstResponder());
}

TEST_F(UIViewTest, LayoutRunsOncePerChangeAndSafeAreaFollowsTheDevice) {
    auto window = std::make_shared<UIWindow>();
    auto view = std::make_shared<CountingView>(window->bounds());
    window->addSubview(view);
    window->layoutIfNeeded();
    // Nothing changed since the last pass, so this call must not lay out again.
    window->layoutIfNeeded();
    EXPECT_EQ(view->layouts, 1);
    view->setFrame({0, 0, 100, 100});
    window->layoutIfNeeded();
    EXPECT_EQ(view->layouts, 2);
    // The default phone has a 47-point sensor housing and a 34-point home indicator.
    EXPECT_EQ(view->safeAreaInsets(), (UIEdgeInsets{47, 0, 0, 0}));
    view->setFrame(window->bounds());
    EXPECT_EQ(view->safeAreaInsets(), (UIEdgeInsets{47, 0, 34, 0}));
}

} // namespace
