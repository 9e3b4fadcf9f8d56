/*
 * Registers the delegate base class and picks its default orientations from the current device
 * profile: all on a pad, otherwise all but upside down.
 */
#include "platform/uikit/UIApplicationDelegate.h"

#include "platform/uikit/DeviceProfile.h"

ZB_REGISTER_CLASS(UIApplicationDelegate, UIResponder) {}

UIInterfaceOrientationMask
UIApplicationDelegate::supportedInterfaceOrientationsFor(UIApplication&, const std::shared_ptr<UIWindow>&) {
    return DeviceProfile::current().idiom == UIUserInterfaceIdiom::pad
               ? UIInterfaceOrientationMask::all
               : UIInterfaceOrientationMask::allButUpsideDown;
}
