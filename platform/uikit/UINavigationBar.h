#pragma once

#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/UIView.h"

#include <memory>
#include <optional>
#include <vector>

enum class UIBarMetrics { defaultMetrics, compact };

// The bar along the top of a navigation controller: the top screen's title, its left item
// (or a back button to the screen below) and its right item, drawn with the bar's styling.
// The items appear as buttons among the bar's subviews, so a tap reaches them by hit testing.
class UINavigationBar : public UIView {
    ZB_OBJECT(UINavigationBar)
public:
    UINavigationBar();
    ~UINavigationBar() override;

    bool prefersLargeTitles() const { return prefersLargeTitles_; }
    void setPrefersLargeTitles(bool prefers);
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent);
    const std::shared_ptr<UIColor>& barTintColor() const { return barTintColor_; }
    void setBarTintColor(std::shared_ptr<UIColor> color);
    const std::optional<NSAttributedString::Attributes>& titleTextAttributes() const {
        return titleAttributes_;
    }
    void setTitleTextAttributes(std::optional<NSAttributedString::Attributes> attributes);
    const std::optional<NSAttributedString::Attributes>& largeTitleTextAttributes() const {
        return largeAttributes_;
    }
    void setLargeTitleTextAttributes(std::optional<NSAttributedString::Attributes> attributes);
    const std::shared_ptr<UIImage>& shadowImage() const { return shadowImage_; }
    void setShadowImage(std::shared_ptr<UIImage> image);
    std::shared_ptr<UIImage> backgroundImage(UIBarMetrics metrics) const;
    void setBackgroundImage(std::shared_ptr<UIImage> image, UIBarMetrics metrics);
    const std::shared_ptr<UIImage>& backIndicatorImage() const { return backIndicatorImage_; }
    void setBackIndicatorImage(std::shared_ptr<UIImage> image);
    const std::shared_ptr<UIImage>& backIndicatorTransitionMaskImage() const { return backIndicatorMask_; }
    void setBackIndicatorTransitionMaskImage(std::shared_ptr<UIImage> image);

    // The items, bottom first, as the navigation controller keeps them.
    const std::vector<std::shared_ptr<UINavigationItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<UINavigationItem>> items);
    std::shared_ptr<UINavigationItem> topItem() const;
    std::shared_ptr<UINavigationItem> backItem() const;
    // Whether the bar shows its large title now (large titles preferred and the top item allows it).
    bool showsLargeTitle() const;

    // Heights: the standard bar and the extra band of a large title.
    static constexpr CGFloat standardHeight = 44;
    static constexpr CGFloat largeTitleHeight = 52;
    // How much of the large title's band shows: all of it at rest, less as content scrolls
    // under the bar (at 0 the bar is the standard one, with the standard title), more while
    // content is pulled down past its top. The navigation controller follows its content.
    CGFloat largeTitleShownHeight() const { return largeShown_; }
    void setLargeTitleShownHeight(CGFloat height);
    // The bar's height with its large title all shown (when it shows one).
    CGFloat expandedHeight() const;
    // The current height: the standard one plus what shows of the large title.
    CGSize sizeThatFits(CGSize size) const override;
    void layoutSubviews() override;
    // Showing or hiding the bar moves the screen under it.
    void setHidden(bool hidden) override;

    // The views the bar shows (the renderer draws them; null when absent).
    const std::shared_ptr<UILabel>& titleLabel() const { return titleLabel_; }
    // The large title sits at the bottom of a band that clips it as the bar collapses.
    const std::shared_ptr<UILabel>& largeTitleLabel() const { return largeTitleLabel_; }
    const std::shared_ptr<UIButton>& leftButton() const { return leftButton_; }
    const std::shared_ptr<UIButton>& rightButton() const { return rightButton_; }
    const std::shared_ptr<UIButton>& backButton() const { return backButton_; }

    // A tap on the back button (the navigation controller pops).
    void setBackAction(std::function<void()> action) { backAction_ = std::move(action); }

    // The actions of the bar's buttons.
    void leftTapped();
    void rightTapped();
    void backTapped();

private:
    void itemsChanged();
    void rebuild();
    void showSmallTitle();
    std::shared_ptr<UIButton> makeButton(const UIBarButtonItem* item, const std::optional<std::string>& title,
                                         const Selector& action);

    bool prefersLargeTitles_ = false;
    bool translucent_ = true;
    std::shared_ptr<UIColor> barTintColor_;
    std::optional<NSAttributedString::Attributes> titleAttributes_;
    std::optional<NSAttributedString::Attributes> largeAttributes_;
    std::shared_ptr<UIImage> shadowImage_;
    std::shared_ptr<UIImage> backgroundImage_;
    std::shared_ptr<UIImage> compactBackgroundImage_;
    std::shared_ptr<UIImage> backIndicatorImage_;
    std::shared_ptr<UIImage> backIndicatorMask_;
    std::vector<std::shared_ptr<UINavigationItem>> items_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UILabel> largeTitleLabel_;
    std::shared_ptr<UIView> largeTitleBand_;
    CGFloat largeShown_ = largeTitleHeight;
    std::shared_ptr<UIButton> leftButton_;
    std::shared_ptr<UIButton> rightButton_;
    std::shared_ptr<UIButton> backButton_;
    std::function<void()> backAction_;
};
