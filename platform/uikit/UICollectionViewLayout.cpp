#include "platform/uikit/UICollectionViewLayout.h"

#include "platform/uikit/UICollectionView.h"

ZB_REGISTER_CLASS(UICollectionViewLayout, NSObject) {}

void UICollectionViewLayout::invalidateLayout() {
    valid_ = false;
    if (auto view = collectionView())
        view->setNeedsLayout();
}

void UICollectionViewLayout::prepareIfNeeded() {
    if (valid_)
        return;
    // Valid before prepare() so that a delegate asking for layout information does not recurse.
    valid_ = true;
    prepare();
}
