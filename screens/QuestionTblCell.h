#pragma once

#include "platform/uikit/UITableViewCell.h"

#include <memory>

class UILabel;

// One answer of the parental gate.
class QuestionTblCell : public UITableViewCell {
    ZB_OBJECT(QuestionTblCell)
public:
    QuestionTblCell() = default;

    std::weak_ptr<UILabel> lblTitle;
};
