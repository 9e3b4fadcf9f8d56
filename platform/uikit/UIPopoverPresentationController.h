#pragma once

#include "platform/foundation/Object.h"
#include "platform/uikit/Forward.h"
#include "platform/uikit/Geometry.h"

#include <memory>

// Where a popover (an alert or sheet on a tablet) points from. The source view is weak.
class UIPopoverPresentationController : public NSObject {
    ZB_OBJECT(UIPopoverPresentationController)
public:
    UIPopoverPresentationController() = default;

    std::shared_ptr<UIView> sourceView() const { return sourceView_.lock(); }
    void setSourceView(const std::shared_ptr<UIView>& view) { sourceView_ = view; }
    CGRect sourceRect() const { return sourceRect_; }
    void setSourceRect(const CGRect& rect) { sourceRect_ = rect; }

private:
    std::weak_ptr<UIView> sourceView_;
    CGRect sourceRect_;
};
