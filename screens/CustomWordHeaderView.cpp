/*
 * Makes the header class known by name to its interface file; there are no outlets to connect.
 */
#include "screens/CustomWordHeaderView.h"

ZB_REGISTER_CLASS(CustomWordHeaderView, UITableViewHeaderFooterView) {}
