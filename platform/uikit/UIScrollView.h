#pragma once

#include "platform/uikit/UIView.h"

class UIScrollView;

class UIScrollViewDelegate {
public:
    virtual ~UIScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(UIScrollView& scrollView) {}
};

// A view whose bounds origin is its content offset. Dragging and the wheel scroll it within
// the content size plus the content inset.
class UIScrollView : public UIView {
    ZB_OBJECT(UIScrollView)
public:
    UIScrollView();
    explicit UIScrollView(const CGRect& frame);

    CGSize contentSize() const { return contentSize_; }
    void setContentSize(CGSize size);
    CGPoint contentOffset() const { return bounds().origin; }
    void setContentOffset(CGPoint offset);
    // Animated offsets land at once here; the content simply moves.
    void setContentOffset(CGPoint offset, bool animated) { setContentOffset(offset); }
    UIEdgeInsets contentInset() const { return contentInset_; }
    void setContentInset(UIEdgeInsets inset);
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    bool showsVerticalScrollIndicator() const { return showsVertical_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVertical_ = shows; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontal_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontal_ = shows; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool bounce) { alwaysBounceVertical_ = bounce; }

    std::shared_ptr<UIScrollViewDelegate> scrollDelegate() const { return scrollDelegate_.lock(); }
    void setScrollDelegate(const std::weak_ptr<UIScrollViewDelegate>& delegate) {
        scrollDelegate_ = delegate;
    }

    // The offsets the content can rest at: from -inset to content + inset - bounds.
    CGPoint minimumContentOffset() const;
    CGPoint maximumContentOffset() const;
    // Scrolls by a wheel step or a drag (points; positive moves the content up and left),
    // kept within the offsets the content can rest at.
    void scrollBy(CGFloat dx, CGFloat dy);
    bool isDragging() const { return dragging_; }

    void touchesBegan(const UITouchList& touches, UIEvent* event) override;
    void touchesMoved(const UITouchList& touches, UIEvent* event) override;
    void touchesEnded(const UITouchList& touches, UIEvent* event) override;
    void touchesCancelled(const UITouchList& touches, UIEvent* event) override;

protected:
    // After the offset changed (tables and collections bring cells in and out here).
    virtual void didScroll();

private:
    CGSize contentSize_;
    UIEdgeInsets contentInset_;
    bool bounces_ = true;
    bool scrollEnabled_ = true;
    bool showsVertical_ = true;
    bool showsHorizontal_ = true;
    bool alwaysBounceVertical_ = false;
    bool dragging_ = false;
    CGPoint dragStart_;
    CGPoint lastTouch_;
    std::weak_ptr<UIScrollViewDelegate> scrollDelegate_;
};
