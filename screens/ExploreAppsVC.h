#pragma once

#include "platform/uikit/UITableView.h"
#include "ui/ParentViewController.h"

#include <memory>
#include <string>
#include <vector>

// One row of the explore list: the app's name, one sentence about it and its icon's image name.
struct AppDataModel {
    std::string title;
    std::string desc;
    std::string image;
};

// "Explore Apps": the maker's other apps, each row opening its page in the store.
class ExploreAppsVC : public ParentViewController, public UITableViewDataSource, public UITableViewDelegate {
    ZB_OBJECT(ExploreAppsVC)
public:
    using ParentViewController::ParentViewController;

    void viewDidLoad() override;
    void leftBarButtonAction(const ObjectPtr& sender) override;
    void rightBarButtonAction(const ObjectPtr& sender) override {}

    int numberOfRowsInSection(UITableView& tableView, int section) override;
    std::shared_ptr<UITableViewCell> cellForRowAt(UITableView& tableView,
                                                  const IndexPath& indexPath) override;
    CGFloat heightForRowAt(UITableView& tableView, const IndexPath& indexPath) override;
    void didSelectRowAt(UITableView& tableView, const IndexPath& indexPath) override;

    std::weak_ptr<UITableView> tblApps;
    std::vector<AppDataModel> arrAppsData;

    // Runs when the interface file connects the outlet.
    void tblAppsDidSet();
};
