/*
 * Packs the switches, timing curve and transition kind of an animation into one 32-bit value:
 * single-bit flags at the bottom, a two-bit curve number from bit 16 and a three-bit transition
 * number from bit 20.
 */
#pragma once

#include <cstdint>

// Options of view animations and transitions; combine with |.
enum class UIViewAnimationOptions : std::uint32_t {
    none = 0,
    layoutSubviews = 1u << 0,
    allowUserInteraction = 1u << 1,
    beginFromCurrentState = 1u << 2,
    curveEaseInOut = 0u << 16,
    curveEaseIn = 1u << 16,
    curveEaseOut = 2u << 16,
    curveLinear = 3u << 16,
    transitionNone = 0u << 20,
    transitionCrossDissolve = 5u << 20,
};

constexpr UIViewAnimationOptions operator|(UIViewAnimationOptions a, UIViewAnimationOptions b) {
    return static_cast<UIViewAnimationOptions>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
// Meant for the single-bit flags: a zero option is always contained, and curveLinear (3) also
// contains curveEaseIn (1), so curves need curveOf.
constexpr bool contains(UIViewAnimationOptions set, UIViewAnimationOptions option) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(option)) ==
           static_cast<std::uint32_t>(option);
}
// The timing curve encoded in the options.
constexpr UIViewAnimationOptions curveOf(UIViewAnimationOptions options) {
    return static_cast<UIViewAnimationOptions>(static_cast<std::uint32_t>(options) & (3u << 16));
}
constexpr UIViewAnimationOptions transitionOf(UIViewAnimationOptions options) {
    return static_cast<UIViewAnimationOptions>(static_cast<std::uint32_t>(options) & (7u << 20));
}
