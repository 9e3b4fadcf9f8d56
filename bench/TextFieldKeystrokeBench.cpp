/*
 * Times one keystroke in a focused text field, from the key to the redrawn frame. The screen is
 * built, focused and drawn once before the timed loop, so an iteration pays only for its own edit,
 * the run loop's queued work and the redraw. The main run loop and the selected device profile are
 * shared by the whole process, which is why the clock is set before the screen exists and the loop
 * is reset at the end.
 */
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Unicode.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

#include <benchmark/benchmark.h>

namespace {

// Counts characters as the word editor does: at most 14 in a field.
class WordLimit : public UITextFieldDelegate {
public:
    // Judges the text as it would read after the edit, not the typed piece alone. With "WORD 4" in
    // the field, an "A" makes 7 characters and passes; a 15th character is refused, and so is a
    // range that yields no candidate.
    bool textField(UITextField& field, NSRange range, const std::string& replacement) override {
        auto candidate = platform::unicode::replacingCharacters(*field.text(), range, replacement);
        return candidate && platform::unicode::graphemeCount(*candidate) < 15;
    }
};

struct EditorScreen {
    // The screen's owner keeps the window, the focused field and the one delegate shared by all
    // ten fields alive through the loop.
    std::shared_ptr<UIWindow> window;
    std::shared_ptr<UITextField> focused;
    std::shared_ptr<WordLimit> limit;
};

// An editor-like screen: a title and ten rows of bordered word fields, the fourth one focused.
EditorScreen editorScreen() {
    EditorScreen screen{std::make_shared<UIWindow>(), nullptr, std::make_shared<WordLimit>()};
    auto root = std::make_shared<UIViewController>();
    auto view = root->view();
    view->setBackgroundColor(UIColor::white());
    auto title = std::make_shared<UILabel>(CGRect{20, 60, 350, 40});
    title->setText("Your words");
    title->setFont(UIFont::named("SFProRounded-Bold", 28));
    view->addSubview(title);
    for (int row = 0; row < 10; ++row) {
        auto field = std::make_shared<UITextField>(CGRect{20, 120.0 + row * 60, 350, 44});
        field->setFont(UIFont::named("SFProRounded-Semibold", 20));
        field->setText("WORD " + std::to_string(row + 1));
        field->layer().setBorderWidth(1);
        field->layer().setCornerRadius(8);
        field->layer().setBorderColor(UIColor::systemGray());
        field->setDelegate(screen.limit);
        view->addSubview(field);
        // Row index 3 is the field holding "WORD 4", with its top at 120 + 3 * 60 = 300.
        if (row == 3)
            screen.focused = field;
    }
    screen.window->setRootViewController(root);
    screen.window->makeKeyAndVisible();
    return screen;
}

// One key into the focused field (a letter, then Backspace, in turn) and the frame that shows
// it, at scale 2: the delegate's check, the change, the caret's reset and the redraw of the
// damaged area.
void BM_TextFieldKeystrokeToFrameScale2(benchmark::State& state) {
    RunLoop::main().setClock(std::make_shared<platform::ManualClock>());
    DeviceProfile::select(*DeviceProfile::named("iphone-13"));
    platform::render::OffscreenRenderer renderer(2);
    auto screen = editorScreen();
    // An error set before the loop makes the benchmark library run no iteration, so there is no
    // need to return here and the cleanup below still happens.
    if (!screen.focused->becomeFirstResponder())
        state.SkipWithError("the field did not take focus");
    renderer.draw(screen.window);
    bool letter = true;
    for (auto _ : state) {
        if (letter)
            screen.focused->insertText("A");
        else
            screen.focused->pressKey(Key::Backspace, {});
        // Taking turns keeps the text at 6 or 7 characters for any number of iterations. Letters
        // alone would reach 14 after eight keys, and from then on the delegate would refuse them.
        letter = !letter;
        RunLoop::main().drain();
        renderer.draw(screen.window);
        benchmark::DoNotOptimize(renderer.surface());
    }
    // Describes the last iteration's draw only.
    const CGRect redrawn = renderer.lastRedrawnArea();
    if (redrawn.isEmpty())
        state.SkipWithError("the keystroke drew nothing");
    state.counters["redrawn_width_pt"] = redrawn.width();
    state.counters["redrawn_height_pt"] = redrawn.height();
    screen.focused->resignFirstResponder();
    RunLoop::main().reset();
}

} // namespace

BENCHMARK(BM_TextFieldKeystrokeToFrameScale2)->Unit(benchmark::kMillisecond);
