#include "platform/uikit/UIScrollView.h"

#include "platform/uikit/UITouch.h"
#include "platform/uikit/nib/NibValue.h"

#include <algorithm>

ZB_REGISTER_CLASS(UIScrollView, UIView) {
    using namespace platform::nib;
    c.property("contentSize", [](UIScrollView& v, const Value& x) { v.setContentSize(sizeValue(x)); });
    c.property("contentInset", [](UIScrollView& v, const Value& x) { v.setContentInset(insetsValue(x)); });
    c.property("bounces", [](UIScrollView& v, const Value& x) { v.setBounces(boolValue(x)); });
    c.property("isScrollEnabled", [](UIScrollView& v, const Value& x) { v.setScrollEnabled(boolValue(x)); });
    c.property("showsVerticalScrollIndicator",
               [](UIScrollView& v, const Value& x) { v.setShowsVerticalScrollIndicator(boolValue(x)); });
    c.property("showsHorizontalScrollIndicator",
               [](UIScrollView& v, const Value& x) { v.setShowsHorizontalScrollIndicator(boolValue(x)); });
    c.property("alwaysBounceVertical",
               [](UIScrollView& v, const Value& x) { v.setAlwaysBounceVertical(boolValue(x)); });
}

UIScrollView::UIScrollView() {
    setClipsToBounds(true);
}

UIScrollView::UIScrollView(const CGRect& frame)
    : UIView(frame) {
    setClipsToBounds(true);
}

void UIScrollView::setContentSize(CGSize size) {
    contentSize_ = size;
    setNeedsLayout();
}

void UIScrollView::setContentOffset(CGPoint offset) {
    CGRect b = bounds();
    if (b.origin == offset)
        return;
    b.origin = offset;
    setBounds(b);
    setNeedsDisplay();
    didScroll();
}

void UIScrollView::setContentInset(UIEdgeInsets inset) {
    // The resting offset follows the top and left insets, as on the platform.
    CGPoint offset = contentOffset();
    offset.x += contentInset_.left - inset.left;
    offset.y += contentInset_.top - inset.top;
    contentInset_ = inset;
    setContentOffset(offset);
    setNeedsLayout();
}

CGPoint UIScrollView::minimumContentOffset() const {
    return {-contentInset_.left, -contentInset_.top};
}

CGPoint UIScrollView::maximumContentOffset() const {
    CGSize size = bounds().size;
    CGPoint low = minimumContentOffset();
    return {std::max(low.x, contentSize_.width + contentInset_.right - size.width),
            std::max(low.y, contentSize_.height + contentInset_.bottom - size.height)};
}

void UIScrollView::scrollBy(CGFloat dx, CGFloat dy) {
    if (!scrollEnabled_)
        return;
    CGPoint low = minimumContentOffset(), high = maximumContentOffset();
    CGPoint offset = contentOffset();
    offset.x = std::clamp(offset.x + dx, low.x, high.x);
    offset.y = std::clamp(offset.y + dy, low.y, high.y);
    setContentOffset(offset);
}

void UIScrollView::didScroll() {
    if (auto d = scrollDelegate())
        d->scrollViewDidScroll(*this);
}

void UIScrollView::touchesBegan(const UITouchList& touches, UIEvent*) {
    if (touches.empty())
        return;
    dragStart_ = lastTouch_ = touches.front()->location(nullptr);
    dragging_ = false;
}

void UIScrollView::touchesMoved(const UITouchList& touches, UIEvent*) {
    if (touches.empty() || !scrollEnabled_)
        return;
    CGPoint now = touches.front()->location(nullptr);
    // A small slop keeps a tap with a trembling finger a tap.
    if (!dragging_ && std::abs(now.x - dragStart_.x) < 8 && std::abs(now.y - dragStart_.y) < 8)
        return;
    dragging_ = true;
    scrollBy(lastTouch_.x - now.x, lastTouch_.y - now.y);
    lastTouch_ = now;
}

void UIScrollView::touchesEnded(const UITouchList&, UIEvent*) {
    dragging_ = false;
}

void UIScrollView::touchesCancelled(const UITouchList&, UIEvent*) {
    dragging_ = false;
}
