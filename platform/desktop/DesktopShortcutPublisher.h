#pragma once

#include "platform/uikit/ShortcutItemPublisher.h"

namespace platform::desktop {

// Writes the application's quick actions into the user's launcher entry for the game, so the
// desktop offers them (each runs the game with "--shortcut TYPE").
class DesktopShortcutPublisher : public ShortcutItemPublisher {
public:
    void publish(const std::vector<std::shared_ptr<UIApplicationShortcutItem>>& items) override;
};

} // namespace platform::desktop
