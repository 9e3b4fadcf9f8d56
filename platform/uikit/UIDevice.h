#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Object.h"
#include "platform/uikit/UITraitCollection.h"

#include <memory>
#include <string>

enum class UIDeviceOrientation {
    unknown = 0,
    portrait,
    portraitUpsideDown,
    landscapeLeft,
    landscapeRight,
    faceUp,
    faceDown
};

// Which interface orientations a window allows (bit n is UIInterfaceOrientation n).
enum class UIInterfaceOrientationMask : unsigned {
    portrait = 1u << 1,
    portraitUpsideDown = 1u << 2,
    landscapeRight = 1u << 3,
    landscapeLeft = 1u << 4,
    landscape = (1u << 3) | (1u << 4),
    all = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4),
    allButUpsideDown = (1u << 1) | (1u << 3) | (1u << 4),
};
constexpr UIInterfaceOrientationMask operator|(UIInterfaceOrientationMask a, UIInterfaceOrientationMask b) {
    return static_cast<UIInterfaceOrientationMask>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

extern const NotificationName UIDeviceOrientationDidChangeNotification;

// The device, described by the profile chosen at start.
class UIDevice : public NSObject {
    ZB_OBJECT(UIDevice)
public:
    UIDevice() = default;
    static std::shared_ptr<UIDevice> current();

    UIUserInterfaceIdiom userInterfaceIdiom() const;
    std::string systemName() const { return "iOS"; }
    std::string systemVersion() const;
    std::string model() const;
    std::string name() const;
    UIDeviceOrientation orientation() const { return orientation_; }

    // Key-value setting; "orientation" takes the raw value of a UIDeviceOrientation. The
    // device turns; the interface follows when the key window's supported orientations
    // (asked of the application delegate) allow the new one.
    void setValue(const Value& value, const std::string& key);
    void setOrientation(UIDeviceOrientation orientation);

private:
    UIDeviceOrientation orientation_ = UIDeviceOrientation::portrait;
};
