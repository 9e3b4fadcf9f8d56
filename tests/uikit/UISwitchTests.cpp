/*
 * Taps a switch in a window and checks that each tap flips it and reaches a target registered for
 * valueChanged, while setOn() from code changes it silently.
 */
#include "platform/uikit/UISwitch.h"
#include "platform/uikit/UIWindow.h"

#include <gtest/gtest.h>

namespace {

class SwitchWatcher : public NSObject {
    ZB_OBJECT(SwitchWatcher)
public:
    std::vector<bool> seen;
    // Stores the state found during the action, which shows that the switch has already flipped
    // when the action arrives.
    void changed(const std::shared_ptr<UISwitch>& s) { seen.push_back(s->isOn()); }
};

} // namespace

ZB_REGISTER_CLASS(SwitchWatcher, NSObject) {
    c.method("changed:", &SwitchWatcher::changed);
}

TEST(UISwitchTests, ATapFlipsItAndSendsValueChangedWhileCodeSendsNothing) {
    auto window = std::make_shared<UIWindow>(CGRect{0, 0, 390, 844});
    window->setHidden(false);
    auto toggle = std::make_shared<UISwitch>(CGRect{10, 10, 0, 0});
    window->addSubview(toggle);
    auto watcher = std::make_shared<SwitchWatcher>();
    toggle->addTarget(watcher, "changed:", UIControl::valueChanged);
    // Made with an empty size, the switch takes its own.
    EXPECT_EQ(toggle->frame().size, (CGSize{51, 31}));
    // Starting from on, the two taps must give false and then true.
    toggle->setOn(true, false);
    EXPECT_TRUE(watcher->seen.empty());
    window->touchBegan(1, {20, 20});
    window->touchEnded(1, {20, 20});
    window->touchBegan(1, {20, 20});
    window->touchEnded(1, {20, 20});
    EXPECT_EQ(watcher->seen, (std::vector<bool>{false, true}));
}
