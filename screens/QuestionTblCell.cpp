/*
 * Registers the answer row and its title outlet by name.
 */
#include "screens/QuestionTblCell.h"

#include "platform/uikit/UILabel.h"

ZB_REGISTER_CLASS(QuestionTblCell, UITableViewCell) {
    c.outlet("lblTitle", &QuestionTblCell::lblTitle);
}
