/*
 * Takes SDL events one at a time through handle() and passes them on to the application's objects.
 * Mouse and finger events meet in touch(), which feeds the key window; wheel events go to a scroll
 * view under the pointer; keys and text go to the first responder. The flags kept between events
 * pair presses with releases, hold keys back during a composition, and keep the application's
 * state calls from being repeated. The backend quits once handle() returns false.
 */
#include "platform/desktop/SDLEventTranslator.h"

#include "platform/desktop/DesktopWindow.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIPasteboard.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"

#include <functional>
#include <optional>
#include <string>

namespace platform::desktop {

namespace {

// The mouse is touch 0; fingers get ids from 1 up.
constexpr int mouseTouch = 0;
// A touchpad's 0.25 of a notch moves 10 points.
constexpr CGFloat wheelStep = 40; // points per notch

// The mask keeps the hash within 0 to 1073741823, so adding 1 cannot overflow a 32-bit int and
// never yields the mouse's 0. The same finger gets the same id for down, motion and up, with no
// table to keep.
int fingerTouch(SDL_FingerID finger) {
    return 1 + static_cast<int>(std::hash<SDL_FingerID>{}(finger)&0x3FFFFFFF);
}

// The keys text inputs act on; letters only count with Control.
std::optional<Key> keyFor(SDL_Keycode code, bool control) {
    switch (code) {
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Return;
    // Without Control a letter yields nothing here and arrives as SDL_TEXTINPUT instead, so it is
    // not handled twice.
    case SDLK_a:
        return control ? std::optional(Key::A) : std::nullopt;
    case SDLK_c:
        return control ? std::optional(Key::C) : std::nullopt;
    case SDLK_v:
        return control ? std::optional(Key::V) : std::nullopt;
    case SDLK_x:
        return control ? std::optional(Key::X) : std::nullopt;
    default:
        return std::nullopt;
    }
}

// Gives nothing for an empty text as well as for a clipboard without text. SDL's buffer must go
// back through SDL_free, so it is copied into a string first.
std::optional<std::string> readClipboard() {
    if (!SDL_HasClipboardText())
        return std::nullopt;
    char* text = SDL_GetClipboardText();
    std::optional<std::string> out;
    if (text && text[0] != '\0')
        out = std::string(text);
    SDL_free(text);
    return out;
}

} // namespace

SDLEventTranslator::SDLEventTranslator(UIApplication& application, DesktopWindow& window)
    : application_(application)
    , window_(window) {
    UIPasteboard::general()->setStore(
        {readClipboard, [](const std::string& text) { SDL_SetClipboardText(text.c_str()); }});
}

SDLEventTranslator::~SDLEventTranslator() {
    UIPasteboard::general()->setStore({});
}

bool SDLEventTranslator::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        mouseButton(event.button);
        break;
    case SDL_MOUSEMOTION:
        mouseMotion(event.motion);
        break;
    case SDL_MOUSEWHEEL:
        wheel(event.wheel);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        finger(event.tfinger);
        break;
    case SDL_KEYDOWN:
        key(event.key);
        break;
    case SDL_TEXTEDITING:
        compose(event.edit.text);
        break;
    case SDL_TEXTEDITING_EXT:
        // A composition too long for the fixed-size event; the text is ours to free.
        compose(event.editExt.text ? event.editExt.text : "");
        // Only after compose() has returned, since it reads this text. A null one is passed as an
        // empty string because compose() looks at the first character.
        SDL_free(event.editExt.text);
        break;
    case SDL_TEXTINPUT:
        textInput(event.text);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE)
            return false;
        windowEvent(event.window);
        break;
    default:
        break;
    }
    return true;
}

void SDLEventTranslator::mouseButton(const SDL_MouseButtonEvent& event) {
    // Touch screens also send mouse events; their touches arrive as fingers.
    if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT)
        return;
    CGPoint at = window_.toPoints(event.x, event.y);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        mouseDown_ = true;
        touch(mouseTouch, SDL_FINGERDOWN, at);
    } else if (mouseDown_) {
        // Only a press seen here is released: a button let go without one sends no touch end.
        mouseDown_ = false;
        touch(mouseTouch, SDL_FINGERUP, at);
    }
}

// One place for the mouse and the fingers: the key window's touches.
void SDLEventTranslator::touch(int id, int phase, CGPoint at) {
    auto window = application_.keyWindow();
    if (!window)
        return;
    if (phase == SDL_FINGERDOWN)
        window->touchBegan(id, at);
    else if (phase == SDL_FINGERMOTION)
        window->touchMoved(id, at);
    else
        window->touchEnded(id, at);
}

void SDLEventTranslator::mouseMotion(const SDL_MouseMotionEvent& event) {
    if (event.which == SDL_TOUCH_MOUSEID || !mouseDown_)
        return;
    touch(mouseTouch, SDL_FINGERMOTION, window_.toPoints(event.x, event.y));
}

void SDLEventTranslator::wheel(const SDL_MouseWheelEvent& event) {
    auto window = application_.keyWindow();
    if (!window)
        return;
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    // Touchpads scroll in fractions of a notch; events without them (made by hand, or by an old
    // driver) carry whole notches only.
    const bool precise = event.preciseX != 0 || event.preciseY != 0;
    CGFloat dx = precise ? event.preciseX : event.x, dy = precise ? event.preciseY : event.y;
    if (event.direction == SDL_MOUSEWHEEL_FLIPPED) {
        dx = -dx;
        dy = -dy;
    }
    // The nearest enabled scroll view from the hit view outwards takes the whole movement; a
    // disabled one lets an outer one have it. With dy 1, a notch away from you, it is scrolled by
    // -40 points.
    for (auto view = window->hitTest(window_.toPoints(x, y), nullptr); view; view = view->superview()) {
        auto scroll = std::dynamic_pointer_cast<UIScrollView>(view);
        if (scroll && scroll->isScrollEnabled()) {
            // Turning the wheel towards you brings the content below into view.
            scroll->scrollByWheel(dx * wheelStep, -dy * wheelStep);
            return;
        }
    }
}

void SDLEventTranslator::finger(const SDL_TouchFingerEvent& event) {
    const CGSize points = window_.points();
    // SDL gives finger positions as fractions of the window: x 0.5 in a window 320 points wide
    // becomes 160. The event type serves as touch()'s phase.
    touch(fingerTouch(event.fingerId), static_cast<int>(event.type),
          {event.x * points.width, event.y * points.height});
}

void SDLEventTranslator::key(const SDL_KeyboardEvent& event) {
    auto responder = UIResponder::currentFirstResponder();
    if (!responder || !responder->isTextInput())
        return;
    // While the input method composes, its own keys edit the composition.
    if (composing_)
        return;
    const Uint16 mod = event.keysym.mod;
    const bool control = (mod & KMOD_CTRL) != 0;
    auto key = keyFor(event.keysym.sym, control);
    if (!key)
        return;
    KeyModifiers modifiers;
    if (control && (mod & KMOD_SHIFT))
        modifiers = {Modifier::Control, Modifier::Shift};
    else if (control)
        modifiers = {Modifier::Control};
    else if (mod & KMOD_SHIFT)
        modifiers = {Modifier::Shift};
    responder->pressKey(*key, modifiers);
}

// NOTE: of the responders that take text only UITextField shows a composition (UITextView has
// no marked text); any other gets the composed text when the input method commits it.
void SDLEventTranslator::compose(const char* text) {
    // Noted even when no text field has the focus, because key() must leave the composition's keys
    // alone for other text inputs too.
    composing_ = text[0] != '\0';
    auto field = std::dynamic_pointer_cast<UITextField>(UIResponder::currentFirstResponder());
    if (!field)
        return;
    if (composing_)
        field->setMarkedText(text);
    else
        field->unmarkText();
}

void SDLEventTranslator::textInput(const SDL_TextInputEvent& event) {
    auto responder = UIResponder::currentFirstResponder();
    // Committed text ends the composition. Cleared before the check below, or a commit with no
    // text input focused would leave key() ignoring keys.
    composing_ = false;
    if (!responder || !responder->isTextInput())
        return;
    if (auto field = std::dynamic_pointer_cast<UITextField>(responder))
        field->unmarkText();
    responder->insertText(event.text);
}

// The two flags make each call happen once per change, since SDL can report one change through
// several events. Losing focus and then being minimised gives one willResignActive and one
// didEnterBackground.
void SDLEventTranslator::windowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        if (!resignedActive_) {
            resignedActive_ = true;
            application_.willResignActive();
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        // Foreground comes before active, the reverse of going away. After a plain focus loss
        // inBackground_ is still false and this step is skipped.
        if (inBackground_) {
            inBackground_ = false;
            application_.willEnterForeground();
        }
        if (resignedActive_) {
            resignedActive_ = false;
            application_.didBecomeActive();
        }
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        // Minimising may come without a focus loss first, and the application must resign before
        // it enters the background.
        if (!resignedActive_) {
            resignedActive_ = true;
            application_.willResignActive();
        }
        if (!inBackground_) {
            inBackground_ = true;
            application_.didEnterBackground();
        }
        break;
    // Only marks the window for redrawing; the return to the foreground waits for the focus event.
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESTORED:
        window_.invalidate();
        break;
    default:
        break;
    }
}

} // namespace platform::desktop
