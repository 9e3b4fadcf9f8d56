/*
 * Brings the app to its home screen and presents a given screen over it, for the tests of the
 * settings area.
 */
#include "tests/screens/SettingsTestSupport.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/UINavigationController.h"

namespace testsupport {

void launchAndPresent(Harness& harness, const std::shared_ptr<UIViewController>& screen) {
    // Has to be stored before the launch, which would otherwise end on the onboarding screen.
    UserDefaults::standard().set(Value(true), "isAllSetup");
    harness.launch("AppDelegate");
    harness.advance(0.6);
    harness.topScreen()->present(std::make_shared<UINavigationController>(screen), true);
    harness.advance(0.35);
}

} // namespace testsupport
