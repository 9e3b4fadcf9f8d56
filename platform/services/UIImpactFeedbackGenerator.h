#pragma once

#include "platform/foundation/Object.h"
#include "platform/services/HapticEngine.h"

// One kind of haptic tap; each impactOccurred() is one tap of the installed haptic engine.
class UIImpactFeedbackGenerator : public NSObject {
    ZB_OBJECT(UIImpactFeedbackGenerator)
public:
    UIImpactFeedbackGenerator() = default;
    explicit UIImpactFeedbackGenerator(UIImpactFeedbackStyle style)
        : style_(style) {}

    UIImpactFeedbackStyle style() const { return style_; }
    void prepare() {}
    void impactOccurred();
    void impactOccurred(double intensity);

private:
    UIImpactFeedbackStyle style_ = UIImpactFeedbackStyle::medium;
};
