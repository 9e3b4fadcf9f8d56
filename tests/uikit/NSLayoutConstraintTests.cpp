/*
 * Builds small view trees, relates them by constraints and compares the frames after a layout
 * pass. The helpers create and activate a constraint in one call, and layout() then resolves all
 * of them from the root, which measures 400 by 800. A constraint reads as first attribute = second
 * attribute * multiplier + constant, or an inequality of the same form. Frames are in the
 * superview's coordinates, which matters once views are nested.
 */
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

#include <gtest/gtest.h>

using A = NSLayoutConstraint::Attribute;
using R = NSLayoutConstraint::Relation;

namespace {

class NSLayoutConstraintTests : public ::testing::Test {
protected:
    // The constant comes before the multiplier here because most calls need only the constant; the
    // constructor takes them the other way round.
    std::shared_ptr<NSLayoutConstraint> pin(const std::shared_ptr<UIView>& a, A first,
                                            const std::shared_ptr<UIView>& b, A second, CGFloat constant = 0,
                                            CGFloat multiplier = 1, R relation = R::equal) {
        auto c = std::make_shared<NSLayoutConstraint>(a, first, relation, b, second, multiplier, constant);
        c->setActive(true);
        return c;
    }
    // Has no second view, so the right side of the relation is just the constant.
    std::shared_ptr<NSLayoutConstraint> fixed(const std::shared_ptr<UIView>& a, A attribute, CGFloat constant,
                                              R relation = R::equal) {
        auto c = std::make_shared<NSLayoutConstraint>(a, attribute, relation, nullptr, A::notAnAttribute, 1,
                                                      constant);
        c->setActive(true);
        return c;
    }
    void layout() { root->layoutIfNeeded(); }

    std::shared_ptr<UIView> root = std::make_shared<UIView>(CGRect{0, 0, 400, 800});
    // The starting frame matches none of the expected ones, so a layout pass that did nothing
    // would be noticed.
    std::shared_ptr<UIView> box = std::make_shared<UIView>(CGRect{5, 5, 10, 10});
    void SetUp() override { root->addSubview(box); }
};

} // namespace

TEST_F(NSLayoutConstraintTests, EdgesPinnedToTheSuperview) {
    auto top = pin(box, A::top, root, A::top, 20);
    pin(box, A::leading, root, A::leading, 16);
    // This reads root.trailing = box.trailing + 16, which puts the box's right edge at 384. With
    // the box named first the constant would have to be -16.
    pin(root, A::trailing, box, A::trailing, 16); // the superview first, as files often say
    pin(box, A::bottom, root, A::bottom, -30);
    // Activating constraints switches the translation off for the box but not for the superview,
    // even where the superview is the first item.
    EXPECT_FALSE(box->translatesAutoresizingMaskIntoConstraints());
    EXPECT_TRUE(root->translatesAutoresizingMaskIntoConstraints());
    layout();
    // The width is 400 - 16 - 16 = 368, and the height runs from 20 to 800 - 30, which is 750.
    EXPECT_EQ(box->frame(), (CGRect{16, 20, 368, 750}));
    // Changing the constant moves the view at the next layout pass.
    top->setConstant(100);
    EXPECT_TRUE(root->needsLayout());
    layout();
    EXPECT_EQ(box->frame(), (CGRect{16, 100, 368, 670}));
}

TEST_F(NSLayoutConstraintTests, FixedSizeCentredAndAspect) {
    fixed(box, A::width, 200);
    pin(box, A::height, box, A::width, 0, 0.5); // aspect 2:1
    pin(box, A::centerX, root, A::centerX);
    auto y = pin(box, A::centerY, root, A::centerY, 10);
    layout();
    // The height is half of 200. The centre lies at 400 + 10 = 410, so the top is at 410 - 50 =
    // 360.
    EXPECT_EQ(box->frame(), (CGRect{100, 360, 200, 100}));
    // The centre has to be released before the top is pinned: with the height fixed, one asks for
    // a top of 360 and the other for 0, and both are required.
    y->setActive(false);
    pin(box, A::top, root, A::top);
    layout();
    EXPECT_EQ(box->frame(), (CGRect{100, 0, 200, 100}));
}

TEST_F(NSLayoutConstraintTests, SiblingsChainAndProportionalSizes) {
    auto second = std::make_shared<UIView>();
    auto third = std::make_shared<UIView>();
    root->addSubview(second);
    root->addSubview(third);
    // Listed backwards on purpose: third hangs below second, which hangs below box.
    pin(third, A::top, second, A::bottom, 8);
    pin(second, A::top, box, A::bottom, 8);
    pin(box, A::top, root, A::top, 10);
    for (auto& v : {box, second, third}) {
        fixed(v, A::height, 50);
        pin(v, A::leading, root, A::leading);
        pin(v, A::width, root, A::width, 0, 0.5);
    }
    layout();
    // Each top is the previous top plus 50 of height and 8 of gap: 10, 68, 126. The width is half
    // of the root's 400.
    EXPECT_EQ(box->frame(), (CGRect{0, 10, 200, 50}));
    EXPECT_EQ(second->frame(), (CGRect{0, 68, 200, 50}));
    EXPECT_EQ(third->frame(), (CGRect{0, 126, 200, 50}));
}

TEST_F(NSLayoutConstraintTests, HigherPrioritiesWinAndInequalitiesClamp) {
    pin(box, A::leading, root, A::leading, 10);
    auto weak = fixed(box, A::width, 300);
    // The priority changes on a constraint that is already active, so the change has to reach the
    // installed one.
    weak->setPriority(250);
    pin(box, A::trailing, root, A::trailing, -10); // required: wins over the weak width
    fixed(box, A::height, 500)->setPriority(500);  // a wish the required inequality clamps
    fixed(box, A::height, 120, R::lessThanOrEqual);
    pin(box, A::top, root, A::top);
    layout();
    // The edges at 10 and 390 give a width of 380 instead of 300, and the height wish of 500 gets
    // as close as the limit allows, 120.
    EXPECT_EQ(box->frame(), (CGRect{10, 0, 380, 120}));
}

TEST_F(NSLayoutConstraintTests, AnOpenAxisTakesTheIntrinsicSize) {
    auto label = std::make_shared<UILabel>();
    root->addSubview(label);
    label->setText("Hello");
    pin(label, A::centerX, root, A::centerX);
    pin(label, A::top, root, A::top, 40);
    layout();
    // The label has a position but no width or height constraint, so both dimensions must come
    // from its text. Centring then works with that width.
    CGSize natural = label->intrinsicContentSize();
    EXPECT_GT(natural.width, 0);
    EXPECT_EQ(label->frame().size, natural);
    EXPECT_DOUBLE_EQ(label->frame().midX(), 200);
    EXPECT_EQ(label->frame().origin.y, 40);
}

TEST_F(NSLayoutConstraintTests, ConstraintsAcrossLevelsAndDeactivation) {
    auto container = std::make_shared<UIView>(CGRect{50, 100, 300, 300});
    root->addSubview(container);
    auto inner = std::make_shared<UIView>();
    container->addSubview(inner);
    // The inner view is pinned to the root, two levels up.
    auto c = pin(inner, A::top, root, A::top, 150);
    pin(inner, A::leading, container, A::leading, 0);
    fixed(inner, A::width, 10);
    fixed(inner, A::height, 10);
    // The other three constraints stay within the container, so the root holds just the one that
    // reaches up to it.
    EXPECT_EQ(root->constraints().size(), 1u); // installed on the common ancestor
    layout();
    // The top is 150 in the root but the container starts at 100, so the frame inside the
    // container says 50.
    EXPECT_EQ(inner->frame(), (CGRect{0, 50, 10, 10}));
    c->setActive(false);
    EXPECT_TRUE(root->constraints().empty());
    // Views in different trees cannot be related.
    auto stray = std::make_shared<UIView>();
    auto lost = std::make_shared<NSLayoutConstraint>(stray, A::top, R::equal, root, A::top, 1, 0);
    // The stray view has no superview and so shares no ancestor with the root. Activation then
    // leaves the constraint inactive, which callers can see from isActive().
    lost->setActive(true);
    EXPECT_FALSE(lost->isActive());
}
