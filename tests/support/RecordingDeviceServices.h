#pragma once

#include "platform/services/IdleTimer.h"
#include "platform/services/MailHandler.h"
#include "platform/services/StoreReview.h"

#include <vector>

namespace testsupport {

// The idle timer's settings, in the order they were made.
class RecordingIdleTimer : public IdleTimer {
public:
    void setDisabled(bool disabled) override { settings.push_back(disabled); }
    std::vector<bool> settings;
};

// How many times the store's prompt was asked for.
class RecordingStoreReview : public StoreReview {
public:
    void requestReview(const std::shared_ptr<UIWindowScene>&) override { ++requests; }
    int requests = 0;
};

// The desktop's answer to whether a mail program is set up.
class StubMailHandler : public MailHandler {
public:
    explicit StubMailHandler(bool present)
        : present_(present) {}
    bool hasMailHandler() const override { return present_; }

private:
    bool present_;
};

} // namespace testsupport
