/*
 * Starts a small sample application through the test harness and drives it by taps, typing and
 * long presses, then checks what its screen counted. Launching creates the delegate by its
 * registered name, the delegate puts the sample screen inside a navigation controller, and the
 * harness finds controls by outlet name or visible text. A last test checks that the harness also
 * sets up the bundled fonts.
 */
#include "platform/render/FontSetup.h"
#include "platform/uikit/UIApplicationDelegate.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIFont.h"
#include "platform/uikit/UILongPressGestureRecognizer.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

// A screen with outlets, built in code the way an interface file would build it.
class HarnessSampleVC : public UIViewController {
    ZB_OBJECT(HarnessSampleVC)
public:
    // Stands in for an interface file: builds the controls, fills the outlets itself and hands
    // over the finished tree last.
    void loadView() override {
        UIViewController::loadView();
        auto root = std::make_shared<UIView>(CGRect{0, 0, 390, 844});
        btnGo = std::make_shared<UIButton>(CGRect{20, 200, 120, 44});
        btnGo->setTitle(std::string("GO"), UIControl::normal);
        // The action is found by this string, so it must match the name registered for the class
        // below.
        btnGo->addTarget(shared_from_this(), "btnGoClicked:", UIControl::touchUpInside);
        auto field = std::make_shared<UITextField>(CGRect{20, 300, 200, 40});
        field->setPlaceholder(std::string("Word"));
        // The outlet is weak; once this method returns, the field lives on as a subview of root.
        txtWord = field;
        auto press = std::make_shared<UILongPressGestureRecognizer>(shared_from_this(), "held:");
        press->setMinimumPressDuration(1.0);
        field->addGestureRecognizer(press);
        root->addSubview(btnGo);
        root->addSubview(field);
        setView(root);
    }
    void btnGoClicked(const ObjectPtr&) { ++taps; }
    // A long press calls this again as its state changes. Counting only the began state makes one
    // press one hold.
    void held(const std::shared_ptr<UIGestureRecognizer>& r) {
        if (r->state() == UIGestureRecognizer::State::began)
            ++holds;
    }
    std::shared_ptr<UIButton> btnGo;
    std::weak_ptr<UITextField> txtWord;
    int taps = 0;
    int holds = 0;
};

// Ties the strings used for actions and outlets to the members. A name missing here could not be
// reached by its string.
ZB_REGISTER_CLASS(HarnessSampleVC, UIViewController) {
    c.method("btnGoClicked:", &HarnessSampleVC::btnGoClicked);
    c.method("held:", &HarnessSampleVC::held);
    c.outlet("btnGo", &HarnessSampleVC::btnGo);
    c.outlet("txtWord", &HarnessSampleVC::txtWord);
}

class HarnessSampleDelegate : public UIApplicationDelegate {
    ZB_OBJECT(HarnessSampleDelegate)
public:
    bool didFinishLaunchingWithOptions(UIApplication&, const LaunchOptions&) override {
        // The screen is wrapped in a navigation controller, yet the test below expects topScreen
        // to give the screen itself.
        window()->setRootViewController(
            std::make_shared<UINavigationController>(std::make_shared<HarnessSampleVC>()));
        return true;
    }
};

// Nothing to register but the class, so that launch can create it by name.
ZB_REGISTER_CLASS(HarnessSampleDelegate, UIApplicationDelegate) {}

namespace {

TEST(Harness, DrivesAnApplicationAsAPersonWould) {
    testsupport::Harness harness;
    ASSERT_TRUE(harness.launch("HarnessSampleDelegate"));
    auto screen = std::dynamic_pointer_cast<HarnessSampleVC>(harness.topScreen());
    ASSERT_TRUE(screen);
    EXPECT_EQ(harness.outlet<UIButton>(*screen, "btnGo"), screen->btnGo);
    EXPECT_TRUE(harness.tap("GO"));
    EXPECT_EQ(screen->taps, 1);

    // The member is weak, but the harness gives back an owning pointer.
    auto field = harness.outlet<UITextField>(*screen, "txtWord");
    ASSERT_TRUE(field);
    // The field is still empty, so it is found by its placeholder.
    EXPECT_EQ(harness.viewWithText("Word"), field);
    // The tap must come before typing: it makes the field first responder, which is where the
    // typed text goes.
    EXPECT_TRUE(harness.tap(field));
    EXPECT_TRUE(field->isFirstResponder());
    harness.type("Zebra");
    EXPECT_EQ(field->text(), "Zebra");
    harness.deleteBackward(2);
    EXPECT_EQ(field->text(), "Zeb");

    // Exactly the recognizer's minimum duration, which is enough.
    EXPECT_TRUE(harness.longPress(field, 1.0));
    EXPECT_EQ(screen->holds, 1);
    // A hidden button can neither be tapped, even when passed directly, nor found by its title.
    screen->btnGo->setHidden(true);
    EXPECT_FALSE(harness.tap(screen->btnGo));
    EXPECT_FALSE(harness.viewWithText("GO"));
}

TEST(Harness, SetsUpTheBundledFontsAsTheProgramDoes) {
    testsupport::Harness harness;
    for (const char* name :
         {"SFProRounded-Regular", "SFProRounded-Semibold", "SFProRounded-Bold", "ZorbelloSymbols"}) {
        // Names the font in any failure inside the loop.
        SCOPED_TRACE(name);
        auto font = UIFont::named(name, 17);
        ASSERT_TRUE(font);
        EXPECT_EQ(font->fontName(), name);
        // Text in it is laid out and drawn with the bundled face, not a fallback family.
        EXPECT_EQ(platform::render::fontconfigFamily(*font), font->familyName());
    }
}

} // namespace
