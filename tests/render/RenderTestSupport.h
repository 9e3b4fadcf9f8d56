#pragma once

#include "platform/render/OffscreenRenderer.h"
#include "platform/uikit/DeviceProfile.h"

#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <string>

class UIWindow;
class UIViewController;

// A device profile, the manual clock, the bundle's fonts and a window showing one screen,
// drawn offscreen at the profile's scale.
class RenderTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts the screen at the window's root and returns it; its view fills the screen in white.
    std::shared_ptr<UIViewController> showScreen();
    void draw();
    CGColor at(CGFloat x, CGFloat y) const { return renderer->colorAt({x, y}); }
    // How many pixels of the rectangle (points) are close to the colour.
    int countNear(const CGRect& rect, const CGColor& color, double tolerance = 0.2) const;
    // Writes the frame to <build>/render-<test>.png for a person to look at.
    void savePNG() const;

    std::shared_ptr<UIWindow> window;
    std::unique_ptr<platform::render::OffscreenRenderer> renderer;
    CGSize screen;
};

bool near(const CGColor& a, const CGColor& b, double tolerance = 0.12);
std::string describe(const CGColor& c);

#define EXPECT_COLOR(actual, expected)                                                                       \
    EXPECT_PRED2([](const CGColor& a, const CGColor& b) { return near(a, b); }, actual, expected)            \
        << describe(actual)

inline const CGColor kWhite{1, 1, 1, 1};
inline const CGColor kBlack{0, 0, 0, 1};
inline const CGColor kRed{1, 0, 0, 1};
inline const CGColor kBlue{0, 0, 1, 1};
