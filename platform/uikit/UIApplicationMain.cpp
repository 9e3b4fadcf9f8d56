/*
 * Builds the application object, starts a backend, launches the delegate, runs until the backend
 * returns and then tears down. A failure in any step before the run prints or returns early with
 * status 1.
 */
#include "platform/foundation/Console.h"
#include "platform/foundation/RunLoop.h"
#include "platform/uikit/ApplicationBackend.h"
#include "platform/uikit/DeviceProfile.h"
#include "platform/uikit/UIApplication.h"

int UIApplicationMain(int argc, char** argv, const std::string& principalClassName,
                      const std::string& delegateClassName) {
    RunLoop::main().adoptCurrentThreadAsMain();
    // Selected before the application object is built, so its constructor and the launch code see
    // the chosen device.
    DeviceProfile::selectFromArguments(argc, argv);
    std::shared_ptr<UIApplication> application;
    if (principalClassName.empty()) {
        application = std::make_shared<UIApplication>();
    } else {
        // The cast gives null for a null object and for one that is not a UIApplication, so one
        // test covers both.
        application =
            std::dynamic_pointer_cast<UIApplication>(ClassRegistry::shared().create(principalClassName));
        if (!application) {
            platform::consoleLine("UIApplicationMain: no application class named \"" + principalClassName +
                                  "\"");
            return 1;
        }
    }
    UIApplication::setShared(application);
    auto backend = ApplicationBackend::make();
    if (!backend->start(*application, argc, argv)) {
        platform::consoleLine("UIApplicationMain: the " + backend->name() + " backend could not start");
        return 1;
    }
    if (!application->launch(delegateClassName, argc, argv))
        return 1;
    // The status is kept, not returned directly, because teardown must follow the run.
    int status = backend->run(*application);
    application->terminate();
    // The delegate, its windows and their screens go now, while everything they use still exists.
    application->reset();
    return status;
}
