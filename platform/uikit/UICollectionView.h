/*
 * Declares a scrolling view that shows items placed by a separate layout object, together with the
 * interfaces through which an app feeds it. The data source supplies counts and views, the
 * delegate hears about selection, and the flow layout variant of the delegate answers the sizing
 * questions that UICollectionViewFlowLayout::prepare() asks through the view. The view shares
 * ownership of its layout while the layout points back weakly, so the two form no ownership cycle.
 * Data source and delegate are held weakly too, so whoever sets them must keep them alive.
 */
#pragma once

#include "platform/uikit/IndexPath.h"
#include "platform/uikit/ReusableViewRegistry.h"
#include "platform/uikit/UICollectionReusableView.h"
#include "platform/uikit/UICollectionViewCell.h"
#include "platform/uikit/UICollectionViewFlowLayout.h"
#include "platform/uikit/UIScrollView.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UINib;
class UICollectionView;

class UICollectionViewDataSource {
public:
    virtual ~UICollectionViewDataSource() = default;
    // One section by default, so a source with a flat list needs only the item count and the
    // cells.
    virtual int numberOfSections(UICollectionView& collectionView) { return 1; }
    // Zero is a usable answer: the flow layout then produces no lines for the section, but its
    // header, footer and insets still take up room.
    virtual int numberOfItemsInSection(UICollectionView& collectionView, int section) = 0;
    virtual std::shared_ptr<UICollectionViewCell> cellForItemAt(UICollectionView& collectionView,
                                                                const IndexPath& indexPath) = 0;
    // The flow layout places headers and footers at item 0 of their section, so the kind tells the
    // two apart and only the section of the path varies.
    virtual std::shared_ptr<UICollectionReusableView>
    viewForSupplementaryElementOfKind(UICollectionView& collectionView, const std::string& kind,
                                      const IndexPath& at) {
        return nullptr;
    }
};

class UICollectionViewDelegate : public UIScrollViewDelegate {
public:
    virtual void didSelectItemAt(UICollectionView& collectionView, const IndexPath& indexPath) {}
};

// The flow layout's questions; an empty answer means "use the layout's own value".
class UICollectionViewDelegateFlowLayout : public UICollectionViewDelegate {
public:
    // An engaged optional wins even when it holds a zero size; only nullopt falls back on
    // itemSize. The flow layout asks once per item in each prepare(), so 1000 items mean 1000
    // calls and the answer should be cheap.
    virtual std::optional<CGSize> sizeForItemAt(UICollectionView& collectionView,
                                                UICollectionViewLayout& layout, const IndexPath& indexPath) {
        return std::nullopt;
    }
    // The answer replaces the layout's sectionInset as a whole, not edge by edge.
    virtual std::optional<UIEdgeInsets> insetForSectionAt(UICollectionView& collectionView,
                                                          UICollectionViewLayout& layout, int section) {
        return std::nullopt;
    }
    // Applied between lines only, not before the first or after the last line of a section.
    virtual std::optional<CGFloat> minimumLineSpacingForSectionAt(UICollectionView& collectionView,
                                                                  UICollectionViewLayout& layout,
                                                                  int section) {
        return std::nullopt;
    }
    // A lower bound: the flow layout widens the gap when a line has room left over.
    virtual std::optional<CGFloat> minimumInteritemSpacingForSectionAt(UICollectionView& collectionView,
                                                                       UICollectionViewLayout& layout,
                                                                       int section) {
        return std::nullopt;
    }
    // Only the extent along the scrolling direction counts. When scrolling vertically, {0, 44}
    // gives a header 44 high across the full width, and a height of 0 gives no header.
    virtual std::optional<CGSize> referenceSizeForHeaderInSection(UICollectionView& collectionView,
                                                                  UICollectionViewLayout& layout,
                                                                  int section) {
        return std::nullopt;
    }
    virtual std::optional<CGSize> referenceSizeForFooterInSection(UICollectionView& collectionView,
                                                                  UICollectionViewLayout& layout,
                                                                  int section) {
        return std::nullopt;
    }
};

// Items placed by a layout (a flow layout unless another is given). Only the views in sight
// exist as subviews; the others wait in the reuse queues.
class UICollectionView : public UIScrollView {
    ZB_OBJECT(UICollectionView)
public:
    // These kinds go into Attributes::elementKind, where an empty string marks a cell, so a kind
    // of one's own must not be empty.
    static const std::string elementKindSectionHeader;
    static const std::string elementKindSectionFooter;

    UICollectionView();
    UICollectionView(const CGRect& frame, std::shared_ptr<UICollectionViewLayout> collectionViewLayout);

    // Null once the source is gone or when none was set. The returned pointer keeps the source
    // alive while the caller uses it.
    std::shared_ptr<UICollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::weak_ptr<UICollectionViewDataSource>& dataSource);
    // The flow layout casts this at run time to UICollectionViewDelegateFlowLayout, so a plain
    // delegate leaves the layout's own values in force.
    std::shared_ptr<UICollectionViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<UICollectionViewDelegate>& delegate);

    // A reference to the member, so it follows a later change of layout; copy the pointer to hold
    // on to the present one.
    const std::shared_ptr<UICollectionViewLayout>& collectionViewLayout() const { return layout_; }
    void setCollectionViewLayout(std::shared_ptr<UICollectionViewLayout> layout);

    void registerNib(const std::shared_ptr<UINib>& nib, const std::string& forCellWithReuseIdentifier);
    void registerNib(const std::shared_ptr<UINib>& nib, const std::string& forSupplementaryViewOfKind,
                     const std::string& withReuseIdentifier);
    void registerClass(const std::string& className, const std::string& forCellWithReuseIdentifier);
    // Always a view: a queued one, one from the registration, or (with a console line) a
    // plain one when nothing is registered under the identifier.
    std::shared_ptr<UICollectionViewCell> dequeueReusableCell(const std::string& withReuseIdentifier,
                                                              const IndexPath& for_);
    std::shared_ptr<UICollectionReusableView>
    dequeueReusableSupplementaryView(const std::string& ofKind, const std::string& withReuseIdentifier,
                                     const IndexPath& for_);

    // Asks the data source again and invalidates the layout.
    void reloadData();
    int numberOfSections() const;
    int numberOfItems(int inSection) const;
    std::shared_ptr<UICollectionViewCell> cellForItem(const IndexPath& at) const;
    std::vector<std::shared_ptr<UICollectionViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleItems() const;
    std::shared_ptr<UICollectionReusableView> supplementaryView(const std::string& forElementKind,
                                                                const IndexPath& at) const;
    std::optional<IndexPath> indexPathForItem(CGPoint at) const;
    void scrollToItem(const IndexPath& at, bool animated);

    void layoutSubviews() override;
    void touchesEnded(const UITouchList& touches, UIEvent* event) override;

protected:
    void didScroll() override;

private:
    void ensureLoaded();
    void placeVisibleViews();

    std::weak_ptr<UICollectionViewDataSource> dataSource_;
    std::weak_ptr<UICollectionViewDelegate> delegate_;
    std::shared_ptr<UICollectionViewLayout> layout_;
    ReusableViewRegistry cellRegistrations_;
    ReusableViewRegistry supplementaryRegistrations_; // key: kind + "/" + identifier
    // Typed as the common base class, so a cell taken from a queue has to be cast down before it
    // is returned as one.
    std::map<std::string, std::vector<std::shared_ptr<UICollectionReusableView>>> reuseQueue_;
    bool loaded_ = false;
    std::vector<int> itemCounts_;
    CGSize laidOutSize_;
    std::map<IndexPath, std::shared_ptr<UICollectionViewCell>> visibleCells_;
    // The kind is part of the key because a section's header and footer share one index path in
    // the flow layout.
    std::map<std::pair<std::string, IndexPath>, std::shared_ptr<UICollectionReusableView>>
        visibleSupplementary_;
};
