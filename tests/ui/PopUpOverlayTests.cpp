/*
 * Checks how PopUpOverlay takes its content and itself off the screen for its presentation types,
 * stepping the run loop's clock by exact amounts instead of waiting. The fixture nests a blur
 * image view and a content view in an overlay inside a host; tests start a removal, advance time,
 * and compare model frames, presentation frames and superviews. A completion has to run once,
 * after both views are out of the tree. A removal detaches the views, so a test that wants another
 * one must call SetUp again.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "tests/support/Harness.h"
#include "ui/DeviceGlobals.h"
#include "ui/PopUpOverlay.h"

#include <gtest/gtest.h>

namespace {

using Type = PopUpOverlay::PopUpPresentType;

class PopUpOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        host->addSubview(overlay);
        overlay->addSubview(blur);
        // Added after the blur view, which makes it the front-most subview, the one the close
        // action picks.
        overlay->addSubview(content);
        overlay->imgVBlur = blur;
        // An image is needed here because removed() recognises the cleared blur by its absence.
        blur->setImage(std::make_shared<UIImage>());
    }
    std::function<void()> note() {
        return [this] {
            // The completion comes only after both views have left the tree.
            EXPECT_FALSE(content->superview());
            EXPECT_FALSE(overlay->superview());
            ++completions;
        };
    }
    // The blur view itself is not expected to leave the overlay; a removal just drops its image.
    bool removed() const { return !content->superview() && !overlay->superview() && !blur->image(); }

    testsupport::Harness harness;
    std::shared_ptr<UIView> host = std::make_shared<UIView>(CGRect{0, 0, 390, 844});
    std::shared_ptr<PopUpOverlay> overlay = std::make_shared<PopUpOverlay>(CGRect{0, 0, 390, 844});
    std::shared_ptr<UIImageView> blur = std::make_shared<UIImageView>();
    std::shared_ptr<UIView> content = std::make_shared<UIView>(CGRect{45, 300, 300, 200});
    int completions = 0;
};

TEST_F(PopUpOverlayTest, WithoutAnimationEverythingIsGoneBeforeTheCallReturns) {
    overlay->removeOverlay(content, note());
    EXPECT_TRUE(removed());
    EXPECT_EQ(completions, 1);
}

TEST_F(PopUpOverlayTest, EachTypeEndsWhereItShouldAfterThreeTenthsOfASecond) {
    struct Case {
        Type type;
        CGRect end;
    };
    // On a device with a notch the content stops 34 points short of the lower edge: a screen 844
    // high gives 810.
    CGFloat bottom = hasNotch() ? screenHeight() - 34 : screenHeight();
    // From {45, 300, 300, 200}, the bottom and right types move the content and keep its size,
    // while the top and left types move it to the edge and then collapse its height or width to 0.
    const std::vector<Case> cases{
        {Type::bottom, {45, bottom, 300, 200}},
        {Type::bottomToCenter, {45, bottom, 300, 200}},
        {Type::rightToCenter, {screenWidth(), 300, 300, 200}},
        {Type::topToCenter, {45, 0, 300, 0}},
        {Type::leftToCenter, {0, 300, 0, 200}},
    };
    for (const auto& c : cases) {
        // The previous round detached the views and cleared the image, so the tree is rebuilt; the
        // frame and the counter are leftovers too and are reset below.
        SetUp();
        content->setFrame({45, 300, 300, 200});
        completions = 0;
        overlay->type = c.type;
        overlay->removeOverlay(content, note());
        // Stopping at 0.29 and then adding 0.01 pins the total at 0.3 seconds, for the removals in
        // one stage and those in two.
        RunLoop::main().advance(0.29);
        EXPECT_EQ(completions, 0) << static_cast<int>(c.type);
        RunLoop::main().advance(0.01);
        EXPECT_EQ(content->frame(), c.end) << static_cast<int>(c.type);
        EXPECT_EQ(completions, 1) << static_cast<int>(c.type);
        EXPECT_TRUE(removed());
    }
}

TEST_F(PopUpOverlayTest, TwoStageRemovalsMoveFirstThenCollapse) {
    overlay->type = Type::topToCenter;
    overlay->removeOverlay(content, note());
    // The top type spends 0.2 seconds moving and 0.1 collapsing.
    RunLoop::main().advance(0.2);
    EXPECT_EQ(content->presentationFrame(), (CGRect{45, 0, 300, 200})); // the collapse starts from here
    RunLoop::main().advance(0.05);
    // The model frame takes its final value as soon as the stage starts, while the presentation
    // frame shows what is on screen. Halfway through the collapse the first has height 0 and the
    // second does not.
    EXPECT_EQ(content->frame().size.height, 0);
    EXPECT_GT(content->presentationFrame().size.height, 0);
    EXPECT_TRUE(content->superview());
    RunLoop::main().advance(0.05);
    EXPECT_TRUE(removed());

    SetUp();
    content->setFrame({45, 300, 300, 200});
    overlay->type = Type::leftToCenter;
    overlay->removeOverlay(content);
    // The left type splits the same 0.3 seconds differently: 0.05 to move, 0.25 to collapse.
    RunLoop::main().advance(0.05);
    EXPECT_EQ(content->presentationFrame(), (CGRect{0, 300, 300, 200}));
    RunLoop::main().advance(0.25);
    EXPECT_EQ(content->frame(), (CGRect{0, 300, 0, 200}));
    EXPECT_TRUE(removed());
}

TEST_F(PopUpOverlayTest, AnInterruptedAnimationEndsTheChain) {
    overlay->type = Type::topToCenter;
    overlay->removeOverlay(content, note());
    RunLoop::main().advance(0.1);
    // Cutting off the first stage means it does not count as finished, so the collapse, the
    // removal and the completion never follow. The model frame already holds the end of the move,
    // hence y is 0 with the full height kept.
    content->layer().removeAllAnimations();
    RunLoop::main().advance(1);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(content->superview());
    EXPECT_EQ(content->frame(), (CGRect{45, 0, 300, 200}));
}

TEST_F(PopUpOverlayTest, TheCloseActionShrinksTheFrontMostSubviewOnlyWhenAllowed) {
    overlay->type = Type::center;
    // shouldOutSideClick has not been set yet, so the tap is ignored and the content stays.
    overlay->btnCloseTapped(nullptr);
    RunLoop::main().advance(1);
    EXPECT_TRUE(content->superview());

    overlay->shouldOutSideClick = true;
    overlay->btnCloseTapped(nullptr);
    RunLoop::main().advance(0.15);
    EXPECT_LT(content->presentationTransform().a, 1);
    RunLoop::main().advance(0.15);
    EXPECT_EQ(content->transform(), CGAffineTransform::makeScale(0.01, 0.01));
    EXPECT_TRUE(removed());
    EXPECT_TRUE(blur->superview() == overlay); // only the front-most subview goes

    // This local host shadows the fixture's, which keeps the empty overlay in a tree of its own.
    auto host = std::make_shared<UIView>();
    auto empty = std::make_shared<PopUpOverlay>();
    host->addSubview(empty);
    empty->shouldOutSideClick = true;
    empty->btnCloseTapped(nullptr);
    RunLoop::main().advance(1);
    EXPECT_EQ(empty->superview(), host) << "no subviews: nothing happens";
}

TEST_F(PopUpOverlayTest, AnOverlayWithoutItsImageViewIsRemovedAllTheSame) {
    // Without the reference there is no image to clear, so the blur view keeps its own; the rest
    // of the removal must not depend on it. The type is left at its default, so the completion has
    // run by the next line.
    overlay->imgVBlur.reset();
    overlay->removeOverlay(content, note());
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(blur->image());
}

} // namespace
