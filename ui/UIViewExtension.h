#pragma once

// The properties that interface files set on every view and text field of the application:
//   UIView:      cornerRadius (also turns clipping on, even at 0), borderColorApp, borderWidth
//   UITextField: placeholderColor (the placeholder text in that colour; none changes nothing)
// They are registered when the program starts; nothing calls them in code.
