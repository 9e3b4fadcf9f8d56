/*
 * Works out frames for items, headers and footers by packing items into wrapping lines, one
 * section after another. All computing happens in prepare(), which takes each measure from the
 * delegate or else from the layout's own property and fills a flat attribute list, an index from
 * item path to list position and the content size. The queries at the end only read those results,
 * so prepareIfNeeded() has to run before them. Every property setter invalidates the layout, which
 * also asks the view for another layout pass.
 */
#include "platform/uikit/UICollectionViewFlowLayout.h"

#include "platform/uikit/UICollectionView.h"
#include "platform/uikit/nib/NibValue.h"

#include <algorithm>

ZB_REGISTER_CLASS(UICollectionViewFlowLayout, UICollectionViewLayout) {
    using namespace platform::nib;
    using L = UICollectionViewFlowLayout;
    // Values from an interface file go through the public setters and so invalidate the layout
    // like any other change.
    c.property("itemSize", [](L& l, const Value& x) { l.setItemSize(sizeValue(x)); });
    c.property("minimumLineSpacing", [](L& l, const Value& x) { l.setMinimumLineSpacing(numberValue(x)); });
    c.property("minimumInteritemSpacing",
               [](L& l, const Value& x) { l.setMinimumInteritemSpacing(numberValue(x)); });
    c.property("sectionInset", [](L& l, const Value& x) { l.setSectionInset(insetsValue(x)); });
    c.property("headerReferenceSize", [](L& l, const Value& x) { l.setHeaderReferenceSize(sizeValue(x)); });
    c.property("footerReferenceSize", [](L& l, const Value& x) { l.setFooterReferenceSize(sizeValue(x)); });
    c.property("scrollDirection", [](L& l, const Value& x) {
        l.setScrollDirection(enumValue<L::ScrollDirection>(
            x, {{"vertical", L::ScrollDirection::vertical}, {"horizontal", L::ScrollDirection::horizontal}}));
    });
}

// Like the other setters, this does not compare with the old value: setting the same size again
// still drops the computed layout.
void UICollectionViewFlowLayout::setItemSize(CGSize size) {
    itemSize_ = size;
    invalidateLayout();
}

void UICollectionViewFlowLayout::setMinimumLineSpacing(CGFloat spacing) {
    minimumLineSpacing_ = spacing;
    invalidateLayout();
}

void UICollectionViewFlowLayout::setMinimumInteritemSpacing(CGFloat spacing) {
    minimumInteritemSpacing_ = spacing;
    invalidateLayout();
}

void UICollectionViewFlowLayout::setSectionInset(UIEdgeInsets inset) {
    sectionInset_ = inset;
    invalidateLayout();
}

void UICollectionViewFlowLayout::setHeaderReferenceSize(CGSize size) {
    headerReferenceSize_ = size;
    invalidateLayout();
}

void UICollectionViewFlowLayout::setFooterReferenceSize(CGSize size) {
    footerReferenceSize_ = size;
    invalidateLayout();
}

void UICollectionViewFlowLayout::setScrollDirection(ScrollDirection direction) {
    scrollDirection_ = direction;
    invalidateLayout();
}

// The layout is already marked valid when this runs, so a delegate that queries it from one of the
// calls below sees a partly filled result.
void UICollectionViewFlowLayout::prepare() {
    // Cleared before the view is checked, so a layout without a view reports no elements and an
    // empty size instead of stale ones.
    attributes_.clear();
    itemIndex_.clear();
    contentSize_ = {};
    auto view = collectionView();
    if (!view)
        return;
    // Null when there is no delegate or it is of the plain kind; each question below then falls
    // back on the layout's property.
    auto d = std::dynamic_pointer_cast<UICollectionViewDelegateFlowLayout>(view->delegate());
    bool vertical = scrollDirection_ == ScrollDirection::vertical;
    CGSize bounds = view->bounds().size;
    UIEdgeInsets scrollInset = view->contentInset();
    // The extent across the scrolling direction that lines fill.
    CGFloat across = vertical ? bounds.width - scrollInset.left - scrollInset.right
                              : bounds.height - scrollInset.top - scrollInset.bottom;
    CGFloat along = 0; // how far the sections reach in the scrolling direction
    // Points are built as (along, across) and turned into frames at the end.
    auto frameOf = [&](CGFloat a, CGFloat c, CGSize size) {
        return vertical ? CGRect{c, a, size.width, size.height} : CGRect{a, c, size.width, size.height};
    };
    for (int s = 0; s < view->numberOfSections(); ++s) {
        UIEdgeInsets inset =
            d ? d->insetForSectionAt(*view, *this, s).value_or(sectionInset_) : sectionInset_;
        CGFloat lineSpacing =
            d ? d->minimumLineSpacingForSectionAt(*view, *this, s).value_or(minimumLineSpacing_)
              : minimumLineSpacing_;
        CGFloat itemSpacing =
            d ? d->minimumInteritemSpacingForSectionAt(*view, *this, s).value_or(minimumInteritemSpacing_)
              : minimumInteritemSpacing_;
        CGSize header = d ? d->referenceSizeForHeaderInSection(*view, *this, s).value_or(headerReferenceSize_)
                          : headerReferenceSize_;
        CGSize footer = d ? d->referenceSizeForFooterInSection(*view, *this, s).value_or(footerReferenceSize_)
                          : footerReferenceSize_;
        CGFloat headerExtent = vertical ? header.height : header.width;
        if (headerExtent > 0) {
            // The cross extent given by the delegate or property is replaced by the full one, and
            // the header starts at 0, so section insets do not narrow it.
            CGSize size = vertical ? CGSize{across, header.height} : CGSize{header.width, across};
            attributes_.push_back(
                {IndexPath(0, s), UICollectionView::elementKindSectionHeader, frameOf(along, 0, size)});
            along += headerExtent;
        }
        CGFloat insetBefore = vertical ? inset.top : inset.left,
                insetAfter = vertical ? inset.bottom : inset.right;
        CGFloat crossStart = vertical ? inset.left : inset.top,
                crossEnd = vertical ? inset.right : inset.bottom;
        // Unlike headers and footers, items stay within the section's insets.
        CGFloat room = across - crossStart - crossEnd;
        along += insetBefore;
        // Lines of items: as many as fit, spread evenly over the line with at least the spacing.
        int count = view->numberOfItems(s);
        // Items wait here until the line is complete, because gap and centring depend on
        // everything in it.
        std::vector<std::pair<int, CGSize>> line;
        CGFloat lineLength = 0;
        bool firstLine = true;
        // Places the collected line and moves `along` past it. It does nothing for an empty line,
        // so a section without items gets no line spacing.
        auto flush = [&] {
            if (line.empty())
                return;
            if (!firstLine)
                along += lineSpacing;
            firstLine = false;
            CGFloat thickness = 0, used = 0;
            for (const auto& [item, size] : line) {
                thickness = std::max(thickness, vertical ? size.height : size.width);
                used += vertical ? size.width : size.height;
            }
            // With room 300 and five items 50 wide, 50 is left over for four gaps, so a minimum of
            // 10 grows to 12.5. The last line is spread in the same way: two such items end up 200
            // apart. A lone item stays at the start, and the size check keeps the division from
            // being by zero.
            CGFloat gap = line.size() > 1 ? std::max(itemSpacing, (room - used) / (line.size() - 1)) : 0;
            CGFloat c = crossStart;
            for (const auto& [item, size] : line) {
                CGFloat extent = vertical ? size.height : size.width;
                // Items smaller than the thickest one are centred: one of height 40 in a line of
                // 60 sits 10 lower.
                CGFloat centred = along + (thickness - extent) / 2;
                // Must come before push_back, while the list size still equals the position the
                // new entry will get.
                itemIndex_[IndexPath(item, s)] = attributes_.size();
                attributes_.push_back({IndexPath(item, s), {}, frameOf(centred, c, size)});
                c += (vertical ? size.width : size.height) + gap;
            }
            along += thickness;
            line.clear();
            lineLength = 0;
        };
        for (int i = 0; i < count; ++i) {
            CGSize size = d ? d->sizeForItemAt(*view, *this, IndexPath(i, s)).value_or(itemSize_) : itemSize_;
            CGFloat length = vertical ? size.width : size.height;
            CGFloat needed = line.empty() ? length : lineLength + itemSpacing + length;
            // The small tolerance keeps rounding errors from wrapping items that fit exactly, such
            // as three of a third of the room each. An item larger than the room is still accepted
            // on an empty line, so it gets a line of its own.
            if (!line.empty() && needed > room + 0.0001) {
                flush();
                needed = length;
            }
            line.push_back({i, size});
            lineLength = needed;
        }
        // The loop flushes only on overflow, so the last line is still waiting here.
        flush();
        along += insetAfter;
        CGFloat footerExtent = vertical ? footer.height : footer.width;
        if (footerExtent > 0) {
            CGSize size = vertical ? CGSize{across, footer.height} : CGSize{footer.width, across};
            attributes_.push_back(
                {IndexPath(0, s), UICollectionView::elementKindSectionFooter, frameOf(along, 0, size)});
            along += footerExtent;
        }
    }
    // The cross extent is just the room inside the content insets, even if an item is larger than
    // that.
    contentSize_ = vertical ? CGSize{across, along} : CGSize{along, across};
}

std::vector<UICollectionViewLayout::Attributes>
UICollectionViewFlowLayout::layoutAttributesForElements(const CGRect& in) const {
    std::vector<Attributes> found;
    // A linear scan over all attributes; matches keep the order of prepare(): header, items,
    // footer, section by section.
    for (const auto& a : attributes_)
        if (a.frame.intersects(in))
            found.push_back(a);
    return found;
}

std::optional<UICollectionViewLayout::Attributes>
UICollectionViewFlowLayout::layoutAttributesForItem(const IndexPath& at) const {
    // Only items are indexed, so item 0 is found here and not the header or footer that shares its
    // path.
    auto it = itemIndex_.find(at);
    if (it == itemIndex_.end())
        return std::nullopt;
    return attributes_[it->second];
}
