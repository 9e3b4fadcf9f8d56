/*
 * Presents alerts and action sheets over a white screen, draws them offscreen and probes single
 * points of the frame. The probe points come from the buttons' own frames, taken to window
 * coordinates by onScreen, so the expectations follow the layout on every profile. The alert is
 * presented without animation and can be drawn at once, while the sheet is animated and needs the
 * manual clock moved on first. The sheet's checks then part ways by device idiom: two groups over
 * a dimmed screen, or a popover over an undimmed one.
 */
#include "tests/render/RenderTestSupport.h"

#include "platform/foundation/RunLoop.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIAlertAction.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIPopoverPresentationController.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

namespace {

using AlertRenderTests = RenderTest;

// The hairline grey over white, and white under the 0.2 black dim.
const CGColor kHairline{198 / 255.0, 198 / 255.0, 200 / 255.0, 1};
const CGColor kDimmedWhite{0.8, 0.8, 0.8, 1};

// A null target asks for window coordinates, the ones at() reads.
CGRect onScreen(const std::shared_ptr<UIView>& view) {
    return view->convertRect(view->bounds(), nullptr);
}

std::shared_ptr<UIAlertAction> action(const std::string& title, UIAlertAction::Style style) {
    return std::make_shared<UIAlertAction>(title, style);
}

TEST_P(AlertRenderTests, AlertButtonsArePartedByHairlines) {
    auto presenter = showScreen();
    auto alert = std::make_shared<UIAlertController>(std::string("Delete all words?"), std::nullopt,
                                                     UIAlertController::Style::alert);
    alert->addAction(action("Cancel", UIAlertAction::Style::cancel));
    alert->addAction(action("Delete", UIAlertAction::Style::destructive));
    presenter->present(alert, false);
    draw();
    savePNG();
    const CGRect cancel = onScreen(alert->button(alert->actions()[0]));
    const CGRect del = onScreen(alert->button(alert->actions()[1]));
    // One device pixel in points. At a scale of 2 it is 0.5, so a probe at pixel / 2 lies 0.25
    // points in, the middle of the hairline.
    const CGFloat pixel = 1 / renderer->scale();
    EXPECT_EQ(cancel.maxX(), del.minX());
    EXPECT_COLOR(at(cancel.minX() + 10, cancel.minY() + pixel / 2), kHairline); // above the buttons
    EXPECT_COLOR(at(del.minX() + pixel / 2, del.midY() + 12), kHairline);       // between them
    // Three points further down the button is white again, so the line above it is thin.
    EXPECT_COLOR(at(cancel.minX() + 10, cancel.minY() + 3), kWhite);
    EXPECT_COLOR(at(4, 4 + cancel.minY() / 2), kDimmedWhite);
}

TEST_P(AlertRenderTests, ActionSheetShowsAsASheetOnPhonesAndAPopoverOnTablets) {
    auto presenter = showScreen();
    auto source = std::make_shared<UIView>(CGRect{40, 160, 120, 44});
    source->setBackgroundColor(UIColor::red());
    presenter->view()->addSubview(source);
    auto sheet = std::make_shared<UIAlertController>(std::nullopt, std::string("Share the game with friends"),
                                                     UIAlertController::Style::actionSheet);
    sheet->addAction(action("Copy Link", UIAlertAction::Style::defaultStyle));
    sheet->addAction(action("Send by Mail", UIAlertAction::Style::defaultStyle));
    sheet->addAction(action("Cancel", UIAlertAction::Style::cancel));
    // Where there is no popover controller the sheet needs no source; where there is one, it gets
    // its source before being presented.
    if (auto popover = sheet->popoverPresentationController())
        popover->setSourceView(source);
    presenter->present(sheet, true);
    // The clock is manual, so the animation moves only when the test advances it; a second brings
    // the sheet to its resting place.
    RunLoop::main().advance(1);
    draw();
    savePNG();
    const CGRect copy = onScreen(sheet->button(sheet->actions()[0]));
    const CGRect mail = onScreen(sheet->button(sheet->actions()[1]));
    const CGFloat pixel = 1 / renderer->scale();
    EXPECT_COLOR(at(copy.midX(), mail.minY() + pixel / 2), kHairline);
    if (DeviceProfile::current().idiom != UIUserInterfaceIdiom::pad) {
        const CGRect cancel = onScreen(sheet->button(sheet->actions()[2]));
        // Sixty points beside the middle misses the centred title and meets the bare button.
        EXPECT_COLOR(at(cancel.midX() + 60, cancel.midY()), kWhite);
        EXPECT_COLOR(at(cancel.midX(), cancel.minY() - 4), kDimmedWhite); // the gap between the groups
        EXPECT_COLOR(at(4, copy.minY() - 40), kDimmedWhite);
        EXPECT_COLOR(at(cancel.minX() + 0.5, cancel.minY() + 0.5), kDimmedWhite); // rounded corners
        return;
    }
    // The popover hangs under its source with its arrow; the screen around it is not dimmed.
    const CGRect anchor = onScreen(source);
    // The source's frame {40, 160, 120, 44} gives a middle of x = 100 and a bottom of y = 204, so
    // these three probes fall at (100, 214), (130, 207) and (100, 201).
    EXPECT_COLOR(at(anchor.midX(), anchor.maxY() + 10), kWhite);     // the arrow, near its base
    EXPECT_COLOR(at(anchor.midX() + 30, anchor.maxY() + 3), kWhite); // beside the arrow's tip
    EXPECT_COLOR(at(anchor.midX(), anchor.maxY() - 3), kRed);
    EXPECT_COLOR(at(screen.width - 10, screen.height / 2), kWhite);
    // Its soft shadow shows just past its trailing edge.
    const CGColor beside = at(copy.maxX() + 3, copy.midY());
    // Darker than white, yet lighter than the 0.8 that the dim would give, so the two bounds tell
    // a shadow from both.
    EXPECT_LT(beside.red, 0.99);
    EXPECT_GT(beside.red, 0.8);
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Profiles, AlertRenderTests,
                         ::testing::Values("iphone-se", "iphone-13", "ipad-pro-12.9"));
