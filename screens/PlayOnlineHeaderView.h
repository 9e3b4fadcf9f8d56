#pragma once

#include "platform/uikit/UICollectionReusableView.h"

#include <memory>

class UIButton;

// The home grid's header: the button that opens the editor of the user's own words.
class PlayOnlineHeaderView : public UICollectionReusableView {
    ZB_OBJECT(PlayOnlineHeaderView)
public:
    PlayOnlineHeaderView() = default;

    std::weak_ptr<UIButton> btnPlayOnline;
};
