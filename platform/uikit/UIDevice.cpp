/*
 * Presents the chosen DeviceProfile as a device object and holds the one piece of state that
 * changes, the orientation. setValue() checks a raw key-value request and hands it to
 * setOrientation(), which stores the value, notifies observers, then tells the application.
 */
#include "platform/uikit/UIDevice.h"

#include "platform/foundation/Console.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIApplication.h"

const NotificationName UIDeviceOrientationDidChangeNotification = "UIDeviceOrientationDidChangeNotification";

ZB_REGISTER_CLASS(UIDevice, NSObject) {}

std::shared_ptr<UIDevice> UIDevice::current() {
    static auto device = std::make_shared<UIDevice>();
    return device;
}

UIUserInterfaceIdiom UIDevice::userInterfaceIdiom() const {
    return DeviceProfile::current().idiom;
}

std::string UIDevice::systemVersion() const {
    return DeviceProfile::current().systemVersion;
}

std::string UIDevice::model() const {
    return DeviceProfile::current().model;
}

std::string UIDevice::name() const {
    return DeviceProfile::current().model;
}

void UIDevice::setValue(const Value& value, const std::string& key) {
    const std::int64_t* raw = value.asInteger();
    // Only whole numbers from 0 (unknown) to 6 (faceDown) pass, so the cast below always yields a
    // declared enumerator: 4 becomes landscapeRight, while 7 or a string is logged and changes
    // nothing.
    if (key != "orientation" || !raw || *raw < 0 ||
        *raw > static_cast<std::int64_t>(UIDeviceOrientation::faceDown)) {
        platform::consoleLine("UIDevice: cannot set " + key + " to " + value.description());
        return;
    }
    setOrientation(static_cast<UIDeviceOrientation>(*raw));
}

void UIDevice::setOrientation(UIDeviceOrientation orientation) {
    // The interface follows even when the device already stood so: the allowed orientations
    // may have changed since.
    if (orientation != orientation_) {
        // Stored before posting, so observers that ask for orientation() get the new value.
        orientation_ = orientation;
        NotificationCenter::defaultCenter().post(UIDeviceOrientationDidChangeNotification,
                                                 shared_from_this());
    }
    UIApplication::shared()->deviceOrientationDidChange();
}
