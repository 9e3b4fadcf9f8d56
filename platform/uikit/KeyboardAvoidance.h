#pragma once

// The keyboard-avoidance component: switched on and off, with or without its input toolbar.
// It only remembers its settings; no screen here relies on it moving anything (the screens
// move their own views from the keyboard notifications).
class KeyboardAvoidance {
public:
    static KeyboardAvoidance& shared();

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isAutoToolbarEnabled() const { return autoToolbar_; }
    void setEnableAutoToolbar(bool enabled) { autoToolbar_ = enabled; }

private:
    KeyboardAvoidance() = default;
    bool enabled_ = false;
    bool autoToolbar_ = true;
};
