/*
 * Caches facts about the application, device and screen in function-local statics that build on
 * one another. A first call to a size flag pulls in the whole chain below it: screen height, size,
 * bounds and main screen on one side, the idiom and device on the other.
 */
#include "ui/DeviceGlobals.h"

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIDevice.h"
#include "platform/uikit/UIScreen.h"

// The size flags compare exactly and ignore the idiom, while the notch test is a range limited to
// phones. A phone 896 points tall therefore sets both isIPhoneXRSize and hasNotch; a height of
// 1024 on a pad sets none.
DeviceSizeFlags deviceSizeFlags(CGFloat screenHeight, bool isPhone) {
    DeviceSizeFlags flags;
    flags.isIPhone5Size = screenHeight == 568;
    flags.isIPhone8Size = screenHeight == 667;
    flags.isIPhone8PlusSize = screenHeight == 736;
    flags.isIPhoneXRSize = screenHeight == 896;
    flags.hasNotch = screenHeight >= 812 && isPhone;
    return flags;
}

const std::shared_ptr<UIApplication>& application() {
    static const std::shared_ptr<UIApplication> value = UIApplication::shared();
    return value;
}

const std::shared_ptr<UIDevice>& currentDevice() {
    static const std::shared_ptr<UIDevice> value = UIDevice::current();
    return value;
}

UIUserInterfaceIdiom userInterfaceIdiom() {
    static const UIUserInterfaceIdiom value = currentDevice()->userInterfaceIdiom();
    return value;
}

bool isPhone() {
    static const bool value = userInterfaceIdiom() == UIUserInterfaceIdiom::phone;
    return value;
}

bool isPad() {
    static const bool value = userInterfaceIdiom() == UIUserInterfaceIdiom::pad;
    return value;
}

const std::shared_ptr<UIScreen>& mainScreen() {
    static const std::shared_ptr<UIScreen> value = UIScreen::main();
    return value;
}

CGRect screenBounds() {
    static const CGRect value = mainScreen()->bounds();
    return value;
}

CGSize screenSize() {
    static const CGSize value = screenBounds().size;
    return value;
}

CGFloat screenWidth() {
    static const CGFloat value = screenSize().width;
    return value;
}

CGFloat screenHeight() {
    static const CGFloat value = screenSize().height;
    return value;
}

namespace {
// Freezes all the flags together from one height, so the accessors below cannot disagree with each
// other later in the run.
const DeviceSizeFlags& flags() {
    static const DeviceSizeFlags value = deviceSizeFlags(screenHeight(), isPhone());
    return value;
}
} // namespace

bool isIPhone5Size() {
    return flags().isIPhone5Size;
}
bool isIPhone8Size() {
    return flags().isIPhone8Size;
}
bool isIPhone8PlusSize() {
    return flags().isIPhone8PlusSize;
}
bool isIPhoneXRSize() {
    return flags().isIPhoneXRSize;
}
bool hasNotch() {
    return flags().hasNotch;
}
