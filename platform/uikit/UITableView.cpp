#include "platform/uikit/UITableView.h"

#include "platform/foundation/Console.h"
#include "platform/uikit/UITouch.h"
#include "platform/uikit/nib/NibProperties.h"
#include "platform/uikit/nib/NibValue.h"

#include <algorithm>

ZB_REGISTER_CLASS(UITableView, UIScrollView) {
    using namespace platform::nib;
    c.property("style", [](UITableView& v, const Value& x) {
        v.setStyle(enumValue<UITableView::Style>(
            x, {{"plain", UITableView::Style::plain}, {"grouped", UITableView::Style::grouped}}));
    });
    c.property("rowHeight", [](UITableView& v, const Value& x) { v.setRowHeight(numberValue(x)); });
    c.property("estimatedRowHeight",
               [](UITableView& v, const Value& x) { v.setEstimatedRowHeight(numberValue(x)); });
    c.property("sectionHeaderHeight",
               [](UITableView& v, const Value& x) { v.setSectionHeaderHeight(numberValue(x)); });
    c.property("sectionFooterHeight",
               [](UITableView& v, const Value& x) { v.setSectionFooterHeight(numberValue(x)); });
    c.property("separatorStyle", [](UITableView& v, const Value& x) {
        v.setSeparatorStyle(enumValue<UITableView::SeparatorStyle>(
            x, {{"none", UITableView::SeparatorStyle::none},
                {"singleLine", UITableView::SeparatorStyle::singleLine}}));
    });
    c.property("separatorColor", [](UITableView& v, const Value& x) { v.setSeparatorColor(colorValue(x)); });
    c.property("allowsSelection", [](UITableView& v, const Value& x) { v.setAllowsSelection(boolValue(x)); });
}

namespace {

// Interface files connect a table to the screen that feeds it.
[[maybe_unused]] const bool outletsRegistered = [] {
    using platform::nib::protocolOutlet;
    protocolOutlet("dataSource", &UITableView::setDataSource, "UITableViewDataSource");
    protocolOutlet("delegate", &UITableView::setDelegate, "UITableViewDelegate");
    return true;
}();

} // namespace

UITableView::UITableView() = default;

UITableView::UITableView(const CGRect& frame, Style style)
    : UIScrollView(frame)
    , style_(style) {}

void UITableView::setDataSource(const std::weak_ptr<UITableViewDataSource>& dataSource) {
    dataSource_ = dataSource;
    loaded_ = false;
    setNeedsLayout();
}

void UITableView::setDelegate(const std::weak_ptr<UITableViewDelegate>& delegate) {
    delegate_ = delegate;
    setScrollDelegate(delegate);
    loaded_ = false;
    setNeedsLayout();
}

void UITableView::setStyle(Style style) {
    style_ = style;
    loaded_ = false;
    setNeedsLayout();
}

void UITableView::setRowHeight(CGFloat height) {
    rowHeight_ = height;
    loaded_ = false;
    setNeedsLayout();
}

void UITableView::setSectionHeaderHeight(CGFloat height) {
    sectionHeaderHeight_ = height;
    loaded_ = false;
    setNeedsLayout();
}

void UITableView::setSectionFooterHeight(CGFloat height) {
    sectionFooterHeight_ = height;
    loaded_ = false;
    setNeedsLayout();
}

void UITableView::setSeparatorStyle(SeparatorStyle style) {
    separatorStyle_ = style;
    setNeedsDisplay();
}

void UITableView::setSeparatorColor(std::shared_ptr<UIColor> color) {
    separatorColor_ = std::move(color);
    setNeedsDisplay();
}

void UITableView::setTableHeaderView(std::shared_ptr<UIView> view) {
    if (tableHeaderView_)
        tableHeaderView_->removeFromSuperview();
    tableHeaderView_ = std::move(view);
    if (tableHeaderView_)
        addSubview(tableHeaderView_);
    loaded_ = false;
    setNeedsLayout();
}

void UITableView::setTableFooterView(std::shared_ptr<UIView> view) {
    if (tableFooterView_)
        tableFooterView_->removeFromSuperview();
    tableFooterView_ = std::move(view);
    if (tableFooterView_)
        addSubview(tableFooterView_);
    loaded_ = false;
    setNeedsLayout();
}

void UITableView::registerNib(const std::shared_ptr<UINib>& nib, const std::string& forCellReuseIdentifier) {
    registrations_.registerNib(forCellReuseIdentifier, nib);
}

void UITableView::registerClass(const std::string& className, const std::string& forCellReuseIdentifier) {
    registrations_.registerClass(forCellReuseIdentifier, className);
}

std::shared_ptr<UITableViewCell> UITableView::makeCell(const std::string& identifier) {
    auto cell = registrations_.make<UITableViewCell>(identifier, "table cell");
    if (cell)
        cell->setReuseIdentifier(identifier);
    return cell;
}

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCell(const std::string& withIdentifier) {
    auto& queue = reuseQueue_[withIdentifier];
    if (!queue.empty()) {
        auto cell = queue.back();
        queue.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    return makeCell(withIdentifier);
}

std::shared_ptr<UITableViewCell> UITableView::dequeueReusableCell(const std::string& withIdentifier,
                                                                  const IndexPath&) {
    if (auto cell = dequeueReusableCell(withIdentifier))
        return cell;
    platform::consoleLine("Table view: no cell registered under \"" + withIdentifier +
                          "\"; a plain cell stands in");
    return std::make_shared<UITableViewCell>(UITableViewCell::Style::default_, withIdentifier);
}

void UITableView::enqueue(const std::shared_ptr<UITableViewCell>& cell) {
    cell->removeFromSuperview();
    if (!cell->reuseIdentifier().empty())
        reuseQueue_[cell->reuseIdentifier()].push_back(cell);
}

void UITableView::reloadData() {
    for (auto& [path, cell] : visible_)
        enqueue(cell);
    visible_.clear();
    for (auto* views : {&headers_, &footers_}) {
        for (auto& [section, view] : *views)
            view->removeFromSuperview();
        views->clear();
    }
    computeLayout();
    loaded_ = true;
    placeVisibleViews();
}

void UITableView::ensureLoaded() {
    if (!loaded_)
        reloadData();
}

void UITableView::computeLayout() {
    sections_.clear();
    auto source = dataSource();
    auto d = delegate();
    CGFloat width = bounds().size.width;
    CGFloat y = 0;
    if (tableHeaderView_) {
        tableHeaderView_->setFrame({0, 0, width, tableHeaderView_->frame().size.height});
        y += tableHeaderView_->frame().size.height;
    }
    int count = source ? std::max(0, source->numberOfSections(*this)) : 0;
    CGFloat defaultRow = rowHeight_ >= 0 ? rowHeight_ : (estimatedRowHeight_ > 0 ? estimatedRowHeight_ : 44);
    for (int s = 0; s < count; ++s) {
        SectionLayout layout;
        CGFloat header = d ? d->heightForHeaderInSection(*this, s) : -1;
        layout.headerTop = y;
        layout.headerHeight = header >= 0 ? header : sectionHeaderHeight_;
        y += layout.headerHeight;
        int rows = std::max(0, source->numberOfRowsInSection(*this, s));
        for (int r = 0; r < rows; ++r) {
            CGFloat h = d ? d->heightForRowAt(*this, IndexPath(r, s)) : -1;
            layout.rowTops.push_back(y);
            layout.rowHeights.push_back(h >= 0 ? h : defaultRow);
            y += layout.rowHeights.back();
        }
        CGFloat footer = d ? d->heightForFooterInSection(*this, s) : -1;
        layout.footerTop = y;
        layout.footerHeight = footer >= 0 ? footer : sectionFooterHeight_;
        y += layout.footerHeight;
        sections_.push_back(std::move(layout));
    }
    if (tableFooterView_) {
        tableFooterView_->setFrame({0, y, width, tableFooterView_->frame().size.height});
        y += tableFooterView_->frame().size.height;
    }
    setContentSize({width, y});
}

void UITableView::placeVisibleViews() {
    auto source = dataSource();
    auto d = delegate();
    CGRect b = bounds();
    CGRect sight{b.origin.x, b.origin.y, std::max<CGFloat>(b.size.width, 1), b.size.height};
    CGFloat width = b.size.width;
    // Rows that left the view go back to the queue first, so the new ones can reuse them.
    for (auto it = visible_.begin(); it != visible_.end();) {
        CGRect r = rectForRow(it->first);
        if (!r.intersects(sight) || r.isEmpty()) {
            enqueue(it->second);
            it = visible_.erase(it);
        } else {
            ++it;
        }
    }
    auto placeSupplementary = [&](std::map<int, std::shared_ptr<UIView>>& views, int s, CGFloat top,
                                  CGFloat height, bool header) {
        CGRect r{0, top, width, height};
        bool inSight = height > 0 && r.intersects(sight);
        auto it = views.find(s);
        if (!inSight) {
            if (it != views.end()) {
                it->second->removeFromSuperview();
                views.erase(it);
            }
            return;
        }
        if (it == views.end()) {
            auto view =
                d ? (header ? d->viewForHeaderInSection(*this, s) : d->viewForFooterInSection(*this, s))
                  : nullptr;
            if (!view)
                return;
            addSubview(view);
            it = views.emplace(s, view).first;
        }
        it->second->setFrame(r);
    };
    for (int s = 0; s < static_cast<int>(sections_.size()); ++s) {
        const auto& layout = sections_[s];
        placeSupplementary(headers_, s, layout.headerTop, layout.headerHeight, true);
        for (int r = 0; r < static_cast<int>(layout.rowTops.size()); ++r) {
            CGRect rect{0, layout.rowTops[r], width, layout.rowHeights[r]};
            if (rect.isEmpty() || !rect.intersects(sight))
                continue;
            IndexPath path(r, s);
            auto it = visible_.find(path);
            if (it == visible_.end()) {
                auto cell = source ? source->cellForRowAt(*this, path) : nullptr;
                if (!cell)
                    continue;
                cell->setSelected(selected_ == path, false);
                insertSubview(cell, 0);
                it = visible_.emplace(path, cell).first;
                cell->setFrame(rect);
                if (d)
                    d->willDisplay(*this, *cell, path);
            } else {
                it->second->setFrame(rect);
            }
        }
        placeSupplementary(footers_, s, layout.footerTop, layout.footerHeight, false);
    }
}

int UITableView::numberOfSections() const {
    return static_cast<int>(sections_.size());
}

int UITableView::numberOfRows(int inSection) const {
    if (inSection < 0 || inSection >= numberOfSections())
        return 0;
    return static_cast<int>(sections_[inSection].rowTops.size());
}

CGRect UITableView::rectForRow(const IndexPath& at) const {
    if (at.row() < 0 || at.row() >= numberOfRows(at.section()))
        return {};
    const auto& layout = sections_[at.section()];
    return {0, layout.rowTops[at.row()], bounds().size.width, layout.rowHeights[at.row()]};
}

CGRect UITableView::rectForHeader(int inSection) const {
    if (inSection < 0 || inSection >= numberOfSections())
        return {};
    const auto& layout = sections_[inSection];
    return {0, layout.headerTop, bounds().size.width, layout.headerHeight};
}

std::optional<IndexPath> UITableView::indexPathForRow(CGPoint at) const {
    for (int s = 0; s < numberOfSections(); ++s)
        for (int r = 0; r < numberOfRows(s); ++r)
            if (rectForRow(IndexPath(r, s)).contains(at))
                return IndexPath(r, s);
    return std::nullopt;
}

std::optional<IndexPath> UITableView::indexPath(const UITableViewCell& forCell) const {
    for (const auto& [path, cell] : visible_)
        if (cell.get() == &forCell)
            return path;
    return std::nullopt;
}

std::shared_ptr<UITableViewCell> UITableView::cellForRow(const IndexPath& at) const {
    auto it = visible_.find(at);
    return it == visible_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<UITableViewCell>> UITableView::visibleCells() const {
    std::vector<std::shared_ptr<UITableViewCell>> cells;
    for (const auto& [path, cell] : visible_)
        cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> UITableView::indexPathsForVisibleRows() const {
    std::vector<IndexPath> paths;
    for (const auto& [path, cell] : visible_)
        paths.push_back(path);
    return paths;
}

void UITableView::scrollToRow(const IndexPath& at, ScrollPosition position, bool) {
    ensureLoaded();
    CGRect r = rectForRow(at);
    if (r.isEmpty())
        return;
    CGFloat height = bounds().size.height;
    CGFloat y = contentOffset().y;
    UIEdgeInsets inset = adjustedContentInset();
    switch (position) {
    case ScrollPosition::top:
        y = r.minY() - inset.top;
        break;
    case ScrollPosition::middle:
        y = r.midY() - height / 2;
        break;
    case ScrollPosition::bottom:
        y = r.maxY() - height + inset.bottom;
        break;
    case ScrollPosition::none:
        if (r.minY() < y + inset.top)
            y = r.minY() - inset.top;
        else if (r.maxY() > y + height - inset.bottom)
            y = r.maxY() - height + inset.bottom;
        break;
    }
    y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset({contentOffset().x, y});
}

void UITableView::selectRow(const std::optional<IndexPath>& at, bool animated,
                            ScrollPosition scrollPosition) {
    if (selected_)
        if (auto cell = cellForRow(*selected_))
            cell->setSelected(false, animated);
    selected_ = at;
    if (!at)
        return;
    if (auto cell = cellForRow(*at))
        cell->setSelected(true, animated);
    if (scrollPosition != ScrollPosition::none)
        scrollToRow(*at, scrollPosition, animated);
}

void UITableView::deselectRow(const IndexPath& at, bool animated) {
    if (selected_ != at)
        return;
    if (auto cell = cellForRow(at))
        cell->setSelected(false, animated);
    selected_.reset();
}

void UITableView::layoutSubviews() {
    UIScrollView::layoutSubviews();
    if (!loaded_ || contentSize().width != bounds().size.width)
        reloadData();
    else
        placeVisibleViews();
}

void UITableView::didScroll() {
    UIScrollView::didScroll();
    if (loaded_)
        placeVisibleViews();
}

void UITableView::touchesEnded(const UITouchList& touches, UIEvent* event) {
    bool dragged = isDragging();
    UIScrollView::touchesEnded(touches, event);
    if (dragged || !allowsSelection_ || touches.empty())
        return;
    auto self = shared_from_this();
    auto path = indexPathForRow(touches.front()->location(this));
    if (!path)
        return;
    auto cell = cellForRow(*path);
    if (cell && cell->selectionStyle() != UITableViewCell::SelectionStyle::none)
        selectRow(path, false, ScrollPosition::none);
    if (auto d = delegate())
        d->didSelectRowAt(*this, *path);
}
