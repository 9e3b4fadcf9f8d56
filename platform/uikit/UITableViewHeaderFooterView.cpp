/*
 * Keeps a section header's or footer's subviews in a content view and adds a title label on
 * demand. Each layout pass stretches the content first and then places the label, using the frame
 * from setTextLabelFrame() if one was set.
 */
#include "platform/uikit/UITableViewHeaderFooterView.h"

#include "platform/uikit/UIColor.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/nib/NibValue.h"

ZB_REGISTER_CLASS(UITableViewHeaderFooterView, UIView) {
    using namespace platform::nib;
    c.property("reuseIdentifier",
               [](UITableViewHeaderFooterView& v, const Value& x) { v.setReuseIdentifier(stringValue(x)); });
}

UITableViewHeaderFooterView::UITableViewHeaderFooterView() = default;

UITableViewHeaderFooterView::UITableViewHeaderFooterView(const std::string& reuseIdentifier)
    : reuseIdentifier_(reuseIdentifier) {}

// Creates the label on first use, so merely asking adds a subview; hasTextLabel() tests for one
// without that effect.
const std::shared_ptr<UILabel>& UITableViewHeaderFooterView::textLabel() {
    if (!textLabel_) {
        textLabel_ = std::make_shared<UILabel>();
        textLabel_->setOpaque(false);
        contentView()->addSubview(textLabel_);
        setNeedsLayout();
    }
    return textLabel_;
}

void UITableViewHeaderFooterView::setTextLabelFrame(const CGRect& frame) {
    textLabelFrame_ = frame;
    setNeedsLayout();
}

void UITableViewHeaderFooterView::layoutSubviews() {
    content_.fill(*this);
    // Reads the field, not textLabel(), so layout creates no label. Without a set frame, bounds
    // 320 wide give x 16 and width 288.
    if (textLabel_)
        textLabel_->setFrame(textLabelFrame_.value_or(bounds().insetBy(16, 0)));
    UIView::layoutSubviews();
}

void UITableViewHeaderFooterView::willMoveToSuperview(const std::shared_ptr<UIView>& newSuperview) {
    UIView::willMoveToSuperview(newSuperview);
    content_.attach(*this);
}

void UITableViewHeaderFooterView::didAddSubview(const std::shared_ptr<UIView>& subview) {
    UIView::didAddSubview(subview);
    content_.adopt(*this, subview);
}
