/*
 * Finds the sheet that turns the screen beneath it into a card, and sets up the drawing of that
 * card. sheetCard scans the window's subviews with isRaisedSheet and yields an index and a
 * progress; enterCard turns that progress into scale, offset and corner radius. The transform and
 * clip stay on the context, so the caller has to save it before and restore it after.
 */
#include "platform/render/SheetCard.h"

#include "platform/render/CairoSupport.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

#include <algorithm>

namespace platform::render {

namespace {
constexpr CGFloat cardScale = 0.92;
constexpr CGFloat cardCornerRadius = 10;
} // namespace

bool isRaisedSheet(const UIView& view) {
    auto controller = view.owningViewController();
    if (!controller || !controller->presentingViewController())
        return false;
    auto style = controller->effectivePresentationStyle();
    if (style != UIModalPresentationStyle::pageSheet && style != UIModalPresentationStyle::formSheet)
        return false;
    auto container = view.superview();
    return container && container->superview() && container->superview() == view.window() &&
           view.frame().minY() > 0;
}

std::optional<SheetCard> sheetCard(const UIWindow& window) {
    if (DeviceProfile::current().idiom != UIUserInterfaceIdiom::phone)
        return std::nullopt;
    const auto& layers = window.subviews();
    // Starts at 1 because the card is made of the subviews below the sheet, and subview 0 has
    // none.
    for (std::size_t i = 1; i < layers.size(); ++i) {
        const auto& container = layers[i];
        if (container->isHidden() || container->subviews().empty() ||
            !isRaisedSheet(*container->subviews().front()))
            continue;
        const auto& sheet = *container->subviews().front();
        const CGFloat height = window.bounds().height();
        const CGFloat rest = sheet.frame().minY(), now = sheet.presentationFrame().minY();
        // With height 850, rest 50 and now 450 this gives 400 / 800 = 0.5. The guard avoids
        // dividing by zero.
        const double progress = height > rest ? std::clamp((height - now) / (height - rest), 0.0, 1.0) : 1.0;
        return SheetCard{i, progress * container->presentationAlpha()};
    }
    return std::nullopt;
}

void enterCard(cairo_t* cr, const SheetCard& card, CGSize screen, CGFloat top) {
    const double scale = 1 - (1 - cardScale) * card.progress;
    cairo_translate(cr, screen.width / 2, top * card.progress);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -screen.width / 2, 0);
    // The path is already scaled, so dividing by scale keeps the drawn radius at 10 * progress.
    roundedRectPath(cr, CGRect(0, 0, screen.width, screen.height), cardCornerRadius * card.progress / scale);
    cairo_clip(cr);
}

} // namespace platform::render
