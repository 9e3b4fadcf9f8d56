#pragma once

#include "ui/ParentViewController.h"

class GenericButton;
class NSLayoutConstraint;

// How the game is played, confirmed with one button: at first launch the root screen (confirming
// it records that and brings the home screen), later opened from the settings and simply closed.
class HowToPlayVC : public ParentViewController {
    ZB_OBJECT(HowToPlayVC)
public:
    using ParentViewController::ParentViewController;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void leftBarButtonAction(const ObjectPtr& sender) override;
    void finishHowToPlay();

    std::weak_ptr<GenericButton> btnGotIt;
    std::weak_ptr<NSLayoutConstraint> cnBottomOfGotIt;
    std::weak_ptr<NSLayoutConstraint> cnTopOfGotIt;
    bool isFromOnboarding = true;

    // Runs when the interface file connects the outlet.
    void btnGotItDidSet();
};
