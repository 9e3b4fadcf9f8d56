#pragma once

#include "platform/uikit/UIViewController.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

class UIButton;
class UIImage;
class UIImageView;
class UILabel;

// The store's rating prompt: a card in the middle of the dimmed screen with the app's icon,
// "Enjoying <app>?", five stars and "Not Now". A tap on a star fills the stars up to it and
// turns the bottom button into "Submit"; that button closes the card.
class StoreReviewViewController : public UIViewController {
    ZB_OBJECT(StoreReviewViewController)
public:
    static constexpr int starCount = 5;
    static constexpr CGFloat cardWidth = 270;

    StoreReviewViewController() = default;
    StoreReviewViewController(std::string appName, std::shared_ptr<UIImage> icon);

    // Runs once, when the bottom button is tapped, with the stars chosen (0 for "Not Now").
    void setCompletion(std::function<void(int rating)> completion) { completion_ = std::move(completion); }
    int rating() const { return rating_; }
    const std::shared_ptr<UIView>& card() const { return card_; }
    const std::shared_ptr<UIButton>& star(int index) const {
        return stars_.at(static_cast<std::size_t>(index));
    }
    const std::shared_ptr<UIButton>& bottomButton() const { return button_; }

    void loadView() override;
    void viewWillLayoutSubviews() override;
    UIInterfaceOrientationMask supportedInterfaceOrientations() const override;

    // The actions of the stars (the tag is the star's number, 1 to 5) and of the bottom button.
    void starTapped(const ObjectPtr& sender);
    void bottomButtonTapped(const ObjectPtr& sender);

private:
    void showRating();

    std::string appName_;
    std::shared_ptr<UIImage> icon_;
    std::shared_ptr<UIView> card_;
    std::shared_ptr<UIImageView> iconView_;
    std::shared_ptr<UILabel> title_, message_;
    std::array<std::shared_ptr<UIButton>, starCount> stars_;
    std::shared_ptr<UIView> hairline_;
    std::shared_ptr<UIButton> button_;
    int rating_ = 0;
    std::function<void(int)> completion_;
};
