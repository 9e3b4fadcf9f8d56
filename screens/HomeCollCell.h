#pragma once

#include "platform/uikit/UICollectionViewCell.h"

#include <memory>

class CategoryDataModel;
class UIImageView;
class UILabel;

// One tile of the home grid: the category's picture and name.
class HomeCollCell : public UICollectionViewCell {
    ZB_OBJECT(HomeCollCell)
public:
    HomeCollCell() = default;

    virtual void configure(const CategoryDataModel& category);

    std::weak_ptr<UILabel> lblName;
    std::weak_ptr<UIImageView> imgCategory;
};
