#pragma once

// Keyboard traits of text inputs. The desktop shows no on-screen keyboard; the traits are
// kept for the screens that set them and applied where they mean something (capitalisation).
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
