#include "platform/foundation/RunLoop.h"
#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIWindow.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

class UIAlertControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        window->setRootViewController(root);
        window->makeKeyAndVisible();
    }
    testsupport::Harness harness;
    std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>();
    std::shared_ptr<UIViewController> root = std::make_shared<UIViewController>();
};

TEST_F(UIAlertControllerTest, HandlersRunOnceTheAlertHasClosed) {
    auto alert = std::make_shared<UIAlertController>(std::nullopt, std::string("Sure?"),
                                                     UIAlertController::Style::alert);
    std::vector<std::string> events;
    alert->addAction(std::make_shared<UIAlertAction>(std::string("Yes"), UIAlertAction::Style::defaultStyle,
                                                     [&](const std::shared_ptr<UIAlertAction>& a) {
                                                         events.push_back("yes:" + *a->title());
                                                         EXPECT_FALSE(root->presentedViewController());
                                                     }));
    alert->addAction(std::make_shared<UIAlertAction>(std::string("No"), UIAlertAction::Style::defaultStyle));
    root->present(alert, true);
    RunLoop::main().advance(1);
    auto yes = std::dynamic_pointer_cast<UIButton>(harness.viewWithText("Yes"));
    auto no = std::dynamic_pointer_cast<UIButton>(harness.viewWithText("No"));
    ASSERT_TRUE(yes && no);
    EXPECT_LT(yes->convertPoint({0, 0}, nullptr).x, no->convertPoint({0, 0}, nullptr).x);
    EXPECT_TRUE(harness.tap(yes));
    EXPECT_TRUE(events.empty());
    harness.tap(yes); // a second tap while closing changes nothing
    RunLoop::main().advance(UIViewController::crossDissolveTransitionDuration);
    EXPECT_EQ(events, std::vector<std::string>{"yes:Yes"});
    EXPECT_FALSE(harness.viewWithText("Sure?"));
}

TEST_F(UIAlertControllerTest, AButtonWithoutHandlerOnlyCloses) {
    auto alert = std::make_shared<UIAlertController>(std::string(""), std::string("Saved"),
                                                     UIAlertController::Style::alert);
    alert->addAction(
        std::make_shared<UIAlertAction>(std::string("Okay"), UIAlertAction::Style::defaultStyle));
    root->present(alert, false);
    std::weak_ptr<UIAlertController> weak = alert;
    alert.reset();
    ASSERT_TRUE(harness.tap("Okay"));
    RunLoop::main().advance(1);
    EXPECT_TRUE(weak.expired());
    EXPECT_FALSE(root->presentedViewController());
}

} // namespace
