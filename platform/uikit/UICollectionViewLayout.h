#pragma once

#include "platform/foundation/Object.h"
#include "platform/uikit/Geometry.h"
#include "platform/uikit/IndexPath.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class UICollectionView;

// Where the items and supplementary views of a collection view go. The layout computes its
// attributes in prepare() and keeps them until invalidateLayout().
class UICollectionViewLayout : public NSObject {
    ZB_OBJECT(UICollectionViewLayout)
public:
    struct Attributes {
        IndexPath indexPath;
        std::string elementKind; // empty for a cell
        CGRect frame;
    };

    UICollectionViewLayout() = default;

    std::shared_ptr<UICollectionView> collectionView() const { return collectionView_.lock(); }
    void setCollectionView(const std::weak_ptr<UICollectionView>& view) { collectionView_ = view; }

    // Drops the computed layout; the collection view lays out again on its next pass.
    virtual void invalidateLayout();
    bool isValid() const { return valid_; }
    // Computes the layout when it is not valid.
    void prepareIfNeeded();

    virtual CGSize collectionViewContentSize() const { return {}; }
    virtual std::vector<Attributes> layoutAttributesForElements(const CGRect& in) const { return {}; }
    virtual std::optional<Attributes> layoutAttributesForItem(const IndexPath& at) const {
        return std::nullopt;
    }

protected:
    virtual void prepare() {}

private:
    std::weak_ptr<UICollectionView> collectionView_;
    bool valid_ = false;
};
