#pragma once

#include "platform/foundation/Result.h"

#include <optional>
#include <string>

// The application's one audio session: its category, and whether it is active.
class AVAudioSession {
public:
    enum class Category { ambient, soloAmbient, playback };
    // No option of the session is used; the parameter stands for the platform's empty set.
    struct SetActiveOptions {};

    static AVAudioSession& sharedInstance();

    // Nothing on success, else the error with a readable description.
    std::optional<NSError> setCategory(Category category);
    std::optional<NSError> setActive(bool active, SetActiveOptions options = {});

    Category category() const { return category_; }
    bool isActive() const { return active_; }

private:
    AVAudioSession() = default;
    Category category_ = Category::soloAmbient;
    bool active_ = false;
};
