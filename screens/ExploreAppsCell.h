#pragma once

#include "platform/uikit/UITableViewCell.h"

#include <memory>

class UIImageView;
class UILabel;

// One row of the explore list: another app's icon, name and sentence.
class ExploreAppsCell : public UITableViewCell {
    ZB_OBJECT(ExploreAppsCell)
public:
    ExploreAppsCell() = default;

    std::weak_ptr<UILabel> lblTitle;
    std::weak_ptr<UILabel> lblDesc;
    std::weak_ptr<UIImageView> imgApp;
};
