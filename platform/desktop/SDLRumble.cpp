#include "platform/desktop/SDLRumble.h"

#include "platform/desktop/SDLGameControllers.h"

namespace platform::desktop {

namespace {
struct Rumble {
    double low;  // strength of the large (low-frequency) motor, 0 to 1
    double high; // of the small one
    Uint32 milliseconds;
};

Rumble rumbleFor(UIImpactFeedbackStyle style) {
    switch (style) {
    case UIImpactFeedbackStyle::light:
        return {0.15, 0.25, 20};
    case UIImpactFeedbackStyle::medium:
        return {0.35, 0.35, 30};
    case UIImpactFeedbackStyle::heavy:
        return {0.7, 0.4, 40};
    case UIImpactFeedbackStyle::soft:
        // A dull, short knock: mostly the large motor, gently.
        return {0.3, 0.05, 45};
    case UIImpactFeedbackStyle::rigid:
        return {0.1, 0.6, 15};
    }
    return {0.3, 0.3, 30};
}
} // namespace

void SDLRumble::impact(UIImpactFeedbackStyle style, double intensity) {
    auto* controller = controllers_->withRumble();
    if (!controller)
        return;
    Rumble r = rumbleFor(style);
    auto strength = [intensity](double s) { return static_cast<Uint16>(s * intensity * 0xFFFF); };
    SDL_GameControllerRumble(controller, strength(r.low), strength(r.high), r.milliseconds);
}

} // namespace platform::desktop
