#include "platform/uikit/UITableViewCell.h"

#include "platform/uikit/nib/NibValue.h"

ZB_REGISTER_CLASS(UITableViewCell, UIView) {
    using namespace platform::nib;
    c.property("reuseIdentifier",
               [](UITableViewCell& v, const Value& x) { v.setReuseIdentifier(stringValue(x)); });
    c.property("selectionStyle", [](UITableViewCell& v, const Value& x) {
        v.setSelectionStyle(enumValue<UITableViewCell::SelectionStyle>(
            x, {{"none", UITableViewCell::SelectionStyle::none},
                {"blue", UITableViewCell::SelectionStyle::blue},
                {"gray", UITableViewCell::SelectionStyle::gray},
                {"default", UITableViewCell::SelectionStyle::default_}}));
    });
}

UITableViewCell::UITableViewCell() = default;

UITableViewCell::UITableViewCell(Style, const std::string& reuseIdentifier)
    : UITableViewCell() {
    reuseIdentifier_ = reuseIdentifier;
}

void UITableViewCell::setSelected(bool selected, bool) {
    selected_ = selected;
    setNeedsDisplay();
}

void UITableViewCell::setHighlighted(bool highlighted, bool) {
    highlighted_ = highlighted;
    setNeedsDisplay();
}

void UITableViewCell::prepareForReuse() {
    selected_ = false;
    highlighted_ = false;
}

void UITableViewCell::layoutSubviews() {
    content_.fill(*this);
    UIView::layoutSubviews();
}

void UITableViewCell::willMoveToSuperview(const std::shared_ptr<UIView>& newSuperview) {
    UIView::willMoveToSuperview(newSuperview);
    content_.attach(*this);
}

void UITableViewCell::didAddSubview(const std::shared_ptr<UIView>& subview) {
    UIView::didAddSubview(subview);
    content_.adopt(*this, subview);
}
