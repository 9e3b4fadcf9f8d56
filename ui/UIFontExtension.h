#pragma once

#include "ui/DeviceGlobals.h"

#include <memory>

class UIFont;

// The font's face at the size for this device's screen: 3 points smaller on a 568-point-tall
// screen, 2 points larger on a 736- or 896-point-tall one, unchanged on any other. Nothing
// when no font of that name can be made. The system font can always be made.
std::shared_ptr<UIFont> deviceAdjustedFont(const UIFont& font);
// The same rule for given size flags.
std::shared_ptr<UIFont> deviceAdjustedFont(const UIFont& font, const DeviceSizeFlags& flags);
