#pragma once

#include "platform/uikit/UITableViewHeaderFooterView.h"

// The word editor's header: what it shows comes from its interface file alone.
class CustomWordHeaderView : public UITableViewHeaderFooterView {
    ZB_OBJECT(CustomWordHeaderView)
public:
    CustomWordHeaderView() = default;
};
