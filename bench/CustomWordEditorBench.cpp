#include "data/CustomWordModel.h"
#include "platform/desktop/SDLImageDecoder.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/RenderSetup.h"
#include "platform/services/DataFolder.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"
#include "screens/CustomWordVC.h"
#include "screens/EnterWordTblCell.h"
#include "screens/HomeVC.h"
#include "ui/ScreenHelpers.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// The real game, headless, on the home screen's editor with 200 saved words of 13 or 14
// characters, at scale 2 on the 844-point phone.
class EditorStage {
public:
    EditorStage() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zb-bench-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        RunLoop::main().adoptCurrentThreadAsMain();
        RunLoop::main().setClock(std::make_shared<platform::ManualClock>());
        DeviceProfile::select(*DeviceProfile::named("iphone-13"));
        platform::render::setUp();
        platform::desktop::installImageDecoder();
        UserDefaults::setConfigHome(folder_ / "config");
        DataFolder::setDataHome(folder_ / "data");
        UserDefaults::resetStandard();
        UserDefaults::standard().set(Value(true), "isAllSetup");
        WordList words;
        for (int i = 0; i < 200; ++i)
            words.push_back(std::make_shared<WordModel>("CUSTOM WORD" + std::to_string(100 + i)));
        saveUserSavedWords(words);
        UIApplication::shared()->launch("AppDelegate");
        advance(1);
        auto home = std::dynamic_pointer_cast<HomeVC>(topViewController(window()->rootViewController()));
        if (home)
            home->playOnlineClicked(nullptr);
        advance(1);
        editor = std::dynamic_pointer_cast<CustomWordVC>(topViewController(window()->rootViewController()));
    }
    ~EditorStage() {
        UIApplication::shared()->reset();
        RunLoop::main().reset();
        UserDefaults::standard().synchronize();
        std::filesystem::remove_all(folder_);
    }

    void advance(double seconds) {
        RunLoop::main().advance(seconds);
        window()->layoutTree();
    }
    std::shared_ptr<UIWindow> window() const { return UIApplication::shared()->keyWindow(); }

    // The last row's field, focused, with one character taken off its word.
    std::shared_ptr<UITextField> focusLastRow() {
        auto table = editor ? editor->tblWords.lock() : nullptr;
        if (!table)
            return nullptr;
        table->scrollToRow({199, 0}, UITableView::ScrollPosition::bottom, false);
        advance(0.5);
        auto cell = std::dynamic_pointer_cast<EnterWordTblCell>(table->cellForRow({199, 0}));
        auto field = cell ? cell->txtWord.lock() : nullptr;
        if (!field || !field->becomeFirstResponder())
            return nullptr;
        advance(0.5);
        field->deleteBackward();
        return field;
    }

    std::shared_ptr<CustomWordVC> editor;

private:
    std::filesystem::path folder_;
};

// Types a letter or, the next time, takes it back with Backspace; gives which comes next.
bool keystroke(UITextField& field, bool letter) {
    if (letter)
        field.insertText("A");
    else
        field.deleteBackward();
    return !letter;
}

// One keystroke (a letter, then Backspace, in turn) in the last of 200 rows: the limit check,
// the change, and the whole list read, decoded, changed, encoded and stored (the store's writer
// puts it on disk on its own thread).
void BM_EditorKeystrokeModel(benchmark::State& state) {
    EditorStage stage;
    auto field = stage.focusLastRow();
    if (!field) {
        state.SkipWithError("no focused row");
        return;
    }
    bool letter = true;
    for (auto _ : state) {
        letter = keystroke(*field, letter);
    }
    if (loadUserSavedWords().back()->word->size() < 13)
        state.SkipWithError("the keystrokes were not stored");
}

// The same keystroke, waited for until the stored list is on disk.
void BM_EditorKeystrokeToDisk(benchmark::State& state) {
    EditorStage stage;
    auto field = stage.focusLastRow();
    if (!field) {
        state.SkipWithError("no focused row");
        return;
    }
    bool letter = true;
    for (auto _ : state) {
        letter = keystroke(*field, letter);
        UserDefaults::standard().synchronize();
    }
    if (loadUserSavedWords().back()->word->size() < 13)
        state.SkipWithError("the keystrokes were not stored");
}

// The same keystroke and the frame that shows it, at scale 2; the store's writer puts the list on
// disk meanwhile, on its own thread (BM_EditorKeystrokeToDisk times that wait).
void BM_EditorKeystrokeToFrameScale2(benchmark::State& state) {
    EditorStage stage;
    auto field = stage.focusLastRow();
    if (!field) {
        state.SkipWithError("no focused row");
        return;
    }
    platform::render::OffscreenRenderer renderer(2);
    renderer.draw(stage.window());
    bool letter = true;
    for (auto _ : state) {
        letter = keystroke(*field, letter);
        RunLoop::main().drain();
        renderer.draw(stage.window());
        benchmark::DoNotOptimize(renderer.surface());
    }
    if (renderer.lastRedrawnArea().isEmpty())
        state.SkipWithError("the keystroke drew nothing");
}

// One frame of scrolling the 200-row editor at scale 2: rows come into view, each configured
// from the whole stored list, and the frame is drawn.
void BM_EditorScrollFrameScale2(benchmark::State& state) {
    EditorStage stage;
    auto table = stage.editor ? stage.editor->tblWords.lock() : nullptr;
    if (!table || table->numberOfRows(0) != 200) {
        state.SkipWithError("no editor with 200 rows");
        return;
    }
    platform::render::OffscreenRenderer renderer(2);
    renderer.draw(stage.window());
    CGFloat step = 9;
    for (auto _ : state) {
        const CGFloat y = table->contentOffset().y;
        if (y + step > table->maximumContentOffset().y || y + step < table->minimumContentOffset().y)
            step = -step;
        table->scrollBy(0, step);
        renderer.draw(stage.window());
        benchmark::DoNotOptimize(renderer.surface());
    }
    if (renderer.lastRedrawnArea().isEmpty())
        state.SkipWithError("scrolling redrew nothing");
}

} // namespace

BENCHMARK(BM_EditorKeystrokeModel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorKeystrokeToDisk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EditorKeystrokeToFrameScale2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EditorScrollFrameScale2)->Unit(benchmark::kMillisecond);
