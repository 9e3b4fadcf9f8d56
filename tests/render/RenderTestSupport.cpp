/*
 * Gives each render test a fresh run loop, device profile, window and offscreen renderer, and the
 * means to draw and examine a frame. SetUp selects the profile before it reads the screen size and
 * scale that depend on it. A test then shows a screen and calls draw(); the colour checks,
 * countNear and savePNG work on the frame that draw() left, so it has to come first.
 */
#include "tests/render/RenderTestSupport.h"

#include "platform/desktop/SDLImageDecoder.h"
#include "platform/foundation/RunLoop.h"
#include "platform/render/RenderSetup.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/LeakSuppressions.h"

#include <cmath>
#include <cstdio>

// Channels are compared one by one and the limit is inclusive, so a colour may be off by the
// tolerance in all four and still match.
bool near(const CGColor& a, const CGColor& b, double tolerance) {
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance && std::abs(a.alpha - b.alpha) <= tolerance;
}

std::string describe(const CGColor& c) {
    char text[80];
    std::snprintf(text, sizeof text, "rgba(%.2f, %.2f, %.2f, %.2f)", c.red, c.green, c.blue, c.alpha);
    return text;
}

void RenderTest::SetUp() {
    RunLoop::main().reset();
    RunLoop::main().setClock(std::make_shared<platform::ManualClock>());
    // The parameter must name a known profile, since the result is dereferenced unchecked.
    DeviceProfile::select(*DeviceProfile::named(GetParam()));
    UIScreen::main()->setInterfaceOrientation(UIInterfaceOrientation::portrait);
    platform::render::setUp();
    platform::desktop::installImageDecoder();
    screen = UIScreen::main()->bounds().size;
    window = std::make_shared<UIWindow>();
    renderer = std::make_unique<platform::render::OffscreenRenderer>(DeviceProfile::current().scale);
}

void RenderTest::TearDown() {
    window.reset();
    renderer.reset();
    RunLoop::main().reset();
    // The profile is shared by the whole process, so the default is put back for later tests.
    DeviceProfile::select(DeviceProfile::defaultProfile());
}

std::shared_ptr<UIViewController> RenderTest::showScreen() {
    auto screenController = std::make_shared<UIViewController>();
    screenController->view()->setBackgroundColor(UIColor::white());
    window->setRootViewController(screenController);
    window->makeKeyAndVisible();
    return screenController;
}

void RenderTest::draw() {
    // Runs what is already due without moving the time on.
    RunLoop::main().advance(0);
    renderer->draw(window);
}

int RenderTest::countNear(const CGRect& rect, const CGColor& color, double tolerance) const {
    int count = 0;
    // Steps by one device pixel: at scale 2, a 100 by 50 point rectangle gives 200 * 100 samples.
    const CGFloat step = 1 / renderer->scale();
    for (CGFloat y = rect.minY(); y < rect.maxY(); y += step)
        for (CGFloat x = rect.minX(); x < rect.maxX(); x += step)
            count += near(at(x, y), color, tolerance);
    return count;
}

void RenderTest::savePNG() const {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        std::string(ZB_TEST_BINARY_DIR) + "/render-" + info->test_suite_name() + "-" + info->name() + ".png";
    // Names of parameterised tests contain slashes, which would read as folders. Only those after
    // the directory and its separator are replaced.
    for (auto& c : name)
        if (c == '/' && &c > name.data() + std::string(ZB_TEST_BINARY_DIR).size())
            c = '_';
    renderer->writePNG(name);
}
