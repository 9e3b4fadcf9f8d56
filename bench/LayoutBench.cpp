/*
 * Times Auto Layout on a screen of 40 views, both from scratch and after a rotation, each with two
 * ways of measuring text. setUp() fixes the clock, device and orientation, makeScreen() shows an
 * empty window, and fortyViewScreen() fills its root view with constrained rows. The two shared
 * bodies then time layoutTree() on the window, one with a new screen per iteration, the other
 * turning a single screen back and forth. Run loop, device profile and screen are shared by the
 * whole process, so each body sets them up before building anything.
 */
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/RenderSetup.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIImageView.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

#include <benchmark/benchmark.h>

namespace {

using A = NSLayoutConstraint::Attribute;
using R = NSLayoutConstraint::Relation;

// Makes a.first = b.second + constant, with the multiplier held at 1. The safe area flag is set
// before activation, so the constraint is complete when it takes effect.
void pin(const std::shared_ptr<UIView>& a, A first, const std::shared_ptr<UIView>& b, A second,
         CGFloat constant = 0, bool safeArea = false) {
    auto c = std::make_shared<NSLayoutConstraint>(a, first, R::equal, b, second, 1, constant);
    c->setSecondItemIsSafeArea(safeArea);
    c->setActive(true);
}

// With no second item the equation shrinks to attribute = constant.
void fixed(const std::shared_ptr<UIView>& a, A attribute, CGFloat constant) {
    pin(a, attribute, nullptr, A::notAnAttribute, constant);
}

// A 40-view screen of ten rows under the safe area, each an icon, a title, a wrapping detail
// and a button: 120 constraints of the screen's own, and the content sizes of 30 views.
std::shared_ptr<UIView> fortyViewScreen(const std::shared_ptr<UIView>& root) {
    std::shared_ptr<UIView> above;
    for (int row = 0; row < 10; ++row) {
        auto icon = std::make_shared<UIImageView>();
        auto title = std::make_shared<UILabel>();
        auto detail = std::make_shared<UILabel>();
        auto button = std::make_shared<UIButton>();
        title->setText("Row " + std::to_string(row + 1));
        detail->setText("A detail that wraps onto a second line on a narrow phone, row " +
                        std::to_string(row + 1));
        // Zero lifts the limit on lines, so the detail's height follows from the width its
        // constraints leave it. On a 390-point screen without side insets it runs from 68 to 306,
        // 238 points wide.
        detail->setNumberOfLines(0);
        button->setTitle("Go", UIControl::normal);
        // The views join root before any pin() call, so both ends of a constraint are in one tree
        // when it is activated. The button goes last because the benchmarks check
        // subviews().back() as the button of the last row.
        for (const auto& v : std::initializer_list<std::shared_ptr<UIView>>{icon, title, detail, button})
            root->addSubview(v);
        fixed(icon, A::width, 40);
        fixed(icon, A::height, 40);
        pin(icon, A::leading, root, A::leading, 16, true);
        if (above)
            pin(icon, A::top, above, A::bottom, 12);
        else
            pin(icon, A::top, root, A::top, 8, true);
        pin(title, A::leading, icon, A::trailing, 12);
        pin(title, A::top, icon, A::top);
        pin(detail, A::leading, title, A::leading);
        pin(detail, A::top, title, A::bottom, 4);
        pin(detail, A::trailing, button, A::leading, -8);
        pin(button, A::trailing, root, A::trailing, -16, true);
        pin(button, A::centerY, icon, A::centerY);
        fixed(button, A::width, 60);
        // The next icon hangs from this detail, so a change in one wrapped height moves every row
        // below it.
        above = detail;
    }
    return root;
}

struct Screen {
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UIView> root;
};

Screen makeScreen() {
    Screen s{std::make_shared<UIWindow>(), nullptr};
    auto controller = std::make_shared<UIViewController>();
    s.window->setRootViewController(controller);
    s.window->makeKeyAndVisible();
    s.root = controller->view();
    // Laying out the still empty window here gives the root view its size and keeps that work out
    // of the pass measured later.
    s.window->layoutTree();
    return s;
}

// Without pango, text measuring is left as it stands. Nothing in this file undoes
// platform::render::setUp(), so a case that wants the estimate has to run before one that passes
// true.
void setUp(bool pango) {
    RunLoop::main().setClock(std::make_shared<platform::ManualClock>());
    DeviceProfile::select(*DeviceProfile::named("iphone-13"));
    UIScreen::main()->setInterfaceOrientation(UIInterfaceOrientation::portrait);
    if (pango)
        platform::render::setUp();
}

// The first layout pass of a screen just built: the solver made, every constraint and content
// size added, wrapping labels measured at their widths, frames set.
void solveFromNothing(benchmark::State& state, bool pango) {
    setUp(pango);
    for (auto _ : state) {
        state.PauseTiming();
        Screen s = makeScreen();
        fortyViewScreen(s.root);
        state.ResumeTiming();
        s.window->layoutTree();
        state.PauseTiming();
        if (s.root->subviews().size() != 40 || s.root->subviews().back()->frame().width() != 60)
            state.SkipWithError("the screen was not laid out");
        // The old screen is released while the timer is paused, so tearing down 40 views is not
        // counted.
        s = {};
        state.ResumeTiming();
    }
    RunLoop::main().reset();
}

// The same screen turned between portrait and landscape: the window and the screen's view
// resize, the safe area moves, wrapping labels are measured again at their new widths.
void relayoutAfterRotation(benchmark::State& state, bool pango) {
    setUp(pango);
    Screen s = makeScreen();
    fortyViewScreen(s.root);
    // The first solve happens before the loop, leaving only the changes caused by a turn to be
    // timed.
    s.window->layoutTree();
    bool landscape = false;
    for (auto _ : state) {
        landscape = !landscape;
        UIScreen::main()->setInterfaceOrientation(landscape ? UIInterfaceOrientation::landscapeRight
                                                            : UIInterfaceOrientation::portrait);
        // The bounds are read after the orientation is set, so the window takes the size of the
        // new orientation.
        s.window->setFrame(UIScreen::main()->bounds());
        s.window->layoutTree();
    }
    // The last button should end 16 points inside the safe area, so a right edge beyond the root
    // view means its frame was not brought up to date.
    if (s.root->subviews().back()->frame().maxX() > s.root->bounds().width())
        state.SkipWithError("the screen was not laid out");
    // An odd number of iterations ends in landscape, and the shared screen outlives this
    // benchmark, so it is turned back.
    UIScreen::main()->setInterfaceOrientation(UIInterfaceOrientation::portrait);
    RunLoop::main().reset();
}

// Text measured by the estimate (the solver's own cost) and by Pango (as on screen).
void BM_SolveFortyViewsFromNothing(benchmark::State& state) {
    solveFromNothing(state, false);
}
void BM_SolveFortyViewsFromNothingPango(benchmark::State& state) {
    solveFromNothing(state, true);
}
void BM_RelayoutAfterRotation(benchmark::State& state) {
    relayoutAfterRotation(state, false);
}
void BM_RelayoutAfterRotationPango(benchmark::State& state) {
    relayoutAfterRotation(state, true);
}

} // namespace

// Benchmarks run in the order of registration by default, which puts both estimate cases ahead of
// the Pango ones.
BENCHMARK(BM_SolveFortyViewsFromNothing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RelayoutAfterRotation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SolveFortyViewsFromNothingPango)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RelayoutAfterRotationPango)->Unit(benchmark::kMicrosecond);
