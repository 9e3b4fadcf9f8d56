#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

#include <benchmark/benchmark.h>

namespace {

// 200 rows in ten titled sections, each a standard cell with a text, a detail and a chevron,
// made once per cell and filled in by the data source, as a word list or settings screen does.
class Rows : public UITableViewDataSource {
public:
    int numberOfSections(UITableView&) override { return 10; }
    int numberOfRowsInSection(UITableView&, int) override { return 20; }
    std::shared_ptr<UITableViewCell> cellForRowAt(UITableView& table, const IndexPath& path) override {
        auto cell = table.dequeueReusableCell("row");
        if (!cell) {
            cell = std::make_shared<UITableViewCell>(UITableViewCell::Style::value1, "row");
            cell->setAccessoryType(UITableViewCell::AccessoryType::disclosureIndicator);
        }
        cell->textLabel()->setText("Word number " + std::to_string(path.section() * 20 + path.row() + 1));
        cell->detailTextLabel()->setText(path.row() % 2 ? "Passed" : "Correct");
        return cell;
    }
    std::optional<std::string> titleForHeaderInSection(UITableView&, int section) override {
        return "Round " + std::to_string(section + 1);
    }
};

// One frame of scrolling a 200-row table at scale 2: the content moves by a finger's step,
// rows come into view from the reuse queue, and the frame is drawn.
void BM_TableScrollFrameScale2(benchmark::State& state) {
    RunLoop::main().setClock(std::make_shared<platform::ManualClock>());
    DeviceProfile::select(*DeviceProfile::named("iphone-13"));
    platform::render::OffscreenRenderer renderer(2);
    auto window = std::make_shared<UIWindow>();
    auto root = std::make_shared<UIViewController>();
    auto rows = std::make_shared<Rows>();
    const CGRect screen = UIScreen::main()->bounds();
    const CGFloat top = UIScreen::main()->safeAreaInsets().top;
    auto table = std::make_shared<UITableView>(CGRect{0, top, screen.width(), screen.height() - top},
                                               UITableView::Style::plain);
    table->setDataSource(rows);
    root->view()->addSubview(table);
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    renderer.draw(window);
    if (table->numberOfRows(9) != 20 || table->visibleCells().size() < 10)
        state.SkipWithError("the table shows too few rows");
    CGFloat step = 7;
    for (auto _ : state) {
        const CGFloat y = table->contentOffset().y;
        if (y + step > table->maximumContentOffset().y || y + step < table->minimumContentOffset().y)
            step = -step;
        table->scrollBy(0, step);
        renderer.draw(window);
        benchmark::DoNotOptimize(renderer.surface());
    }
    if (renderer.lastRedrawnArea().isEmpty())
        state.SkipWithError("scrolling redrew nothing");
    RunLoop::main().reset();
}

} // namespace

BENCHMARK(BM_TableScrollFrameScale2)->Unit(benchmark::kMillisecond);
