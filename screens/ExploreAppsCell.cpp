/*
 * Makes the row class known by name, so its interface file can connect the two labels and the
 * icon.
 */
#include "screens/ExploreAppsCell.h"

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"

ZB_REGISTER_CLASS(ExploreAppsCell, UITableViewCell) {
    c.outlet("lblTitle", &ExploreAppsCell::lblTitle);
    c.outlet("lblDesc", &ExploreAppsCell::lblDesc);
    c.outlet("imgApp", &ExploreAppsCell::imgApp);
}
