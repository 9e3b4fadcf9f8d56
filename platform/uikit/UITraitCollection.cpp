/*
 * Holds one process-wide appearance and pairs it with the device idiom in a new object per call,
 * so traits obtained earlier keep their values.
 */
#include "platform/uikit/UITraitCollection.h"

#include "platform/uikit/DeviceProfile.h"

namespace {
// Created on first use, so static initialisers elsewhere can call it.
UIUserInterfaceStyle& systemStyleSlot() {
    static UIUserInterfaceStyle style = UIUserInterfaceStyle::light;
    return style;
}
} // namespace

ZB_REGISTER_CLASS(UITraitCollection, NSObject) {}

std::shared_ptr<UITraitCollection> UITraitCollection::current() {
    return std::make_shared<UITraitCollection>(systemStyleSlot(), DeviceProfile::current().idiom);
}

UIUserInterfaceStyle UITraitCollection::systemStyle() {
    return systemStyleSlot();
}

void UITraitCollection::setSystemStyle(UIUserInterfaceStyle style) {
    systemStyleSlot() = style;
}
