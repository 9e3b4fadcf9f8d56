/*
 * Takes a pop-up off the screen in two steps: an exit animation picked by the type, then one
 * shared clean-up. The close action passes the front subview to removeOverlay, which either calls
 * finalRemoval at once or hands it on as the end of the animation. The registration lets an
 * interface file set the type and the outside-tap flag that these methods read.
 */
#include "ui/PopUpOverlay.h"

#include "platform/uikit/UIImageView.h"
#include "platform/uikit/nib/NibValue.h"
#include "ui/DeviceGlobals.h"

ZB_REGISTER_CLASS(PopUpOverlay, UIView) {
    c.method("btnCloseTappedWithSender:", &PopUpOverlay::btnCloseTapped);
    c.outlet("imgVBlur", &PopUpOverlay::imgVBlur);
    c.property("shouldOutSideClick",
               [](PopUpOverlay& v, const Value& x) { v.shouldOutSideClick = platform::nib::boolValue(x); });
    c.property("type", [](PopUpOverlay& v, const Value& x) {
        using T = PopUpOverlay::PopUpPresentType;
        v.type = platform::nib::enumValue<T>(x, {{"none", T::none},
                                                 {"center", T::center},
                                                 {"bottom", T::bottom},
                                                 {"topToCenter", T::topToCenter},
                                                 {"bottomToCenter", T::bottomToCenter},
                                                 {"leftToCenter", T::leftToCenter},
                                                 {"rightToCenter", T::rightToCenter}});
    });
}

void PopUpOverlay::btnCloseTapped(const ObjectPtr&) {
    // The empty check must precede back(), which is undefined on an empty list.
    if (!shouldOutSideClick || subviews().empty())
        return;
    removeOverlay(subviews().back());
}

void PopUpOverlay::finalRemoval(const std::shared_ptr<UIView>& contentView,
                                const std::function<void()>& completion) {
    // Keeps the overlay alive to the end of this method, since leaving the superview can drop the
    // last strong reference to it while the completion is still to run.
    auto self = sharedAs<PopUpOverlay>();
    contentView->removeFromSuperview();
    if (auto image = imgVBlur.lock())
        image->setImage(nullptr);
    removeFromSuperview();
    if (completion)
        completion();
}

void PopUpOverlay::removeOverlay(const std::shared_ptr<UIView>& contentView,
                                 std::function<void()> completion) {
    // A null pop-up ends the call here, so the completion does not run either.
    if (!contentView)
        return;
    // The closures below hold the overlay and the pop-up strongly, so both outlast the animation
    // even if the caller lets go of them.
    auto self = sharedAs<PopUpOverlay>();
    // Each stage goes on only when the one before ran to its end.
    auto then = [self, contentView, completion](bool finished) {
        if (finished)
            self->finalRemoval(contentView, completion);
    };
    // Wraps a frame change as an animation block. The frame is read when the block runs, not when
    // it is built, so a second stage starts from what the first one left.
    auto withFrame = [contentView](auto change) {
        return [contentView, change] {
            CGRect f = contentView->frame();
            change(f);
            contentView->setFrame(f);
        };
    };
    switch (type) {
    case PopUpPresentType::none:
        finalRemoval(contentView, completion);
        break;
    case PopUpPresentType::center:
        // Shrinks to a hundredth rather than to zero, which keeps the transform invertible.
        UIView::animate(
            0.3, [contentView] { contentView->setTransform(CGAffineTransform::makeScale(0.01, 0.01)); },
            then);
        break;
    case PopUpPresentType::bottom:
    case PopUpPresentType::bottomToCenter:
        // On a screen 800 points tall, y ends at 766 with a notch and at 800 without one.
        UIView::animate(
            0.3, withFrame([](CGRect& f) { f.origin.y = hasNotch() ? screenHeight() - 34 : screenHeight(); }),
            then);
        break;
    case PopUpPresentType::topToCenter:
        // Slides to the top edge in 0.2 s, then folds the height to 0 in 0.1 s. The second stage
        // is started from the first one's completion because both change the same frame.
        UIView::animate(0.2, withFrame([](CGRect& f) { f.origin.y = 0; }), [withFrame, then](bool finished) {
            if (finished)
                UIView::animate(0.1, 0, UIViewAnimationOptions::layoutSubviews,
                                withFrame([](CGRect& f) { f.size.height = 0; }), then);
        });
        break;
    case PopUpPresentType::leftToCenter:
        // The same two stages along x: 0.05 s to the left edge, then 0.25 s to fold the width, 0.3
        // s in all.
        UIView::animate(0.05, withFrame([](CGRect& f) { f.origin.x = 0; }), [withFrame, then](bool finished) {
            if (finished)
                UIView::animate(0.25, 0, UIViewAnimationOptions::layoutSubviews,
                                withFrame([](CGRect& f) { f.size.width = 0; }), then);
        });
        break;
    case PopUpPresentType::rightToCenter:
        UIView::animate(0.3, withFrame([](CGRect& f) { f.origin.x = screenWidth(); }), then);
        break;
    }
}
