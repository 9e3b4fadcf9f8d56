#pragma once

#include "platform/uikit/UITableViewCell.h"

#include <memory>

class UIButton;
class UITextField;

// One row of the word editor: the word's field and its delete button; the editor configures it.
class EnterWordTblCell : public UITableViewCell {
    ZB_OBJECT(EnterWordTblCell)
public:
    EnterWordTblCell() = default;

    std::weak_ptr<UITextField> txtWord;
    std::weak_ptr<UIButton> btnDelete;
};
