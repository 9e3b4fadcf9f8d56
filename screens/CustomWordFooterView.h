#pragma once

#include "platform/uikit/UITableViewHeaderFooterView.h"

#include <memory>

class UIButton;

// The word editor's footer: the button that adds a row.
class CustomWordFooterView : public UITableViewHeaderFooterView {
    ZB_OBJECT(CustomWordFooterView)
public:
    CustomWordFooterView() = default;

    std::weak_ptr<UIButton> btnAddAnotherWord;
};
