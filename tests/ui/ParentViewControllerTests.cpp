/*
 * Puts a small ParentViewController subclass into a live window and checks what the base class
 * does to the navigation bar, status bar style, tab bar and keyboard relay around it. A test shows
 * the screen through the fixture, then calls it directly, sends appearance transitions by hand or
 * posts notifications, and reads the outcome from the platform objects. Notification center, user
 * defaults and keyboard manager are shared by the whole process, so registrations are counted per
 * observer. Work that the screen queues has to be let through with harness.settle() before it is
 * checked.
 */
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/UIBarButtonItem.h"
#include "platform/uikit/UIColor.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UINavigationBar.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UINavigationItem.h"
#include "platform/uikit/UITabBarController.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/Harness.h"
#include "ui/Colors.h"
#include "ui/ParentViewController.h"
#include "ui/QXKeyboardManager.h"

#include <gtest/gtest.h>

// A screen that overrides the left action only, as most screens of the program do.
class LeftActionScreen : public ParentViewController {
    ZB_OBJECT(LeftActionScreen)
public:
    // Keeps the sender itself, so a test can check which object the action received as well as how
    // often it ran.
    void leftBarButtonAction(const ObjectPtr& sender) override { senders.push_back(sender); }
    std::vector<ObjectPtr> senders;
};

ZB_REGISTER_CLASS(LeftActionScreen, ParentViewController) {}

namespace {

using Key = NSAttributedString::Key;

class ParentViewControllerTest : public ::testing::Test {
protected:
    // The root has had its first appearance when this returns, so a test that sends a further
    // transition is already on the second one.
    void show(const std::shared_ptr<UIViewController>& root) {
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        harness.settle();
    }
    // The optional must hold a value. A missing key throws from at() and a value of another kind
    // throws from std::get, so either one ends the test by exception instead of by comparison.
    static std::shared_ptr<UIFont> fontOf(const std::optional<NSAttributedString::Attributes>& a) {
        return std::get<std::shared_ptr<UIFont>>(a->at(Key::font));
    }
    static std::shared_ptr<UIColor> colorOf(const std::optional<NSAttributedString::Attributes>& a) {
        return std::get<std::shared_ptr<UIColor>>(a->at(Key::foregroundColor));
    }

    testsupport::Harness harness;
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
};

TEST_F(ParentViewControllerTest, SetNavigationBarStylesTheBarAndSizesItOnceTheQueueTurns) {
    auto screen = std::make_shared<LeftActionScreen>();
    auto nav = std::make_shared<UINavigationController>(screen);
    // The bar starts hidden, so finding it visible later can be put down to setNavigationBar.
    nav->setNavigationBarHidden(true);
    show(nav);
    screen->setNavigationBar("Settings", true);
    auto bar = nav->navigationBar();
    EXPECT_FALSE(bar->isHidden());
    EXPECT_TRUE(bar->prefersLargeTitles());
    EXPECT_EQ(*bar->backgroundColor(), *UIColor::clear());
    // This compares pointers, unlike the dereferenced colours around it, so the bar must hold the
    // very object that themeColor() returns.
    EXPECT_EQ(bar->barTintColor(), themeColor());
    EXPECT_EQ(*bar->tintColor(), *UIColor::white());
    EXPECT_EQ(screen->title(), "Settings");
    EXPECT_EQ(fontOf(bar->titleTextAttributes())->pointSize(), 17);
    EXPECT_EQ(fontOf(bar->titleTextAttributes())->fontName(), "SFProRounded-Semibold");
    EXPECT_EQ(*colorOf(bar->titleTextAttributes()), *UIColor::white());
    EXPECT_EQ(fontOf(bar->largeTitleTextAttributes())->pointSize(), 40);
    EXPECT_EQ(fontOf(bar->largeTitleTextAttributes())->fontName(), "SFProRounded-Bold");
    // A wrong height is planted after setNavigationBar has returned. If the sizing ran inside that
    // call, the 10 would survive; the queued step replaces it with the standard height plus the
    // large-title height, since large titles were asked for.
    bar->setFrame({0, 47, 390, 10});
    harness.settle();
    EXPECT_EQ(bar->frame().size.height, UINavigationBar::standardHeight + UINavigationBar::largeTitleHeight);
}

TEST_F(ParentViewControllerTest, WithoutANavigationControllerOnlyTheTitleChanges) {
    auto screen = std::make_shared<LeftActionScreen>();
    show(screen);
    // With no bar to style, the call must get past the missing navigation controller and still set
    // the title.
    screen->setNavigationBar("Alone", false);
    harness.settle();
    EXPECT_EQ(screen->title(), "Alone");
}

TEST_F(ParentViewControllerTest, TheLeftItemReachesTheScreensOwnAction) {
    auto screen = std::make_shared<LeftActionScreen>();
    show(std::make_shared<UINavigationController>(screen));
    screen->setLeftBarButton("Close");
    auto item = screen->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->style(), UIBarButtonItem::Style::done);
    // The item's selector is not the method the screen overrides. The tap goes to the base class's
    // click handler, which passes the sender on to leftBarButtonAction.
    EXPECT_EQ(item->action(), "leftBarButtonClickedWithSender:");
    ASSERT_TRUE(harness.tap("Close"));
    ASSERT_EQ(screen->senders.size(), 1u);
    EXPECT_EQ(screen->senders[0], item);
    // A right item on a screen that does not override its action does nothing.
    screen->navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(
        std::string("Delete"), UIBarButtonItem::Style::done, screen, "rightBarButtonClickedWithSender:"));
    EXPECT_TRUE(harness.tap("Delete"));
    EXPECT_EQ(screen->senders.size(), 1u);
}

TEST_F(ParentViewControllerTest, EachAppearanceAddsAThemeRegistrationAndResetsTheStyle) {
    auto screen = std::make_shared<LeftActionScreen>();
    show(screen);
    EXPECT_EQ(screen->statusbarStyle, UIStatusBarStyle::darkContent);
    screen->beginAppearanceTransition(false, false);
    screen->endAppearanceTransition();
    screen->beginAppearanceTransition(true, false);
    screen->endAppearanceTransition();
    // One registration comes from show and one from the second appearance, because disappearing
    // does not drop the first. A theme post therefore reaches the handler twice, which does no
    // harm while the handler assigns a style: a toggle would go light and straight back to dark.
    EXPECT_EQ(NotificationCenter::defaultCenter().registrationCount(screen.get()), 2u);
    postAppTheme(true);
    EXPECT_EQ(screen->statusbarStyle, UIStatusBarStyle::lightContent);
    EXPECT_EQ(screen->preferredStatusBarStyle(), UIStatusBarStyle::lightContent);
    NotificationCenter::defaultCenter().post("handleAppTheme"); // no user info: unchanged
    EXPECT_EQ(screen->statusbarStyle, UIStatusBarStyle::lightContent);
    // A value that is not a boolean counts as not dark, so the style falls back to dark content.
    // That differs from the post without user info, which leaves the style as it was.
    NotificationCenter::defaultCenter().post("handleAppTheme", nullptr,
                                             {{"is_dark_mode", std::string("yes")}});
    EXPECT_EQ(screen->statusbarStyle, UIStatusBarStyle::darkContent);
    screen->beginAppearanceTransition(false, false);
    screen->endAppearanceTransition();
    // The registration outlives the disappearance, so this post turns the style light while the
    // screen is away and gives the next appearance something to reset.
    postAppTheme(true);
    screen->beginAppearanceTransition(true, false);
    // Checked before endAppearanceTransition, which places the reset in the first half of the
    // appearance.
    EXPECT_EQ(screen->statusbarStyle, UIStatusBarStyle::darkContent);
    EXPECT_FALSE(screen->prefersStatusBarHidden());
}

TEST_F(ParentViewControllerTest, ATraitChangeRecordsAndPostsTheAppearanceUnlessTheAppChangedIt) {
    auto screen = std::make_shared<LeftActionScreen>();
    show(screen);
    // The trait change both stores the new mode in the defaults and posts it as a theme change;
    // the post is what turns this screen's style light.
    harness.setAppearance(UIUserInterfaceStyle::dark);
    EXPECT_EQ(UserDefaults::standard().object("isDarkModeOnDevice"), Value(true));
    EXPECT_EQ(screen->statusbarStyle, UIStatusBarStyle::lightContent);

    UserDefaults::standard().set(true, "DidChangedAppereanceFromApp");
    // With the flag set, the switch to light is ignored. Had it been handled, the stored value
    // would be false and the style dark content; both keep what the dark switch left.
    harness.setAppearance(UIUserInterfaceStyle::light);
    EXPECT_EQ(UserDefaults::standard().object("isDarkModeOnDevice"), Value(true));
    EXPECT_EQ(screen->statusbarStyle, UIStatusBarStyle::lightContent);
}

TEST_F(ParentViewControllerTest, AppearingHidesTheBackTitleAndTheTabBarAboveTheBottomScreen) {
    auto bottom = std::make_shared<LeftActionScreen>();
    auto nav = std::make_shared<UINavigationController>(bottom);
    auto tabs = std::make_shared<UITabBarController>();
    tabs->setViewControllers({nav});
    show(tabs);
    // The empty title sits on the bottom screen's item because a navigation bar takes the back
    // button from the item beneath the one on top.
    EXPECT_EQ(bottom->navigationItem()->backBarButtonItem()->title(), "");
    EXPECT_FALSE(bottom->navigationItem()->backBarButtonItem()->target());
    EXPECT_FALSE(tabs->tabBar()->isHidden());
    EXPECT_FALSE(bottom->extendedLayoutIncludesOpaqueBars());
    EXPECT_EQ(UITextField::appearance().keyboardAppearance, UIKeyboardAppearance::light);

    auto second = std::make_shared<LeftActionScreen>();
    // Stack depth decides. With one controller the tab bar shows and the layout stops at opaque
    // bars; with two, both settings flip.
    nav->pushViewController(second, false);
    EXPECT_TRUE(tabs->tabBar()->isHidden());
    EXPECT_TRUE(second->extendedLayoutIncludesOpaqueBars());
}

TEST_F(ParentViewControllerTest, DisappearingEndsEditingAnywhereAndTheKeyboardRelay) {
    auto screen = std::make_shared<LeftActionScreen>();
    show(screen);
    auto field = std::make_shared<UITextField>(CGRect{0, 100, 200, 30});
    window->addSubview(field); // a field of some other part of the window
    ASSERT_TRUE(field->becomeFirstResponder());
    // The field is not inside the screen's view, so ending editing on that view alone would leave
    // it first responder. Sending just the first half of the transition shows that both effects
    // happen as the screen starts to disappear.
    screen->beginAppearanceTransition(false, false);
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(NotificationCenter::defaultCenter().registrationCount(QXKeyboardManager::shared().get()), 0u);
}

TEST_F(ParentViewControllerTest, LoadingMakesTheScreenTheRelaysDelegateAndReleaseRemovesItsObservers) {
    auto screen = std::make_shared<LeftActionScreen>();
    show(screen);
    // The cast gives the address of the interface part of the screen, which need not equal the
    // address of the screen object itself.
    EXPECT_EQ(QXKeyboardManager::shared()->delegate().get(),
              static_cast<QXKeyboardManagerDelegate*>(screen.get()));
    // Once the screen is gone this pointer dangles; it serves as a key for counting registrations
    // and must not be dereferenced.
    const NSObject* identity = screen.get();
    // The window shares ownership of its root, so it has to let go first or resetting the local
    // pointer would not destroy the screen.
    window->setRootViewController(nullptr);
    screen.reset();
    EXPECT_EQ(NotificationCenter::defaultCenter().registrationCount(identity), 0u);
    // The relay does not own its delegate: the reference empties by itself when the screen dies.
    EXPECT_FALSE(QXKeyboardManager::shared()->delegate());
}

} // namespace
