/*
 * Registers UIAlertAction as an NSObject class, with no selector methods of its own.
 */
#include "platform/uikit/UIAlertAction.h"

ZB_REGISTER_CLASS(UIAlertAction, NSObject) {}
