/*
 * Registers the grid header and its button outlet by name.
 */
#include "screens/PlayOnlineHeaderView.h"

#include "platform/uikit/UIButton.h"

ZB_REGISTER_CLASS(PlayOnlineHeaderView, UICollectionReusableView) {
    c.outlet("btnPlayOnline", &PlayOnlineHeaderView::btnPlayOnline);
}
