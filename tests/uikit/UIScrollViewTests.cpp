#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIWindow.h"

#include <gtest/gtest.h>

namespace {

class ScrollCounter : public UIScrollViewDelegate {
public:
    int scrolls = 0;
    void scrollViewDidScroll(UIScrollView&) override { ++scrolls; }
};

} // namespace

TEST(UIScrollViewTests, OffsetsStayWithinTheContentAndItsInsets) {
    auto scroll = std::make_shared<UIScrollView>(CGRect{0, 0, 300, 400});
    auto counter = std::make_shared<ScrollCounter>();
    scroll->setScrollDelegate(counter);
    scroll->setContentSize({300, 1000});
    scroll->setContentInset({10, 0, 20, 0});
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, -10}));
    scroll->scrollBy(0, 5000);
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, 620}));
    EXPECT_EQ(scroll->bounds().origin, (CGPoint{0, 620}));
    scroll->scrollBy(0, -5000);
    EXPECT_EQ(scroll->contentOffset(), (CGPoint{0, -10}));
    EXPECT_EQ(counter->scrolls, 3);
    scroll->setScrollEnabled(false);
    scroll->scrollBy(0, 100);
    EXPECT_EQ(scroll->contentOffset().y, -10);
}

TEST(UIScrollViewTests, DraggingMovesTheContentWithTheFinger) {
    auto window = std::make_shared<UIWindow>(CGRect{0, 0, 300, 400});
    window->setHidden(false);
    auto scroll = std::make_shared<UIScrollView>(CGRect{0, 0, 300, 400});
    scroll->setContentSize({300, 1000});
    window->addSubview(scroll);
    window->touchBegan(1, {100, 300});
    window->touchMoved(1, {100, 290});
    window->touchMoved(1, {100, 200});
    EXPECT_TRUE(scroll->isDragging());
    window->touchEnded(1, {100, 200});
    EXPECT_EQ(scroll->contentOffset().y, 100);
    EXPECT_FALSE(scroll->isDragging());
}
