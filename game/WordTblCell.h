#pragma once

#include "platform/uikit/UITableViewCell.h"

#include <memory>

class UILabel;

// A row of the results' word list.
class WordTblCell : public UITableViewCell {
    ZB_OBJECT(WordTblCell)
public:
    using UITableViewCell::UITableViewCell;
    std::weak_ptr<UILabel> lblTitle;
};
