#include "platform/uikit/UICollectionViewCell.h"

#include "platform/uikit/UIColor.h"
#include "platform/uikit/nib/NibValue.h"

ZB_REGISTER_CLASS(UICollectionReusableView, UIView) {
    using namespace platform::nib;
    c.property("reuseIdentifier",
               [](UICollectionReusableView& v, const Value& x) { v.setReuseIdentifier(stringValue(x)); });
}

ZB_REGISTER_CLASS(UICollectionViewCell, UICollectionReusableView) {}

UICollectionViewCell::UICollectionViewCell()
    : contentView_(std::make_shared<UIView>()) {
    contentView_->setBackgroundColor(UIColor::clear());
    contentView_->setOpaque(false);
}

UICollectionViewCell::UICollectionViewCell(const CGRect& frame)
    : UICollectionViewCell() {
    setFrame(frame);
}

void UICollectionViewCell::attachContentView() {
    // Only possible once the cell is owned, never from its constructor.
    if (contentView_->superview() || weak_from_this().expired())
        return;
    insertSubview(contentView_, 0);
    contentView_->setFrame({{0, 0}, bounds().size});
}

void UICollectionViewCell::layoutSubviews() {
    attachContentView();
    contentView_->setFrame({{0, 0}, bounds().size});
    UICollectionReusableView::layoutSubviews();
}

void UICollectionViewCell::willMoveToSuperview(const std::shared_ptr<UIView>& newSuperview) {
    UICollectionReusableView::willMoveToSuperview(newSuperview);
    attachContentView();
}

void UICollectionViewCell::didAddSubview(const std::shared_ptr<UIView>& subview) {
    UICollectionReusableView::didAddSubview(subview);
    if (subview == contentView_)
        return;
    attachContentView();
    contentView_->addSubview(subview);
}
