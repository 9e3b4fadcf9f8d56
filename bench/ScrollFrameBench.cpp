#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A row like a word list's: one line of text, made once per cell.
class WordCell : public UITableViewCell {
    ZB_OBJECT(WordCell)
public:
    void fill(int row) {
        if (!word_) {
            word_ = std::make_shared<UILabel>(CGRect{16, 0, 300, 44});
            word_->setFont(UIFont::named("SFProRounded-Regular", 17));
            contentView()->addSubview(word_);
        }
        word_->setText("Word number " + std::to_string(row + 1));
    }

private:
    std::shared_ptr<UILabel> word_;
};

class Words : public UITableViewDataSource {
public:
    int numberOfRowsInSection(UITableView&, int) override { return 200; }
    std::shared_ptr<UITableViewCell> cellForRowAt(UITableView& table, const IndexPath& path) override {
        auto cell = table.dequeueReusableCell("WordCell", path);
        if (auto word = std::dynamic_pointer_cast<WordCell>(cell))
            word->fill(path.row());
        return cell;
    }
};

// Flicks the table: a quick drag of 200 points in a tenth of a second, up or down.
void flick(UIWindow& window, bool up) {
    const CGPoint from{200, up ? 600.0 : 200.0}, to{200, up ? 400.0 : 400.0};
    window.touchBegan(1, from);
    for (int step = 1; step <= 5; ++step) {
        RunLoop::main().advance(0.02);
        window.touchMoved(1, {200, from.y + (to.y - from.y) * step / 5});
    }
    window.touchEnded(1, to);
}

// One frame of a 200-row table decelerating after a flick, at scale 2: the clock moves on by
// a frame, the table moves its cells, and the frame is drawn.
void BM_TableScrollFrameScale2(benchmark::State& state) {
    RunLoop::main().setClock(std::make_shared<platform::ManualClock>());
    DeviceProfile::select(*DeviceProfile::named("iphone-13"));
    platform::render::OffscreenRenderer renderer(2);
    auto words = std::make_shared<Words>();
    auto window = std::make_shared<UIWindow>();
    auto root = std::make_shared<UIViewController>();
    auto table = std::make_shared<UITableView>(UIScreen::main()->bounds(), UITableView::Style::plain);
    table->registerClass("WordCell", "WordCell");
    table->setDataSource(words);
    root->view()->addSubview(table);
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    renderer.draw(window);
    bool up = true;
    double moved = 0, redrawn = 0;
    for (auto _ : state) {
        if (!table->isDecelerating()) {
            state.PauseTiming();
            const CGFloat y = table->contentOffset().y;
            up = y < 1000 || (up && y < table->maximumContentOffset().y - 1500);
            flick(*window, up);
            renderer.draw(window);
            state.ResumeTiming();
        }
        const CGFloat before = table->contentOffset().y;
        RunLoop::main().advance(1.0 / 60);
        renderer.draw(window);
        benchmark::DoNotOptimize(renderer.surface());
        moved += std::abs(table->contentOffset().y - before);
        const CGSize area = renderer.lastRedrawnArea().size;
        redrawn += area.width * area.height / (renderer.size().width * renderer.size().height);
    }
    // How far the table moved in a frame, and the share of the screen drawn again, on average.
    state.counters["points_per_frame"] = benchmark::Counter(moved / state.iterations());
    state.counters["redrawn_share"] = benchmark::Counter(redrawn / state.iterations());
    window.reset();
    RunLoop::main().reset();
}

} // namespace

ZB_REGISTER_CLASS(WordCell, UITableViewCell) {}

BENCHMARK(BM_TableScrollFrameScale2)->Unit(benchmark::kMillisecond);
