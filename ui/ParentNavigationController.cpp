/*
 * Styles the navigation bar once the view has loaded and hands status-bar questions to the screen
 * on top of the stack.
 */
#include "ui/ParentNavigationController.h"

#include "platform/uikit/NSAttributedString.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UIView.h"
#include "ui/Colors.h"

ZB_REGISTER_CLASS(ParentNavigationController, UINavigationController) {}

void ParentNavigationController::viewDidLoad() {
    UINavigationController::viewDidLoad();
    setupNavigationBar();
}

void ParentNavigationController::setupNavigationBar() {
    view()->setBackgroundColor(lightBackgroundColor());
    auto& bar = navigationBar();
    bar->setTitleTextAttributes(
        NSAttributedString::Attributes{{NSAttributedString::Key::font, UIFont::systemFont(20)},
                                       {NSAttributedString::Key::foregroundColor, lightTextColor()}});
    bar->setTintColor(lightTextColor());
    bar->setTranslucent(true);
    bar->setBarTintColor(lightBackgroundColor());
    // In UIKit a custom shadow image takes effect together with a custom background image, so both
    // empty images are needed to remove the hairline.
    bar->setShadowImage(std::make_shared<UIImage>());
    bar->setBackgroundImage(std::make_shared<UIImage>(), UIBarMetrics::defaultMetrics);
    // UIKit expects the indicator and its transition mask to be set together; the mask shapes how
    // titles slide past the arrow.
    bar->setBackIndicatorImage(UIImage::named("nav_back_light"));
    bar->setBackIndicatorTransitionMaskImage(UIImage::named("nav_back_light"));
}

// With an empty stack the bar stays visible.
bool ParentNavigationController::prefersStatusBarHidden() const {
    auto top = topViewController();
    return top && top->prefersStatusBarHidden();
}

UIStatusBarStyle ParentNavigationController::preferredStatusBarStyle() const {
    auto top = topViewController();
    return top ? top->preferredStatusBarStyle() : UIStatusBarStyle::defaultStyle;
}
