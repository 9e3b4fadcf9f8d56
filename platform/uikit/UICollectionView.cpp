/*
 * Shows the part of a data source's grid that is in sight and recycles the views that leave it.
 * Setting the source, delegate or layout clears loaded_, and the next layout pass then calls
 * reloadData(), which counts the items and ends in placeVisibleViews(). That method compares what
 * the layout wants in sight with what is shown; scrolling and resizing lead to it as well. Views
 * that leave go to reuseQueue_ under their reuse identifier, where the dequeue methods find them
 * again.
 */
#include "platform/uikit/UICollectionView.h"

#include "platform/foundation/Console.h"
#include "platform/uikit/UITouch.h"
#include "platform/uikit/nib/NibProperties.h"
#include "platform/uikit/nib/NibValue.h"

#include <algorithm>

// The kind is the first half of a supplementary view's key, so registrations, layout attributes
// and lookups must all use the same text.
const std::string UICollectionView::elementKindSectionHeader = "UICollectionElementKindSectionHeader";
const std::string UICollectionView::elementKindSectionFooter = "UICollectionElementKindSectionFooter";

ZB_REGISTER_CLASS(UICollectionView, UIScrollView) {
    // The flow layout's own properties, as an object: "layout": { "itemSize": [100, 100], ... }.
    c.property("layout", [](UICollectionView& v, const Value& x) {
        const Dictionary* d = x.asDictionary();
        if (!d)
            throw platform::nib::NibValueError("expected an object of flow-layout properties");
        // A flow layout already in place is kept and adjusted, so properties not named here keep
        // their values. Any other layout is replaced by a new flow layout.
        auto layout = std::dynamic_pointer_cast<UICollectionViewFlowLayout>(v.collectionViewLayout());
        if (!layout) {
            layout = std::make_shared<UICollectionViewFlowLayout>();
            v.setCollectionViewLayout(layout);
        }
        for (const auto& [name, value] : *d) {
            // Names are looked up in the layout's own class information, so a property registered
            // there works here without a second list. A misspelt name is an error, not skipped.
            const auto* property = layout->classInfo().findProperty(name);
            if (!property)
                throw platform::nib::NibValueError("a flow layout has no property \"" + name + "\"");
            try {
                property->set(*layout, value);
            } catch (const platform::nib::NibValueError& e) {
                // Puts the property's name in front, so the message tells which entry of the
                // object was wrong.
                throw platform::nib::NibValueError(name + ": " + e.what());
            }
        }
    });
}

namespace {

// Interface files connect a grid to the screen that feeds it.
[[maybe_unused]] const bool outletsRegistered = [] {
    using platform::nib::protocolOutlet;
    // The lambda runs once, as the initializer of a namespace-scope constant; the constant itself
    // is there only to trigger it.
    protocolOutlet("dataSource", &UICollectionView::setDataSource, "UICollectionViewDataSource");
    protocolOutlet("delegate", &UICollectionView::setDelegate, "UICollectionViewDelegate");
    return true;
}();

} // namespace

UICollectionView::UICollectionView()
    : layout_(std::make_shared<UICollectionViewFlowLayout>()) {}

UICollectionView::UICollectionView(const CGRect& frame,
                                   std::shared_ptr<UICollectionViewLayout> collectionViewLayout)
    : UIScrollView(frame)
    , layout_(collectionViewLayout ? std::move(collectionViewLayout)
                                   : std::make_shared<UICollectionViewFlowLayout>()) {}

void UICollectionView::setDataSource(const std::weak_ptr<UICollectionViewDataSource>& dataSource) {
    dataSource_ = dataSource;
    // Nothing is reloaded here. The flag leaves the work to the next layout pass, so setting
    // source, delegate and layout in a row costs one reload.
    loaded_ = false;
    setNeedsLayout();
}

void UICollectionView::setDelegate(const std::weak_ptr<UICollectionViewDelegate>& delegate) {
    delegate_ = delegate;
    // The same object also receives the scroll events, so a separately set scroll delegate is
    // replaced.
    setScrollDelegate(delegate);
    loaded_ = false;
    setNeedsLayout();
}

// Ignoring null keeps layout_ always set; both constructors fall back to a flow layout for the
// same reason. The other methods use it without a test.
void UICollectionView::setCollectionViewLayout(std::shared_ptr<UICollectionViewLayout> layout) {
    if (!layout)
        return;
    layout_ = std::move(layout);
    loaded_ = false;
    setNeedsLayout();
}

void UICollectionView::registerNib(const std::shared_ptr<UINib>& nib,
                                   const std::string& forCellWithReuseIdentifier) {
    cellRegistrations_.registerNib(forCellWithReuseIdentifier, nib);
}

void UICollectionView::registerNib(const std::shared_ptr<UINib>& nib,
                                   const std::string& forSupplementaryViewOfKind,
                                   const std::string& withReuseIdentifier) {
    // Joining kind and identifier lets a header and a footer share one identifier: "Title" for a
    // header becomes "UICollectionElementKindSectionHeader/Title".
    supplementaryRegistrations_.registerNib(forSupplementaryViewOfKind + "/" + withReuseIdentifier, nib);
}

void UICollectionView::registerClass(const std::string& className,
                                     const std::string& forCellWithReuseIdentifier) {
    cellRegistrations_.registerClass(forCellWithReuseIdentifier, className);
}

std::shared_ptr<UICollectionViewCell>
UICollectionView::dequeueReusableCell(const std::string& withReuseIdentifier, const IndexPath&) {
    // Cells and supplementary views share one map of queues. The prefix keeps them apart, and the
    // static cast below relies on finding nothing but cells under it.
    auto& queue = reuseQueue_["cell/" + withReuseIdentifier];
    if (!queue.empty()) {
        auto cell = std::static_pointer_cast<UICollectionViewCell>(queue.back());
        queue.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    auto cell = cellRegistrations_.make<UICollectionViewCell>(withReuseIdentifier, "collection view cell");
    if (!cell) {
        // The message is for a missing registration; one that exists but yields no cell also ends
        // in a plain cell, without this message.
        if (!cellRegistrations_.contains(withReuseIdentifier))
            platform::consoleLine("Collection view: no cell registered under \"" + withReuseIdentifier +
                                  "\"; a plain cell stands in");
        cell = std::make_shared<UICollectionViewCell>();
    }
    // The stored identifier is the queue key itself, so a cell dequeued as "Photo" carries
    // "cell/Photo" and later returns to the queue searched above.
    cell->setReuseIdentifier("cell/" + withReuseIdentifier);
    return cell;
}

std::shared_ptr<UICollectionReusableView>
UICollectionView::dequeueReusableSupplementaryView(const std::string& ofKind,
                                                   const std::string& withReuseIdentifier, const IndexPath&) {
    std::string key = ofKind + "/" + withReuseIdentifier;
    auto& queue = reuseQueue_[key];
    if (!queue.empty()) {
        auto view = queue.back();
        queue.pop_back();
        view->prepareForReuse();
        return view;
    }
    auto view = supplementaryRegistrations_.make<UICollectionReusableView>(key, "collection reusable view");
    if (!view) {
        if (!supplementaryRegistrations_.contains(key))
            platform::consoleLine("Collection view: no " + ofKind + " view registered under \"" +
                                  withReuseIdentifier + "\"; a plain view stands in");
        view = std::make_shared<UICollectionReusableView>();
    }
    // The combined key is stored, since the view is queued by this identifier when it leaves the
    // screen.
    view->setReuseIdentifier(key);
    return view;
}

void UICollectionView::reloadData() {
    // Shown views are queued before the source is asked for anything, so the new data can use them
    // at once.
    for (auto& [path, cell] : visibleCells_) {
        cell->removeFromSuperview();
        reuseQueue_[cell->reuseIdentifier()].push_back(cell);
    }
    visibleCells_.clear();
    for (auto& [key, view] : visibleSupplementary_) {
        view->removeFromSuperview();
        reuseQueue_[view->reuseIdentifier()].push_back(view);
    }
    visibleSupplementary_.clear();
    itemCounts_.clear();
    auto source = dataSource();
    // Without a source there are no sections, which empties the grid. Negative counts are taken as
    // zero.
    int sections = source ? std::max(0, source->numberOfSections(*this)) : 0;
    for (int s = 0; s < sections; ++s)
        itemCounts_.push_back(std::max(0, source->numberOfItemsInSection(*this, s)));
    // Set before any view is placed, so a source that calls scrollToItem() while supplying a cell
    // does not start another reload through ensureLoaded().
    loaded_ = true;
    layout_->setCollectionView(sharedAs<UICollectionView>());
    // The counts are already new at this point, so numberOfItems() is up to date when the layout
    // is prepared again.
    layout_->invalidateLayout();
    placeVisibleViews();
}

void UICollectionView::ensureLoaded() {
    if (!loaded_)
        reloadData();
}

int UICollectionView::numberOfSections() const {
    return static_cast<int>(itemCounts_.size());
}

int UICollectionView::numberOfItems(int inSection) const {
    // Returns 0 for a section out of range, and for any section before the first load.
    return inSection >= 0 && inSection < numberOfSections() ? itemCounts_[inSection] : 0;
}

void UICollectionView::placeVisibleViews() {
    layout_->setCollectionView(sharedAs<UICollectionView>());
    // Has to come before the content size and the attributes are read, as both come from the
    // prepared layout.
    layout_->prepareIfNeeded();
    CGSize content = layout_->collectionViewContentSize();
    if (!(contentSize() == content))
        setContentSize(content);
    CGRect b = bounds();
    // The bounds origin is the scroll offset, so a view 480 high scrolled down by 500 asks for y
    // from 500 to 980. The minimum of 1 keeps the rectangle from being empty.
    CGRect sight{b.origin.x, b.origin.y, std::max<CGFloat>(b.size.width, 1),
                 std::max<CGFloat>(b.size.height, 1)};
    auto wanted = layout_->layoutAttributesForElements(sight);
    std::map<IndexPath, CGRect> cells;
    std::map<std::pair<std::string, IndexPath>, CGRect> supplementary;
    for (const auto& a : wanted) {
        if (a.elementKind.empty())
            cells[a.indexPath] = a.frame;
        else
            supplementary[{a.elementKind, a.indexPath}] = a.frame;
    }
    // Leaving views are queued before new ones are requested, so they can be reused in the same
    // pass. If items 0 to 11 were shown and 4 to 15 are now in sight, 0 to 3 are queued, 12 to 15
    // are requested, and 4 to 11 stay.
    for (auto it = visibleCells_.begin(); it != visibleCells_.end();) {
        if (!cells.count(it->first)) {
            it->second->removeFromSuperview();
            reuseQueue_[it->second->reuseIdentifier()].push_back(it->second);
            it = visibleCells_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = visibleSupplementary_.begin(); it != visibleSupplementary_.end();) {
        if (!supplementary.count(it->first)) {
            it->second->removeFromSuperview();
            reuseQueue_[it->second->reuseIdentifier()].push_back(it->second);
            it = visibleSupplementary_.erase(it);
        } else {
            ++it;
        }
    }
    auto source = dataSource();
    for (const auto& [path, frame] : cells) {
        auto it = visibleCells_.find(path);
        if (it == visibleCells_.end()) {
            auto cell = source ? source->cellForItemAt(*this, path) : nullptr;
            // An item without a cell is not recorded, so the source is asked for it again on the
            // next pass.
            if (!cell)
                continue;
            // Cells go in at the back, while headers and footers are added at the front and so
            // stay above them.
            insertSubview(cell, 0);
            it = visibleCells_.emplace(path, cell).first;
        }
        // Views already shown also get their frame, so a changed layout moves them without a new
        // request to the source.
        it->second->setFrame(frame);
    }
    for (const auto& [key, frame] : supplementary) {
        auto it = visibleSupplementary_.find(key);
        if (it == visibleSupplementary_.end()) {
            auto view =
                source ? source->viewForSupplementaryElementOfKind(*this, key.first, key.second) : nullptr;
            if (!view)
                continue;
            addSubview(view);
            it = visibleSupplementary_.emplace(key, view).first;
        }
        it->second->setFrame(frame);
    }
}

// Gives null for an item that exists but is out of sight.
std::shared_ptr<UICollectionViewCell> UICollectionView::cellForItem(const IndexPath& at) const {
    auto it = visibleCells_.find(at);
    return it == visibleCells_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<UICollectionViewCell>> UICollectionView::visibleCells() const {
    std::vector<std::shared_ptr<UICollectionViewCell>> cells;
    // The map is ordered by index path, so the cells come in that order, not in the order they
    // appeared.
    for (const auto& [path, cell] : visibleCells_)
        cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> UICollectionView::indexPathsForVisibleItems() const {
    std::vector<IndexPath> paths;
    for (const auto& [path, cell] : visibleCells_)
        paths.push_back(path);
    return paths;
}

std::shared_ptr<UICollectionReusableView>
UICollectionView::supplementaryView(const std::string& forElementKind, const IndexPath& at) const {
    auto it = visibleSupplementary_.find({forElementKind, at});
    return it == visibleSupplementary_.end() ? nullptr : it->second;
}

std::optional<IndexPath> UICollectionView::indexPathForItem(CGPoint at) const {
    // The small rectangle narrows the search and contains() decides. The layout is asked, not the
    // shown cells, so a point in a gap or on a header gives nullopt.
    for (const auto& a : layout_->layoutAttributesForElements({at.x, at.y, 1, 1}))
        if (a.elementKind.empty() && a.frame.contains(at))
            return a.indexPath;
    return std::nullopt;
}

void UICollectionView::scrollToItem(const IndexPath& at, bool) {
    // A layout pass may not have happened yet; without a load there would be no item counts to
    // find the position from.
    ensureLoaded();
    layout_->prepareIfNeeded();
    auto a = layout_->layoutAttributesForItem(at);
    if (!a)
        return;
    // The item's top left corner goes to the top left of the view as far as the content allows. If
    // the largest offset is 600, an item at y 800 stops at 600.
    CGPoint low = minimumContentOffset(), high = maximumContentOffset();
    setContentOffset(
        {std::clamp(a->frame.minX(), low.x, high.x), std::clamp(a->frame.minY(), low.y, high.y)});
}

void UICollectionView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    if (!loaded_) {
        // Recorded before loading, so the next pass does not take this size for a change and
        // invalidate the layout again.
        laidOutSize_ = bounds().size;
        reloadData();
        return;
    }
    // A new size changes the lines: ask the delegate again.
    if (!(laidOutSize_ == bounds().size))
        layout_->invalidateLayout();
    laidOutSize_ = bounds().size;
    placeVisibleViews();
}

void UICollectionView::didScroll() {
    UIScrollView::didScroll();
    // Before the first load there are no counts to place from; the pending layout pass does that
    // work.
    if (loaded_)
        placeVisibleViews();
}

void UICollectionView::touchesEnded(const UITouchList& touches, UIEvent* event) {
    // Read before the base class handles the end of the touch, since that may reset the dragging
    // state. A touch that scrolled must not select.
    bool dragged = isDragging();
    UIScrollView::touchesEnded(touches, event);
    if (dragged || touches.empty())
        return;
    // Keeps the view alive until this method returns, even if the selection callback removes the
    // screen that owns it.
    auto self = shared_from_this();
    // The location is in the view's own coordinates, which move with the scroll offset, so it can
    // be compared with layout frames directly.
    auto path = indexPathForItem(touches.front()->location(this));
    if (!path)
        return;
    if (auto d = delegate())
        d->didSelectItemAt(*this, *path);
}
