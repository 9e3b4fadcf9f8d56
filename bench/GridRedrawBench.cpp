#include "platform/desktop/SDLBackend.h"
#include "platform/desktop/SDLImageDecoder.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UICollectionView.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UIImage.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace {

// A 96 x 96 picture, like a category tile's image.
std::shared_ptr<UIImage> tileImage() {
    std::vector<std::uint32_t> pixels(96 * 96);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x)
            pixels[y * 96 + x] = 0xFF000000u | ((x * 2) << 16) | ((y * 2) << 8) | 0x80;
    return std::make_shared<UIImage>(std::make_shared<const CGImage>(96, 96, std::move(pixels)), 2);
}

// A category tile: a rounded cell with an image and a two-line name, made once per cell and
// filled in by the data source.
class GridTileCell : public UICollectionViewCell {
    ZB_OBJECT(GridTileCell)
public:
    void fill(int item, const std::shared_ptr<UIImage>& image) {
        if (!name_) {
            layer().setCornerRadius(16);
            setClipsToBounds(true);
            picture_ = std::make_shared<UIImageView>(CGRect{55, 10, 64, 64});
            picture_->setContentMode(UIViewContentMode::scaleAspectFit);
            contentView()->addSubview(picture_);
            name_ = std::make_shared<UILabel>(CGRect{8, 78, 159, 44});
            name_->setNumberOfLines(2);
            name_->setTextAlignment(NSTextAlignment::center);
            name_->setFont(UIFont::named("SFProRounded-Semibold", 16));
            name_->setTextColor(UIColor::white());
            contentView()->addSubview(name_);
        }
        setBackgroundColor(UIColor::fromHex(item % 3 ? "#FF8A65" : "#4DB6AC"));
        picture_->setImage(image);
        name_->setText("CATEGORY " + std::to_string(item + 1) + " WITH A LONG NAME");
    }

private:
    std::shared_ptr<UIImageView> picture_;
    std::shared_ptr<UILabel> name_;
};

class GridTiles : public UICollectionViewDataSource {
public:
    int numberOfItemsInSection(UICollectionView&, int) override { return 20; }
    std::shared_ptr<UICollectionViewCell> cellForItemAt(UICollectionView& view,
                                                        const IndexPath& path) override {
        auto cell = view.dequeueReusableCell("GridTileCell", path);
        if (auto tile = std::dynamic_pointer_cast<GridTileCell>(cell))
            tile->fill(path.item(), image);
        return cell;
    }
    std::shared_ptr<UIImage> image = tileImage();
};

struct GridScreen {
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<GridTiles> tiles; // the collection view holds its data source weakly
};

// The home screen's shape: a title, and a collection view with a flow layout of 20 tiles in
// two columns.
GridScreen gridScreen() {
    GridScreen screen{std::make_shared<UIWindow>(), std::make_shared<GridTiles>()};
    auto root = std::make_shared<UIViewController>();
    auto view = root->view();
    view->setBackgroundColor(UIColor::fromHex("#FFF4E0"));
    auto title = std::make_shared<UILabel>(CGRect{20, 60, 350, 40});
    title->setText("Categories");
    title->setFont(UIFont::named("SFProRounded-Bold", 32));
    view->addSubview(title);
    auto layout = std::make_shared<UICollectionViewFlowLayout>();
    layout->setItemSize({175, 130});
    layout->setMinimumInteritemSpacing(8);
    layout->setMinimumLineSpacing(8);
    layout->setSectionInset({8, 16, 8, 16});
    auto grid = std::make_shared<UICollectionView>(CGRect{0, 110, 390, 700}, layout);
    grid->registerClass("GridTileCell", "GridTileCell");
    grid->setDataSource(screen.tiles);
    view->addSubview(grid);
    screen.window->setRootViewController(root);
    screen.window->makeKeyAndVisible();
    return screen;
}

// A full redraw of the grid screen at scale 2, status bar included: the screen's root view is
// marked, so every pixel is drawn again.
void BM_GridRedrawScale2(benchmark::State& state) {
    RunLoop::main().setClock(std::make_shared<platform::ManualClock>());
    DeviceProfile::select(*DeviceProfile::named("iphone-13"));
    platform::desktop::installImageDecoder();
    platform::render::OffscreenRenderer renderer(2);
    auto screen = gridScreen();
    const auto& window = screen.window;
    renderer.draw(window);
    if (window->rootViewController()->view()->subviews().back()->subviews().size() < 10)
        state.SkipWithError("the grid shows too few cells");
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
    auto screen = gridScreen();
    const auto& window = screen.window;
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

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double threadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// The same full redraw in the desktop window at zoom 2 (under a display, e.g. xvfb-run; else
// SDL's offscreen driver): the time to draw the frame and the time to show it in the window, and
// the processor time this thread spends showing it (the rest of the showing is the display
// server's copy, which the window waits for).
void BM_GridOnScreenScale2(benchmark::State& state) {
    if (!std::getenv("DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    RunLoop::main().setClock(std::make_shared<platform::ManualClock>());
    DeviceProfile::select(*DeviceProfile::named("iphone-13"));
    auto application = std::make_shared<UIApplication>();
    UIApplication::setShared(application);
    platform::desktop::SDLBackend backend;
    char program[] = "zorbello", scale[] = "--scale=2";
    char* argv[] = {program, scale, nullptr};
    if (!backend.start(*application, 2, argv)) {
        state.SkipWithError("no SDL video driver");
        return;
    }
    auto screen = gridScreen();
    auto* window = backend.window();
    window->presentIfNeeded(*application);
    auto root = screen.window->rootViewController()->view();
    double draw = 0, copy = 0, copyCpu = 0;
    for (auto _ : state) {
        root->setNeedsDisplay();
        auto start = std::chrono::steady_clock::now();
        window->drawIfNeeded(*application);
        draw += secondsSince(start);
        start = std::chrono::steady_clock::now();
        const double cpuStart = threadCpuSeconds();
        window->showDrawn();
        copyCpu += threadCpuSeconds() - cpuStart;
        copy += secondsSince(start);
    }
    state.counters["draw_ms"] = benchmark::Counter(draw * 1000 / state.iterations());
    state.counters["copy_ms"] = benchmark::Counter(copy * 1000 / state.iterations());
    state.counters["copy_over_draw"] = benchmark::Counter(copy / draw);
    state.counters["copy_cpu_ms"] = benchmark::Counter(copyCpu * 1000 / state.iterations());
    // The fixed part of every copy: one pixel handed to the window, which waits for the display
    // server's answer as a whole frame does. The rest of copy_ms is the server copying the frame.
    SDL_Rect pixel{0, 0, 1, 1};
    constexpr int trips = 200;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < trips; ++i)
        SDL_UpdateWindowSurfaceRects(window->sdlWindow(), &pixel, 1);
    state.counters["one_pixel_copy_ms"] = benchmark::Counter(secondsSince(start) * 1000 / trips);
    screen.window.reset();
    backend.shutDown();
    UIApplication::setShared(nullptr);
    RunLoop::main().reset();
}

} // namespace

ZB_REGISTER_CLASS(GridTileCell, UICollectionViewCell) {}

BENCHMARK(BM_GridRedrawScale2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelChangeRedrawScale2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridOnScreenScale2)->Unit(benchmark::kMillisecond)->UseRealTime();
