/*
 * Turns window trees into pixels on a Cairo surface, one frame per drawFrame call. A frame first
 * lays out the visible windows and saves the old pixels under views that begin a cross-dissolve,
 * then gathers the damage, clips to it and walks the trees back to front with drawView. The saving
 * has to come before any painting, since the target holds the previous frame until then.
 * Dissolves, style, animation state, card progress and the status bar carry over between frames
 * and decide how much the next one redraws.
 */
#include "platform/render/Renderer.h"

#include "platform/render/CairoSupport.h"
#include "platform/render/ScrollIndicators.h"
#include "platform/render/ShadowPainter.h"
#include "platform/render/SheetCard.h"
#include "platform/render/StatusBar.h"
#include "platform/render/ViewPainters.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIScrollView.h"
#include "platform/uikit/UIViewController.h"
#include "platform/uikit/UIWindow.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace platform::render {

namespace {

constexpr CGFloat sheetCornerRadius = 10;

// Sheets have rounded top corners on phones, where they rise from the bottom edge, and four
// rounded corners on tablets, where they float.
void sheetPath(cairo_t* cr, const CGRect& r) {
    if (DeviceProfile::current().idiom == UIUserInterfaceIdiom::pad) {
        roundedRectPath(cr, r, sheetCornerRadius);
        return;
    }
    const CGFloat k = sheetCornerRadius;
    cairo_new_sub_path(cr);
    // With y pointing down, Cairo's angles run clockwise on screen, so -90 to 0 degrees is the top
    // right corner and 180 to 270 the top left.
    cairo_arc(cr, r.maxX() - k, r.minY() + k, k, -M_PI / 2, 0);
    cairo_line_to(cr, r.maxX(), r.maxY());
    cairo_line_to(cr, r.minX(), r.maxY());
    cairo_arc(cr, r.minX() + k, r.minY() + k, k, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Whether the view, or one of its first descendants, paints every pixel of `screen` with an
// opaque background before anything else is drawn there (`origin`: the view's superview's
// bounds origin in window points). Such a frame needs no clear underneath.
bool coversOpaquely(const UIView& view, CGPoint origin, const CGRect& screen, int depth) {
    // A transform or partial alpha rules out the whole subtree, as its views would be moved or
    // blended too.
    if (view.isHidden() || view.presentationAlpha() < 0.999 || !view.presentationTransform().isIdentity())
        return false;
    const CGRect frame = view.presentationFrame();
    const CGRect placed(origin.x + frame.minX(), origin.y + frame.minY(), frame.width(), frame.height());
    // A subview that sticks out of a smaller parent is not looked for. A false answer costs some
    // extra drawing, while a wrong true would leave old pixels showing.
    if (placed.intersection(screen) != screen)
        return false;
    // Rounded corners leave gaps, so such a view does not count by its own background, though a
    // subview of it still may.
    if (auto background = view.presentationBackgroundColor();
        background && view.layer().cornerRadius() <= 0 && !isRaisedSheet(view) &&
        background->resolvedColor(drawingStyle()).alpha >= 1)
        return true;
    if (depth == 0)
        return false;
    // Takes scrolling into account: in a view at y 0 whose bounds start at y 100, a subview with
    // frame y 100 is placed at 0.
    const CGPoint inside{placed.minX() - view.bounds().minX(), placed.minY() - view.bounds().minY()};
    for (const auto& subview : view.subviews())
        if (coversOpaquely(*subview, inside, screen, depth - 1))
            return true;
    return false;
}

// Marks a surface whose every pixel this renderer has drawn.
const cairo_user_data_key_t drawnWhole{};

} // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
    for (auto& [view, dissolve] : dissolves_)
        forgetDissolve(dissolve);
    RunLoop::main().cancel(statusBarTick_);
}

// Keeps a pending tick, so that frames drawn in the meantime do not pile up wake-ups. The tick
// marks the screen for redraw, and the frame that follows schedules the next one if the status bar
// is shown.
void Renderer::scheduleStatusBarTick() {
    if (RunLoop::main().isScheduled(statusBarTick_))
        return;
    statusBarTick_ = RunLoop::main().schedule(RunLoop::main().now() + secondsUntilStatusBarTimeChanges(),
                                              [] { UIView::markScreenNeedsRedraw(); });
}

// Clears the pointer after destroying the surface, so the entry can be filled again or forgotten
// twice.
void Renderer::forgetDissolve(Dissolve& dissolve) {
    if (dissolve.before)
        cairo_surface_destroy(dissolve.before);
    dissolve.before = nullptr;
}

// Compares the frame with what the last one left behind, then stores the current state, so it must
// run once per frame and before drawFrame overwrites scale_. The frame after an animation's end is
// full too, through wasAnimating_, which replaces the last moving picture with the views at rest.
// The tag on the surface catches a target that this renderer has not drawn yet.
bool Renderer::needsFullFrame(cairo_surface_t* target, CGFloat scale) {
    bool full = cairo_surface_get_user_data(target, &drawnWhole) != this || scale != scale_ ||
                UIView::isAnimating() || wasAnimating_ || !dissolves_.empty() ||
                static_cast<int>(drawingStyle()) != lastStyle_;
    wasAnimating_ = UIView::isAnimating();
    lastStyle_ = static_cast<int>(drawingStyle());
    return full;
}

// Stores the new progress as it compares, so a second call in the same frame would miss a move. A
// card that comes or goes changes the length of the list, as from {} to {0.4}, and so counts as a
// change. It reads the damage record, which drawFrame brings up to date with collect just before.
bool Renderer::cardChanged(const std::vector<std::shared_ptr<UIWindow>>& windows) {
    bool changed = false;
    std::vector<double> progress;
    for (const auto& window : windows) {
        auto card = window && !window->isHidden() ? sheetCard(*window) : std::nullopt;
        if (!card)
            continue;
        progress.push_back(card->progress);
        const auto& subviews = window->subviews();
        for (std::size_t i = 0; i < card->firstSheet && i < subviews.size(); ++i)
            changed = changed || damage_.damagedWithin(subviews[i].get());
    }
    changed = changed || progress != cardProgress_;
    cardProgress_ = std::move(progress);
    return changed;
}

void Renderer::drawFrame(cairo_surface_t* target, CGFloat scale,
                         const std::vector<std::shared_ptr<UIWindow>>& windows) {
    const bool full = needsFullFrame(target, scale);
    scale_ = scale;
    std::shared_ptr<UIWindow> top;
    std::set<const UIView*> dissolving;
    // The card's views are drawn where the damage record does not place them.
    showsCard_ = false;
    for (const auto& window : windows)
        if (window && !window->isHidden()) {
            // Layout comes first so that captures and damage see the frames about to be drawn.
            // `top` ends up as the last visible window, whose state the status bar takes.
            window->layoutTree();
            captureDissolves(target, scale, *window, dissolving);
            top = window;
            showsCard_ = showsCard_ || sheetCard(*window).has_value();
        }
    // Dissolves whose view ended them, went away or is not shown are over.
    for (auto it = dissolves_.begin(); it != dissolves_.end();) {
        if (dissolving.count(it->first)) {
            ++it;
            continue;
        }
        forgetDissolve(it->second);
        it = dissolves_.erase(it);
    }
    // `full` was worked out before the captures, so a dissolve that starts with this frame is
    // added here. One that has just ended was still in the map when needsFullFrame looked, so its
    // last traces are redrawn as well.
    DamageTracker::Damage damage = damage_.collect(windows, full || !dissolves_.empty());
    // The card's views are drawn shrunk, not where the damage record places them: a change
    // among them, or the card itself moving, redraws everything. Changes on the sheet above
    // it redraw only their places.
    if (cardChanged(windows))
        damage.full = true;
    const CGRect screen(0, 0, cairo_image_surface_get_width(target) / scale,
                        cairo_image_surface_get_height(target) / scale);
    // The status bar changes with screens that never mark a view.
    auto statusBar = top ? statusBarState(*top) : StatusBarState{};
    // The strip is as tall as the taller of the old and the new bar, so that nothing of a
    // shrinking bar stays behind.
    if (statusBar != statusBar_ && !damage.full) {
        damage.rects.push_back({0, 0, screen.width(), std::max(statusBar.height, statusBar_.height)});
        damage.bounds = damage.bounds.unionWith(damage.rects.back());
    }
    statusBar_ = statusBar;
    if (statusBar.shown)
        scheduleStatusBarTick();
    // drawView skips subtrees outside this area, so it has to be set before the walk.
    redrawn_ = damage.full ? screen : damage.bounds.intersection(screen);
    redrewAll_ = damage.full;
    redrawnRects_.clear();
    if (redrawn_.isEmpty())
        return;
    if (damage.full)
        redrawnRects_.push_back(screen);
    else
        for (const auto& rect : damage.rects)
            if (auto seen = rect.intersection(screen); !seen.isEmpty())
                redrawnRects_.push_back(seen);

    cairo_t* cr = cairo_create(target);
    cairo_scale(cr, scale, scale);
    if (!damage.full) {
        // Whole device pixels, so that no pixel mixes the old frame with the new one.
        for (const auto& rect : damage.rects) {
            // At scale 2, a rectangle from x 10.3 to 20.1 grows to 10 to 20.5, which is pixels 20
            // to 41.
            const double x0 = std::floor(rect.minX() * scale) / scale,
                         y0 = std::floor(rect.minY() * scale) / scale;
            const double x1 = std::ceil(rect.maxX() * scale) / scale,
                         y1 = std::ceil(rect.maxY() * scale) / scale;
            cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
        }
        cairo_clip(cr);
    }
    // Black shows where no opaque screen covers the window (around a sheet's card, say).
    const bool covered = !showsCard_ && std::any_of(windows.begin(), windows.end(), [&](const auto& window) {
        return window && coversOpaquely(*window, {0, 0}, screen, 3);
    });
    // The fill obeys the clip, so a partial frame blackens just the places it is about to redraw.
    if (!covered) {
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    // The sheet is tested against the redrawn area, not the screen, so a change well inside it can
    // skip the card even though the sheet leaves part of the screen open. Full frames draw the
    // card regardless.
    cardCovered_ = false;
    if (showsCard_ && !damage.full && top)
        if (auto card = sheetCard(*top); card && card->firstSheet < top->subviews().size())
            cardCovered_ = coversOpaquely(*top->subviews()[card->firstSheet], {0, 0}, redrawn_, 6);
    for (const auto& window : windows)
        if (window && !window->isHidden())
            drawView(cr, *window);
    drawStatusBar(cr, statusBar_);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    // Set once the frame is complete, so that the next needsFullFrame may keep the old pixels.
    cairo_surface_set_user_data(target, &drawnWhole, this, nullptr);
}

// Keeps the part of the last frame that a view covered when a new cross-dissolve of it starts.
void Renderer::captureDissolves(cairo_surface_t* target, CGFloat scale, UIView& view,
                                std::set<const UIView*>& dissolving) {
    // Skipping a hidden view leaves its whole subtree out of `dissolving`, and drawFrame then
    // drops their captures.
    if (view.isHidden())
        return;
    auto progress = view.crossDissolveProgress();
    if (progress)
        dissolving.insert(&view);
    auto known = dissolves_.find(&view);
    // A changed generation means that the view began another dissolve before the first was over.
    // The capture is then replaced with what is on screen now, so the new dissolve starts from the
    // half-blended picture without a jump.
    if (progress &&
        (known == dissolves_.end() || known->second.generation != view.crossDissolveGeneration())) {
        Dissolve& dissolve = dissolves_[&view];
        forgetDissolve(dissolve);
        dissolve.generation = view.crossDissolveGeneration();
        dissolve.rect = view.convertRect(view.bounds(), nullptr);
        int width = static_cast<int>(std::ceil(dissolve.rect.width() * scale));
        int height = static_cast<int>(std::ceil(dissolve.rect.height() * scale));
        // An empty view still gets a surface of one pixel, as a valid target for the copy.
        dissolve.before =
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 1), std::max(height, 1));
        cairo_t* cr = cairo_create(dissolve.before);
        // Shifts the target so that the view's corner lands at the origin: at scale 2, a rectangle
        // at (20, 50) is copied from pixel (40, 100).
        cairo_set_source_surface(cr, target, -dissolve.rect.minX() * scale, -dissolve.rect.minY() * scale);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    for (const auto& subview : view.subviews())
        captureDissolves(target, scale, *subview, dissolving);
}

// Lays the old picture over the freshly drawn view and lets it fade: at progress 0.25 it is
// painted with alpha 0.75. The capture is in device pixels, so the frame's scale is undone first.
void Renderer::drawDissolve(cairo_t* cr, UIView& view) {
    auto progress = view.crossDissolveProgress();
    auto found = dissolves_.find(&view);
    if (!progress || found == dissolves_.end() || !found->second.before)
        return;
    const Dissolve& dissolve = found->second;
    cairo_save(cr);
    cairo_scale(cr, 1 / scale_, 1 / scale_);
    cairo_set_source_surface(cr, dissolve.before, 0, 0);
    cairo_paint_with_alpha(cr, 1 - std::clamp(*progress, 0.0, 1.0));
    cairo_restore(cr);
}

// Draws a view and, by recursion, its subviews; `cr` arrives in the coordinates of the superview's
// bounds. The layers opened here close in reverse order: pressed group, content clip, sheet clip,
// shadow, alpha group. Moving one of these steps would pair a restore or pop with the wrong save
// or push. A view for which the damage record has no rectangle is drawn.
void Renderer::drawView(cairo_t* cr, UIView& view) {
    if (view.isHidden())
        return;
    const CGFloat alpha = view.presentationAlpha();
    if (alpha <= 0.001)
        return;
    // Views wholly outside what this frame redraws (off-screen cells, unchanged places) cost nothing.
    if (const CGRect* area = damage_.subtreeRect(&view); area && !area->intersects(redrawn_))
        return;
    const CGRect frame = view.presentationFrame();
    const CGRect local(0, 0, frame.width(), frame.height());

    cairo_save(cr);
    cairo_translate(cr, frame.minX(), frame.minY());
    const CGAffineTransform t = view.presentationTransform();
    if (!t.isIdentity()) {
        // Transforms turn about the view's centre, as a layer's anchor point does.
        cairo_translate(cr, local.width() / 2, local.height() / 2);
        cairo_matrix_t m;
        cairo_matrix_init(&m, t.a, t.b, t.c, t.d, t.tx, t.ty);
        cairo_transform(cr, &m);
        cairo_translate(cr, -local.width() / 2, -local.height() / 2);
    }

    const bool clips = view.clipsToBounds();

    // Fading the finished picture as a whole keeps a background from showing through the subviews
    // on top of it, as it would if each were drawn at half alpha.
    const bool group = alpha < 0.999;
    if (group)
        cairo_push_group(cr);
    // Starts before the sheet's clip and ends after it is lifted, since the clip would cut off the
    // shadow outside the sheet.
    ShadowPainter shadow(cr, view);
    const bool sheet = isRaisedSheet(view);
    if (sheet) {
        cairo_save(cr);
        sheetPath(cr, local);
        cairo_clip(cr);
    }

    const CGFloat radius = view.layer().cornerRadius();
    const auto corners = view.layer().maskedCorners();
    if (auto background = view.presentationBackgroundColor()) {
        roundedRectPath(cr, local, radius, corners);
        setSourceColor(cr, *background);
        cairo_fill(cr);
    }

    // This clip holds the class's content, the subviews and the scroll indicators; the border and
    // the dissolve are drawn after it is lifted.
    cairo_save(cr);
    if (clips) {
        roundedRectPath(cr, local, radius, corners);
        cairo_clip(cr);
    }
    if (const ContentPainter* painter = ViewPainters::find(view.classInfo())) {
        cairo_save(cr);
        (*painter)(cr, view);
        cairo_restore(cr);
    }
    // A pressed button shows its title and image faded, as the platform's buttons do.
    const auto* button = dynamic_cast<const UIButton*>(&view);
    const bool pressed = button && button->isHighlighted();
    if (pressed)
        cairo_push_group(cr);
    // Subviews are placed in content coordinates, so the scroll offset is taken off;
    // paintScrollIndicators relies on the same shift.
    const CGPoint origin = view.bounds().origin;
    cairo_translate(cr, -origin.x, -origin.y);
    const auto* window = dynamic_cast<const UIWindow*>(&view);
    const auto card = window ? sheetCard(*window) : std::nullopt;
    // Works on a copy, so that a change to the view's subviews during drawing does not upset the
    // loop.
    const auto subviews = std::vector(view.subviews());
    for (std::size_t i = 0; i < subviews.size(); ++i) {
        // The views below the first sheet share the card's transform, entered at index 0 and left
        // at firstSheet: with firstSheet 2, views 0 and 1 are drawn in the card and view 2 at its
        // normal place.
        if (card && i == 0) {
            cairo_save(cr);
            enterCard(cr, *card, local.size, UIScreen::main()->safeAreaInsets().top);
        }
        if (card && i == card->firstSheet)
            cairo_restore(cr);
        if (card && i < card->firstSheet && cardCovered_)
            continue;
        drawView(cr, *subviews[i]);
    }
    if (pressed) {
        // The group was opened after the background and the class's own painter, so those keep
        // their full strength and the subviews alone fade.
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, button->buttonType() == UIButton::ButtonType::system ? 0.3 : 0.55);
    }
    if (const auto* scroll = dynamic_cast<const UIScrollView*>(&view))
        paintScrollIndicators(cr, *scroll);
    cairo_restore(cr);

    const CGFloat borderWidth = view.layer().borderWidth();
    if (borderWidth > 0 && view.layer().borderColor()) {
        // A stroke spreads to both sides of its path, so the path moves in by half the width: a 2
        // point border on radius 10 runs 1 point inside with radius 9, and its outer edge meets
        // the background's curve.
        roundedRectPath(cr, local.insetBy(borderWidth / 2, borderWidth / 2), radius - borderWidth / 2,
                        corners);
        setSourceColor(cr, *view.layer().borderColor());
        cairo_set_line_width(cr, borderWidth);
        cairo_stroke(cr);
    }

    drawDissolve(cr, view);
    if (sheet)
        cairo_restore(cr);
    shadow.end();

    if (group) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

} // namespace platform::render
