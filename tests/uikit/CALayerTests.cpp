#include "platform/uikit/CALayer.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIView.h"
#include "platform/uikit/nib/UINib.h"
#include "tests/support/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace {

TEST(CALayerTests, AShadowReachesPastTheBoundsByItsOffsetAndBlur) {
    UIView view(CGRect{0, 0, 100, 50});
    EXPECT_FALSE(view.layer().hasShadow()); // no opacity by default
    EXPECT_EQ(view.layer().shadowOutsets(), UIEdgeInsets{});
    view.layer().setShadowOpacity(0.5f);
    view.layer().setShadowRadius(4);
    view.layer().setShadowOffset({0, 10});
    ASSERT_TRUE(view.layer().hasShadow());
    // The blur spreads 1.5 radii (and a point); the offset moves it all down.
    const UIEdgeInsets out = view.layer().shadowOutsets();
    EXPECT_EQ(out.left, 7);
    EXPECT_EQ(out.right, 7);
    EXPECT_EQ(out.top, 0);
    EXPECT_EQ(out.bottom, 17);
    // A path well outside the bounds reaches as far as the path does.
    view.layer().setShadowPath(CGPath::rect({150, 0, 20, 20}));
    EXPECT_EQ(view.layer().shadowOutsets().right, 170 + 7 - 100);
    // A clear shadow colour, or masking to bounds, draws none.
    view.layer().setShadowColor(UIColor::clear());
    EXPECT_FALSE(view.layer().hasShadow());
    view.layer().setShadowColor(UIColor::black());
    view.layer().setMasksToBounds(true);
    EXPECT_FALSE(view.layer().hasShadow());
}

TEST(CALayerTests, InterfaceFilesSetTheShadowByItsKeyPath) {
    const char* const file = R"({"objects": [{"class": "UIView", "properties": {"frame": [0, 0, 80, 80],
      "layer.shadowColor": "#FF0000", "layer.shadowOpacity": 0.3, "layer.shadowOffset": [2, 4],
      "layer.shadowRadius": 6}}]})";
    testsupport::ConsoleCapture console;
    auto objects = UINib::fromText(file, "Card.json")->instantiate(nullptr);
    ASSERT_TRUE(objects && !objects->empty());
    auto view = std::dynamic_pointer_cast<UIView>(objects->front());
    ASSERT_TRUE(view);
    EXPECT_FLOAT_EQ(view->layer().shadowOpacity(), 0.3f);
    EXPECT_EQ(view->layer().shadowOffset(), (CGSize{2, 4}));
    EXPECT_EQ(view->layer().shadowRadius(), 6);
    ASSERT_TRUE(view->layer().shadowColor());
    EXPECT_EQ(view->layer().shadowColor()->cgColor(), (CGColor{1, 0, 0, 1}));
    EXPECT_TRUE(console.lines.empty());
}

} // namespace
