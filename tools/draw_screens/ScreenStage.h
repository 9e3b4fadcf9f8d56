#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class UIViewController;
class UIWindow;

namespace drawscreens {

// The running game, headless, as a screen builder sees it: a clean defaults folder, the manual
// clock and the real resources. A builder launches, then brings the screen it draws on top.
class ScreenStage {
public:
    explicit ScreenStage(const std::filesystem::path& scratch);
    ~ScreenStage();

    // Launches the real AppDelegate; `confirmed` stores "isAllSetup" first (the home grid opens).
    void launch(bool confirmed = true);
    // Moves the manual clock on, running what falls due (animations, delayed work).
    void advance(double seconds);
    // Presents `screen` on the top-most screen, animated, and lets the presentation finish.
    void present(const std::shared_ptr<UIViewController>& screen);
    std::shared_ptr<UIViewController> topScreen() const;
    std::shared_ptr<UIWindow> window() const;
};

// One drawable screen: its file name and how to bring it on screen.
struct ScreenBuilder {
    std::string name;
    std::function<void(ScreenStage& stage)> build;
};

// Every screen the tool draws, in order.
const std::vector<ScreenBuilder>& screenBuilders();

} // namespace drawscreens
