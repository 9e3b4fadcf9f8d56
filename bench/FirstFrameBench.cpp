#include "platform/desktop/SDLBackend.h"
#include "platform/foundation/RunLoop.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// From nothing to the first frame on screen: the SDL window opened (the X display when there is
// one, else SDL's offscreen driver), a first screen built and laid out, drawn and shown. The
// fonts are registered with fontconfig once per process, in the first iteration.
void BM_StartToFirstFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    DeviceProfile::select(DeviceProfile::defaultProfile());
    char program[] = "zorbello";
    char* argv[] = {program, nullptr};
    for (auto _ : state) {
        auto application = std::make_shared<UIApplication>();
        UIApplication::setShared(application);
        platform::desktop::SDLBackend backend;
        if (!backend.start(*application, 1, argv)) {
            state.SkipWithError("no SDL video driver");
            break;
        }
        auto window = std::make_shared<UIWindow>();
        auto root = std::make_shared<UIViewController>();
        root->view()->setBackgroundColor(UIColor::white());
        auto title = std::make_shared<UILabel>(CGRect{20, 100, 350, 60});
        title->setText("HOW TO PLAY");
        title->setFont(UIFont::named("SFProRounded-Bold", 34));
        root->view()->addSubview(title);
        auto button = std::make_shared<UIButton>(CGRect{45, 700, 300, 56});
        button->setTitle("Let's Go!", UIControl::normal);
        button->setBackgroundColor(UIColor::systemOrange());
        button->layer().setCornerRadius(28);
        root->view()->addSubview(button);
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        backend.pumpEvents();
        if (backend.window()->frameCount() != 1)
            state.SkipWithError("no frame was drawn");
        state.PauseTiming();
        backend.shutDown();
        window.reset();
        UIApplication::setShared(nullptr);
        RunLoop::main().reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_StartToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
