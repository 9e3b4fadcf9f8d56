#include "platform/desktop/SheetSwipe.h"

#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

#include <algorithm>
#include <cmath>

namespace platform::desktop {

namespace {

bool isSheetStyle(UIModalPresentationStyle style) {
    return style == UIModalPresentationStyle::pageSheet || style == UIModalPresentationStyle::formSheet;
}

// The sheet on top of the window, when the top-most presented screen is one.
std::shared_ptr<UIViewController> topSheet(UIWindow& window) {
    auto controller = window.rootViewController();
    while (controller && controller->presentedViewController())
        controller = controller->presentedViewController();
    if (!controller || !controller->presentingViewController() || controller->isBeingPresented() ||
        controller->isBeingDismissed() || !isSheetStyle(controller->effectivePresentationStyle()))
        return nullptr;
    return controller;
}

} // namespace

void SheetSwipe::began(UIWindow& window, CGPoint point) {
    sheet_.reset();
    auto sheet = topSheet(window);
    if (!sheet || sheet->isModalInPresentation())
        return;
    auto view = sheet->viewIfLoaded();
    if (!view || !view->convertRect(view->bounds(), nullptr).contains(point))
        return;
    for (auto hit = window.hitTest(point, nullptr); hit && hit != view; hit = hit->superview())
        if (auto scroll = std::dynamic_pointer_cast<UIScrollView>(hit);
            scroll && scroll->contentOffset().y > scroll->minimumContentOffset().y)
            return;
    sheet_ = sheet;
    start_ = point;
}

void SheetSwipe::follow(CGFloat distance) {
    if (auto sheet = sheet_.lock())
        if (auto view = sheet->viewIfLoaded())
            view->setTransform(CGAffineTransform::makeTranslation(0, std::max<CGFloat>(0, distance)));
}

void SheetSwipe::moved(CGPoint point) {
    follow(point.y - start_.y);
}

bool SheetSwipe::ended(CGPoint point) {
    auto sheet = sheet_.lock();
    sheet_.reset();
    if (!sheet)
        return false;
    auto view = sheet->viewIfLoaded();
    const CGFloat dx = point.x - start_.x, dy = point.y - start_.y;
    if (dy < dismissDistance || dy < 2 * std::abs(dx)) {
        if (view)
            view->setTransform(CGAffineTransform::identity());
        return false;
    }
    // The sheet leaves from where the finger let it go: the pull moves into its frame, which
    // the dismissal slides on, so nothing jumps and no transform stays behind for a later showing.
    if (view) {
        const CGFloat pulled = view->transform().ty;
        view->setTransform(CGAffineTransform::identity());
        view->setFrame(view->frame().offsetBy(0, pulled));
    }
    sheet->dismiss(true);
    return true;
}

} // namespace platform::desktop
