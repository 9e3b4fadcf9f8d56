#include "platform/uikit/HeadlessApplicationBackend.h"

#include "platform/foundation/RunLoop.h"
#include "platform/uikit/StoreReviewPrompt.h"

#include <csignal>
#include <pthread.h>
#include <thread>

bool HeadlessApplicationBackend::start(UIApplication&, int, char**) {
    // The signals go to one waiting thread, which asks the run loop to stop; a handler could
    // not safely touch the loop.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    if (pthread_sigmask(SIG_BLOCK, &signals, nullptr) != 0)
        return false;
    std::thread([signals] {
        int received = 0;
        if (sigwait(&signals, &received) == 0)
            RunLoop::main().post([] { RunLoop::main().stop(); });
    }).detach();
    StoreReview::setShared(std::make_shared<StoreReviewPrompt>());
    return true;
}

int HeadlessApplicationBackend::run(UIApplication&) {
    RunLoop::main().run();
    StoreReview::setShared(nullptr);
    return 0;
}
