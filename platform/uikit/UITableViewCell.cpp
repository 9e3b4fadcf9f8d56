#include "platform/uikit/UITableViewCell.h"

#include "platform/uikit/UIColor.h"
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

UITableViewCell::UITableViewCell()
    : contentView_(std::make_shared<UIView>()) {
    contentView_->setBackgroundColor(UIColor::clear());
    contentView_->setOpaque(false);
}

UITableViewCell::UITableViewCell(Style, const std::string& reuseIdentifier)
    : UITableViewCell() {
    reuseIdentifier_ = reuseIdentifier;
}

void UITableViewCell::attachContentView() {
    // Only possible once the cell is owned, never from its constructor.
    if (contentView_->superview() || weak_from_this().expired())
        return;
    insertSubview(contentView_, 0);
    contentView_->setFrame({{0, 0}, bounds().size});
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
    attachContentView();
    contentView_->setFrame({{0, 0}, bounds().size});
    UIView::layoutSubviews();
}

void UITableViewCell::willMoveToSuperview(const std::shared_ptr<UIView>& newSuperview) {
    UIView::willMoveToSuperview(newSuperview);
    attachContentView();
}

void UITableViewCell::didAddSubview(const std::shared_ptr<UIView>& subview) {
    UIView::didAddSubview(subview);
    if (subview == contentView_)
        return;
    attachContentView();
    contentView_->addSubview(subview);
}
