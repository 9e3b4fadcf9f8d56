#pragma once

#include "platform/uikit/UINavigationController.h"

// A navigation controller in the light palette whose status bar follows its top screen.
// Interface files name it; the program's own code makes plain navigation controllers.
class ParentNavigationController : public UINavigationController {
    ZB_OBJECT(ParentNavigationController)
public:
    using UINavigationController::UINavigationController;
    ParentNavigationController() = default;

    void viewDidLoad() override;
    bool prefersStatusBarHidden() const override;
    UIStatusBarStyle preferredStatusBarStyle() const override;
    // The bar's look: light background, light-text titles and items, no hairline, the back
    // indicator "nav_back_light".
    void setupNavigationBar();
};
