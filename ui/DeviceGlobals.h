#pragma once

#include "platform/uikit/Geometry.h"
#include "platform/uikit/UITraitCollection.h"

#include <memory>

class UIApplication;
class UIDevice;
class UIScreen;

// The screen-size flags as a pure rule of the screen height (points) and the idiom, so that
// each device size can be checked without being that device.
struct DeviceSizeFlags {
    bool isIPhone5Size = false;     // 568 points tall
    bool isIPhone8Size = false;     // 667
    bool isIPhone8PlusSize = false; // 736
    bool isIPhoneXRSize = false;    // 896
    bool hasNotch = false;          // a phone 812 points tall or more
};
DeviceSizeFlags deviceSizeFlags(CGFloat screenHeight, bool isPhone);

// The user-interface globals: each is computed once, on its first use, and kept for the run
// (the screen values describe the main screen in the orientation of that moment).
const std::shared_ptr<UIApplication>& application();
const std::shared_ptr<UIDevice>& currentDevice();
UIUserInterfaceIdiom userInterfaceIdiom();
bool isPhone();
bool isPad();
const std::shared_ptr<UIScreen>& mainScreen();
CGRect screenBounds();
CGSize screenSize();
CGFloat screenWidth();
CGFloat screenHeight();
bool isIPhone5Size();
bool isIPhone8Size();
bool isIPhone8PlusSize();
bool isIPhoneXRSize();
bool hasNotch();
