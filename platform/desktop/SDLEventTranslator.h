#pragma once

#include "platform/uikit/Geometry.h"

#include <SDL.h>

class UIApplication;

namespace platform::desktop {

class DesktopWindow;

// Turns SDL events into what the application stands for: the mouse and fingers into touches
// of the key window, the wheel into scrolling of the scroll view under the pointer, typed and
// composed text into the first responder, keys with their modifiers into the first
// responder's pressKey, focus into resign-active and become-active, and closing into
// termination. While it lives the system clipboard (UIPasteboard) is SDL's.
class SDLEventTranslator {
public:
    SDLEventTranslator(UIApplication& application, DesktopWindow& window);
    ~SDLEventTranslator();
    SDLEventTranslator(const SDLEventTranslator&) = delete;
    SDLEventTranslator& operator=(const SDLEventTranslator&) = delete;

    // Returns false once the event asked the application to quit.
    bool handle(const SDL_Event& event);

private:
    void mouseButton(const SDL_MouseButtonEvent& event);
    void mouseMotion(const SDL_MouseMotionEvent& event);
    void wheel(const SDL_MouseWheelEvent& event);
    void finger(const SDL_TouchFingerEvent& event);
    void key(const SDL_KeyboardEvent& event);
    // The input method's composition so far; empty when it ended without text.
    void compose(const char* text);
    void textInput(const SDL_TextInputEvent& event);
    void windowEvent(const SDL_WindowEvent& event);
    void touch(int id, int phase, CGPoint point);

    UIApplication& application_;
    DesktopWindow& window_;
    bool mouseDown_ = false;
    bool resignedActive_ = false;
    bool inBackground_ = false;
    bool composing_ = false;
};

} // namespace platform::desktop
