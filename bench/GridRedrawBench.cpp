#include "platform/desktop/SDLImageDecoder.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

#include <benchmark/benchmark.h>

namespace {

// A 96 x 96 picture, like a category tile's image.
std::shared_ptr<UIImage> tileImage() {
    std::vector<std::uint32_t> pixels(96 * 96);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x)
            pixels[y * 96 + x] = 0xFF000000u | ((x * 2) << 16) | ((y * 2) << 8) | 0x80;
    return std::make_shared<UIImage>(std::make_shared<const CGImage>(96, 96, std::move(pixels)), 2);
}

// The home screen's shape: a title, and a scrolling grid of 20 rounded tiles, each with an image
// and a two-line name.
std::shared_ptr<UIWindow> gridScreen() {
    auto window = std::make_shared<UIWindow>();
    auto root = std::make_shared<UIViewController>();
    auto view = root->view();
    view->setBackgroundColor(UIColor::fromHex("#FFF4E0"));
    auto title = std::make_shared<UILabel>(CGRect{20, 60, 350, 40});
    title->setText("Categories");
    title->setFont(UIFont::named("SFProRounded-Bold", 32));
    view->addSubview(title);
    auto grid = std::make_shared<UIScrollView>(CGRect{0, 110, 390, 700});
    grid->setContentSize({390, 1400});
    view->addSubview(grid);
    auto image = tileImage();
    for (int i = 0; i < 20; ++i) {
        auto cell = std::make_shared<UIView>(CGRect{16.0 + (i % 2) * 183, 8.0 + (i / 2) * 138, 175, 130});
        cell->setBackgroundColor(UIColor::fromHex(i % 3 ? "#FF8A65" : "#4DB6AC"));
        cell->layer().setCornerRadius(16);
        cell->setClipsToBounds(true);
        auto picture = std::make_shared<UIImageView>(CGRect{55, 10, 64, 64});
        picture->setImage(image);
        picture->setContentMode(UIViewContentMode::scaleAspectFit);
        cell->addSubview(picture);
        auto name = std::make_shared<UILabel>(CGRect{8, 78, 159, 44});
        name->setText("CATEGORY " + std::to_string(i + 1) + " WITH A LONG NAME");
        name->setNumberOfLines(2);
        name->setTextAlignment(NSTextAlignment::center);
        name->setFont(UIFont::named("SFProRounded-Semibold", 16));
        name->setTextColor(UIColor::white());
        cell->addSubview(name);
        grid->addSubview(cell);
    }
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    return window;
}

// A full redraw of the grid screen at scale 2, status bar included: the screen's root view is
// marked, so every pixel is drawn again.
void BM_GridRedrawScale2(benchmark::State& state) {
    RunLoop::main().setClock(std::make_shared<platform::ManualClock>());
    DeviceProfile::select(*DeviceProfile::named("iphone-13"));
    platform::desktop::installImageDecoder();
    platform::render::OffscreenRenderer renderer(2);
    auto window = gridScreen();
    renderer.draw(window);
    auto root = window->rootViewController()->view();
    for (auto _ : state) {
        root->setNeedsDisplay();
        renderer.draw(window);
        benchmark::DoNotOptimize(renderer.surface());
    }
    if (renderer.lastRedrawnArea().size != renderer.size())
        state.SkipWithError("the frame was not redrawn whole");
    RunLoop::main().reset();
}

// One label of the grid screen changes its text, as the game clock does every second: only
// its place is drawn again.
void BM_LabelChangeRedrawScale2(benchmark::State& state) {
    RunLoop::main().setClock(std::make_shared<platform::ManualClock>());
    DeviceProfile::select(*DeviceProfile::named("iphone-13"));
    platform::render::OffscreenRenderer renderer(2);
    auto window = gridScreen();
    renderer.draw(window);
    auto title = std::dynamic_pointer_cast<UILabel>(window->rootViewController()->view()->subviews().front());
    int seconds = 0;
    for (auto _ : state) {
        title->setText("00:" + std::to_string(10 + seconds++ % 50));
        renderer.draw(window);
        benchmark::DoNotOptimize(renderer.surface());
    }
    RunLoop::main().reset();
}

} // namespace

BENCHMARK(BM_GridRedrawScale2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LabelChangeRedrawScale2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
