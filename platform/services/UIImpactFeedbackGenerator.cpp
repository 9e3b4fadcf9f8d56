/*
 * Passes each tap to the shared haptic engine with this generator's style, at an intensity held
 * between 0 and 1.
 */
#include "platform/services/UIImpactFeedbackGenerator.h"

#include <algorithm>

ZB_REGISTER_CLASS(UIImpactFeedbackGenerator, NSObject) {}

void UIImpactFeedbackGenerator::impactOccurred() {
    impactOccurred(1.0);
}

void UIImpactFeedbackGenerator::impactOccurred(double intensity) {
    HapticEngine::shared()->impact(style_, std::clamp(intensity, 0.0, 1.0));
}
