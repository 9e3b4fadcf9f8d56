/*
 * Makes the reusable view and cell classes known to interface files and passes a cell's layout and
 * hierarchy hooks on to its CellContent.
 */
#include "platform/uikit/UICollectionViewCell.h"

#include "platform/uikit/nib/NibValue.h"

ZB_REGISTER_CLASS(UICollectionReusableView, UIView) {
    using namespace platform::nib;
    c.property("reuseIdentifier",
               [](UICollectionReusableView& v, const Value& x) { v.setReuseIdentifier(stringValue(x)); });
}

ZB_REGISTER_CLASS(UICollectionViewCell, UICollectionReusableView) {}

UICollectionViewCell::UICollectionViewCell() = default;

UICollectionViewCell::UICollectionViewCell(const CGRect& frame)
    : UICollectionViewCell() {
    setFrame(frame);
}

void UICollectionViewCell::layoutSubviews() {
    // Before the base class pass, so that pass already sees the content view at the cell's current
    // size.
    content_.fill(*this);
    UICollectionReusableView::layoutSubviews();
}

void UICollectionViewCell::willMoveToSuperview(const std::shared_ptr<UIView>& newSuperview) {
    UICollectionReusableView::willMoveToSuperview(newSuperview);
    // Runs on every such notification, so attach() has to tolerate repeated calls.
    content_.attach(*this);
}

void UICollectionViewCell::didAddSubview(const std::shared_ptr<UIView>& subview) {
    UICollectionReusableView::didAddSubview(subview);
    content_.adopt(*this, subview);
}
