#pragma once

#include <initializer_list>

// The keys of a physical keyboard that text inputs act on beyond typed text. Letters are
// here for their shortcuts with Control (select all, copy, cut, paste).
enum class Key { Left, Right, Up, Down, Home, End, Backspace, Delete, Return, A, C, V, X };

enum class Modifier : unsigned { Shift = 1u << 0, Control = 1u << 1 };

// The modifier keys held with a key, e.g. `{Modifier::Shift}`.
class KeyModifiers {
public:
    KeyModifiers() = default;
    KeyModifiers(std::initializer_list<Modifier> modifiers) {
        for (Modifier m : modifiers)
            bits_ |= static_cast<unsigned>(m);
    }
    bool has(Modifier modifier) const { return (bits_ & static_cast<unsigned>(modifier)) != 0; }
    bool operator==(const KeyModifiers&) const = default;

private:
    unsigned bits_ = 0;
};
