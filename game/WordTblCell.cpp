/*
 * Registers the cell class and ties its outlet name to the weak label member.
 */
#include "game/WordTblCell.h"

#include "platform/uikit/UILabel.h"

ZB_REGISTER_CLASS(WordTblCell, UITableViewCell) {
    c.outlet("lblTitle", &WordTblCell::lblTitle);
}
