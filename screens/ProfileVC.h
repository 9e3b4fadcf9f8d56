#pragma once

#include "ui/ParentViewController.h"

#include <memory>

class UIButton;

// The "Settings" menu behind the parental gate: one action dispatches its rows by tag (general
// settings, the store's review page, how to play, sharing); "Done" and the done button close it.
class ProfileVC : public ParentViewController {
    ZB_OBJECT(ProfileVC)
public:
    using ParentViewController::ParentViewController;

    void viewWillAppear(bool animated) override;
    void leftBarButtonAction(const ObjectPtr& sender) override;

    void btnProfileOptionsClicked(const ObjectPtr& sender);
    void presentShareSheet();

    std::weak_ptr<UIButton> btnDone;
    // Runs when the interface file connects the outlet.
    void btnDoneDidSet();
};
