#pragma once

// Keyboard traits of text inputs. They shape an on-screen keyboard; typing on a physical
// keyboard is taken as typed (no automatic capitals), as on the platform.
enum class UITextAutocapitalizationType { none, words, sentences, allCharacters };
enum class UIKeyboardType {
    default_,
    asciiCapable,
    numbersAndPunctuation,
    URL,
    numberPad,
    phonePad,
    emailAddress
};
enum class UIReturnKeyType { default_, go, google, join, next, route, search, send, done };
enum class UIKeyboardAppearance { default_, dark, light };
