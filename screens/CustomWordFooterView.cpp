/*
 * Makes the footer class known by name, so its interface file can build it and connect the button.
 */
#include "screens/CustomWordFooterView.h"

#include "platform/uikit/UIButton.h"

ZB_REGISTER_CLASS(CustomWordFooterView, UITableViewHeaderFooterView) {
    c.outlet("btnAddAnotherWord", &CustomWordFooterView::btnAddAnotherWord);
}
