#include "platform/desktop/SDLBackend.h"

#include "platform/desktop/DesktopMailHandler.h"
#include "platform/desktop/DesktopShortcutPublisher.h"
#include "platform/desktop/DesktopURLOpener.h"
#include "platform/desktop/SDLAudioDevice.h"
#include "platform/desktop/SDLControllerAccelerometer.h"
#include "platform/desktop/SDLImageDecoder.h"
#include "platform/desktop/SDLKeyboardAccelerometer.h"
#include "platform/desktop/SDLRumble.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/RenderSetup.h"
#include "platform/services/IIOAccelerometer.h"
#include "platform/uikit/StoreReviewPrompt.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIApplicationShortcutItem.h"
#include "platform/uikit/UIKeyboard.h"
#include "platform/uikit/UIView.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform::desktop {

namespace {
// While something animates the loop wakes for every frame, about 60 a second.
constexpr int animationFrameMilliseconds = 16;

[[maybe_unused]] const bool registered =
    ApplicationBackend::registerBackend("sdl", [] { return std::make_unique<SDLBackend>(); });
} // namespace

SDLBackend::~SDLBackend() {
    shutDown();
}

std::optional<double> SDLBackend::zoomFromArguments(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        std::string value;
        if (argument == "--scale" && i + 1 < argc)
            value = argv[i + 1];
        else if (argument.rfind("--scale=", 0) == 0)
            value = argument.substr(8);
        else
            continue;
        char* end = nullptr;
        double zoom = std::strtod(value.c_str(), &end);
        if (end == value.c_str() || *end != '\0' || !(zoom > 0) || zoom > 8) {
            platform::consoleLine("--scale wants a number above 0 and at most 8, not \"" + value + "\"");
            return std::nullopt;
        }
        return zoom;
    }
    return std::nullopt;
}

bool SDLBackend::start(UIApplication& application, int argc, char** argv) {
    application_ = &application;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The input method draws its own candidate list next to the field (SDL_SetTextInputRect).
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    // Compositions longer than SDL's fixed-size editing event arrive whole.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    // Frames are drawn by Cairo in memory; a GL-backed window surface only adds start-up time
    // (loading the GL driver) and a texture upload per frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        platform::consoleLine(std::string("Desktop: cannot open the display: ") + SDL_GetError());
        return false;
    }
    render::setUp();
    installImageDecoder();
    URLOpener::setShared(std::make_shared<DesktopURLOpener>());
    MailHandler::setShared(std::make_shared<DesktopMailHandler>());
    StoreReview::setShared(std::make_shared<StoreReviewPrompt>());
    ShortcutItemPublisher::setShared(std::make_shared<DesktopShortcutPublisher>());
    startShortcutSocket(application);
    idleTimer_ = std::make_shared<SDLIdleTimer>();
    IdleTimer::setShared(idleTimer_);
    UIKeyboard::setPhysicalKeyboardAttached(true);

    std::string error;
    window_ = DesktopWindow::open("Zorbello", zoomFromArguments(argc, argv).value_or(0), error);
    if (!window_) {
        platform::consoleLine("Desktop: cannot open the window: " + error);
        SDL_Quit();
        return false;
    }
    idleTimer_->apply();
    installDeviceServices();
    translator_ = std::make_unique<SDLEventTranslator>(application, *window_);
    SDL_StartTextInput();

    wakeEvent_ = SDL_RegisterEvents(1);
    RunLoop::main().setWaker([type = wakeEvent_] {
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    });
    RunLoop::main().setWaiter([this](std::optional<double> timeout) { wait(timeout); });
    return true;
}

void SDLBackend::wait(std::optional<double>) {
    if (!pumpEvents())
        return quit();
    // The events just handled may have scheduled work (a tap starting a countdown): the sleep
    // ends at the deadline as it stands after them, not as it stood before.
    std::optional<double> timeout;
    if (auto next = RunLoop::main().nextDeadline())
        timeout = std::max(0.0, *next - RunLoop::main().now());
    if (timeout && *timeout <= 0)
        return;
    int milliseconds = timeout ? static_cast<int>(std::ceil(*timeout * 1000)) : -1;
    if (UIView::isAnimating())
        milliseconds = milliseconds < 0 ? animationFrameMilliseconds
                                        : std::min(milliseconds, animationFrameMilliseconds);
    // Asleep until an event, the next deadline or the next animation frame.
    if (milliseconds < 0 ? SDL_WaitEvent(nullptr) : SDL_WaitEventTimeout(nullptr, milliseconds))
        if (!pumpEvents())
            quit();
}

bool SDLBackend::pumpEvents() {
    if (!translator_)
        return false;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == wakeEvent_)
            continue;
        controllers_->handle(event);
        arrowKeys_->handle(event);
        if (!translator_->handle(event))
            quitting_ = true;
    }
    if (quitting_)
        return false;
    if (window_->presentIfNeeded(*application_) && window_->frameCount() == 1 &&
        std::getenv("ZB_EXIT_AFTER_FIRST_FRAME")) {
        // For bench/FirstFrameBench.cpp, which times the process from its start to this line.
        std::puts("first frame presented");
        std::fflush(stdout);
        return false;
    }
    return true;
}

void SDLBackend::quit() {
    if (!application_ || RunLoop::main().isStopped())
        return;
    application_->terminate();
    UserDefaults::flushStandard();
    RunLoop::main().stop();
}

int SDLBackend::run(UIApplication& application) {
    RunLoop::main().run();
    shutDown();
    return 0;
}

void SDLBackend::startShortcutSocket(UIApplication& application) {
    const auto path = ShortcutSocket::defaultPath();
    if (path.empty())
        return;
    // Chosen in the launcher while the game runs: the installed item of that type, as on a phone.
    shortcutSocket_ = std::make_unique<ShortcutSocket>(path, [&application](const std::string& type) {
        std::shared_ptr<UIApplicationShortcutItem> item;
        for (const auto& installed : application.shortcutItems())
            if (installed->type() == type)
                item = installed;
        if (!item)
            item = std::make_shared<UIApplicationShortcutItem>(type, type);
        application.performShortcut(item);
    });
    if (!shortcutSocket_->listen())
        shortcutSocket_.reset();
}

void SDLBackend::shutDown() {
    shortcutSocket_.reset();
    ShortcutItemPublisher::setShared(nullptr);
    StoreReview::setShared(nullptr);
    if (!window_)
        return;
    RunLoop::main().setWaiter({});
    RunLoop::main().setWaker({});
    SDL_StopTextInput();
    translator_.reset();
    window_.reset();
    if (idleTimer_) {
        idleTimer_->setDisabled(false);
        IdleTimer::setShared(nullptr);
    }
    removeDeviceServices();
    SDL_Quit();
}

void SDLBackend::installDeviceServices() {
    controllers_ = std::make_shared<SDLGameControllers>();
    arrowKeys_ = std::make_shared<SDLKeyboardAccelerometer>();
    // In order of preference: a real sensor of the machine, then a controller's, then the arrows.
    AccelerometerSources::install({std::make_shared<IIOAccelerometer>(),
                                   std::make_shared<SDLControllerAccelerometer>(controllers_), arrowKeys_});
    HapticEngine::setShared(std::make_shared<SDLRumble>(controllers_));
    AudioDevice::setShared(std::make_shared<SDLAudioDevice>());
}

void SDLBackend::removeDeviceServices() {
    if (auto audio = std::dynamic_pointer_cast<SDLAudioDevice>(AudioDevice::shared()))
        audio->close();
    AudioDevice::setShared(nullptr);
    HapticEngine::setShared(nullptr);
    AccelerometerSources::install({std::make_shared<IIOAccelerometer>()});
    // Sources and players that outlive the window find the controllers closed.
    controllers_->close();
    controllers_.reset();
}

} // namespace platform::desktop
