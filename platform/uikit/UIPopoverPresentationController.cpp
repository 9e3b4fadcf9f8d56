#include "platform/uikit/UIPopoverPresentationController.h"

ZB_REGISTER_CLASS(UIPopoverPresentationController, NSObject) {}
