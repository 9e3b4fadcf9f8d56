#pragma once

#include "platform/uikit/UITableView.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class UITableViewHeaderFooterView;

// How a table style looks at a width: where its rows stand, its default section spacing, its
// titles and the look of each cell by its place in the section.
class UITableViewStyleMetrics {
public:
    static constexpr CGFloat insetGroupedCornerRadius = 10;

    UITableViewStyleMetrics(UITableView::Style style, CGFloat width, CGFloat margin);

    std::shared_ptr<UIColor> tableBackground() const;
    // Across the table: full width, or within the margins for inset grouped sections.
    CGRect cellFrame(CGFloat top, CGFloat height) const;
    // The heights the style gives a header or footer that has no height of its own.
    CGFloat headerHeight(int section, bool titled) const;
    CGFloat footerHeight(const std::optional<std::string>& title) const;
    UITableViewCellLook look(int row, int rows, bool separators, const UIEdgeInsets& separatorInset,
                             std::shared_ptr<UIColor> separatorColor) const;
    // The corners an inset grouped row rounds (CACornerMask bits): the section's first and last.
    std::uint8_t roundedCorners(int row, int rows) const;
    // A section title drawn the style's way in a header or footer of that height.
    std::shared_ptr<UITableViewHeaderFooterView> titleView(bool header, const std::string& title,
                                                           CGFloat height) const;

private:
    UITableView::Style style_;
    CGFloat width_, margin_;
};
