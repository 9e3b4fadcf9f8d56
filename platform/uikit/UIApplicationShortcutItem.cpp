/*
 * Registers both quick-action classes by name, without any interface-file properties.
 */
#include "platform/uikit/UIApplicationShortcutItem.h"

ZB_REGISTER_CLASS(UIApplicationShortcutIcon, NSObject) {}
ZB_REGISTER_CLASS(UIApplicationShortcutItem, NSObject) {}
