/*
 * Keeps two lists under one mutex: links asked about and links opened. Accepting a set of schemes
 * ends the accept-all state for good, so an empty set refuses every link.
 */
#include "tests/support/RecordingURLOpener.h"

namespace testsupport {

bool RecordingURLOpener::canOpen(const URL& url) const {
    std::lock_guard lock(mutex_);
    // Noted whatever the answer.
    asked_.push_back(url.absoluteString());
    return acceptAll_ || schemes_.count(url.scheme()) > 0;
}

bool RecordingURLOpener::open(const URL& url) {
    std::lock_guard lock(mutex_);
    // A refused link leaves no trace in the opened list.
    if (!acceptAll_ && !schemes_.count(url.scheme()))
        return false;
    opened_.push_back(url.absoluteString());
    return true;
}

void RecordingURLOpener::acceptOnly(std::set<std::string> schemes) {
    std::lock_guard lock(mutex_);
    acceptAll_ = false;
    schemes_ = std::move(schemes);
}

std::vector<std::string> RecordingURLOpener::opened() const {
    std::lock_guard lock(mutex_);
    return opened_;
}

std::vector<std::string> RecordingURLOpener::asked() const {
    std::lock_guard lock(mutex_);
    return asked_;
}

} // namespace testsupport
