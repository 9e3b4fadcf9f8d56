/*
 * Makes the row class known by name, so its interface file can connect the word field and delete
 * button.
 */
#include "screens/EnterWordTblCell.h"

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UITextField.h"

ZB_REGISTER_CLASS(EnterWordTblCell, UITableViewCell) {
    c.outlet("txtWord", &EnterWordTblCell::txtWord);
    c.outlet("btnDelete", &EnterWordTblCell::btnDelete);
}
