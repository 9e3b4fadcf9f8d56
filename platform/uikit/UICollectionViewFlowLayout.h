/*
 * Declares a layout that wraps items into lines and caches the outcome. Setters store fallback
 * values and invalidate; prepare() then rebuilds the three cached members at the end together, and
 * the const queries read nothing else. Invalidating does not empty that cache, so until the next
 * prepare() the queries still answer with the previous layout.
 */
#pragma once

#include "platform/uikit/UICollectionViewLayout.h"

#include <map>

// Items in lines that wrap, section after section, each section with an optional header.
// The delegate (UICollectionViewDelegateFlowLayout) is asked for sizes, insets and spacing on
// every layout pass; without an answer the layout's own properties apply.
class UICollectionViewFlowLayout : public UICollectionViewLayout {
    ZB_OBJECT(UICollectionViewFlowLayout)
public:
    // With vertical, a line runs across the width and lines stack downwards; with horizontal, a
    // line runs down the height and lines stack sideways.
    enum class ScrollDirection { vertical, horizontal };

    UICollectionViewFlowLayout() = default;

    CGSize itemSize() const { return itemSize_; }
    void setItemSize(CGSize size);
    CGFloat minimumLineSpacing() const { return minimumLineSpacing_; }
    void setMinimumLineSpacing(CGFloat spacing);
    CGFloat minimumInteritemSpacing() const { return minimumInteritemSpacing_; }
    void setMinimumInteritemSpacing(CGFloat spacing);
    UIEdgeInsets sectionInset() const { return sectionInset_; }
    void setSectionInset(UIEdgeInsets inset);
    CGSize headerReferenceSize() const { return headerReferenceSize_; }
    void setHeaderReferenceSize(CGSize size);
    CGSize footerReferenceSize() const { return footerReferenceSize_; }
    void setFooterReferenceSize(CGSize size);
    ScrollDirection scrollDirection() const { return scrollDirection_; }
    void setScrollDirection(ScrollDirection direction);

    CGSize collectionViewContentSize() const override { return contentSize_; }
    std::vector<Attributes> layoutAttributesForElements(const CGRect& in) const override;
    std::optional<Attributes> layoutAttributesForItem(const IndexPath& at) const override;

protected:
    void prepare() override;

private:
    CGSize itemSize_{50, 50};
    CGFloat minimumLineSpacing_ = 10;
    CGFloat minimumInteritemSpacing_ = 10;
    UIEdgeInsets sectionInset_;
    CGSize headerReferenceSize_;
    CGSize footerReferenceSize_;
    ScrollDirection scrollDirection_ = ScrollDirection::vertical;

    std::vector<Attributes> attributes_;
    // Positions in attributes_ instead of pointers, which would dangle when the vector grows. Both
    // must be rebuilt together.
    std::map<IndexPath, std::size_t> itemIndex_;
    CGSize contentSize_;
};
