#pragma once

#include "platform/foundation/Object.h"

#include <memory>

enum class UIUserInterfaceStyle { unspecified, light, dark };
enum class UIUserInterfaceIdiom { unspecified, phone, pad };

// The environment a screen is shown in; the appearance (light or dark) is the part that changes.
class UITraitCollection : public NSObject {
    ZB_OBJECT(UITraitCollection)
public:
    UITraitCollection() = default;
    UITraitCollection(UIUserInterfaceStyle style, UIUserInterfaceIdiom idiom)
        : style_(style)
        , idiom_(idiom) {}

    UIUserInterfaceStyle userInterfaceStyle() const { return style_; }
    UIUserInterfaceIdiom userInterfaceIdiom() const { return idiom_; }
    bool operator==(const UITraitCollection& other) const {
        return style_ == other.style_ && idiom_ == other.idiom_;
    }

    // The traits in force now: the device's idiom and the system appearance.
    static std::shared_ptr<UITraitCollection> current();
    // The system appearance; changing it tells every live screen (UIApplication delivers it).
    static UIUserInterfaceStyle systemStyle();
    static void setSystemStyle(UIUserInterfaceStyle style);

private:
    UIUserInterfaceStyle style_ = UIUserInterfaceStyle::light;
    UIUserInterfaceIdiom idiom_ = UIUserInterfaceIdiom::phone;
};
