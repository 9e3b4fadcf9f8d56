#pragma once

#include "ui/ParentViewController.h"

#include <cstdint>
#include <memory>

class CategoryDataModel;
class NSLayoutConstraint;
class UIImageView;
class UILabel;

// Between the choice of words and the game: what will be played, the game's length (30 to
// 180 seconds in steps of 30, 60 at first) and the start.
class StartVC : public ParentViewController {
    ZB_OBJECT(StartVC)
public:
    using ParentViewController::ParentViewController;

    std::weak_ptr<UILabel> lblTime;
    std::weak_ptr<UILabel> lblTitle;
    std::weak_ptr<UIImageView> imgCategory;
    std::weak_ptr<UILabel> lblDesc;
    std::weak_ptr<NSLayoutConstraint> cnBottomOfLastView;
    std::int64_t currentTimeSeconds = 60;
    std::int64_t maxTime = 180;
    std::shared_ptr<CategoryDataModel> categoryObj;
    bool isCustomWord = false;

    void viewDidLoad() override;
    void leftBarButtonAction(const ObjectPtr& sender) override;
    void rightBarButtonAction(const ObjectPtr& sender) override {}

    void setupStartScreen();
    void btnPlus(const ObjectPtr& sender);
    void btnMinus(const ObjectPtr& sender);
    void btnStart(const ObjectPtr& sender);

private:
    void showTime();
};
