#pragma once

#include "platform/services/URLOpener.h"

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace testsupport {

// Records every link handed on; opens the schemes it is told to accept (all by default).
class RecordingURLOpener : public URLOpener {
public:
    bool canOpen(const URL& url) const override;
    bool open(const URL& url) override;

    // Only these schemes can be opened from now on.
    void acceptOnly(std::set<std::string> schemes);
    std::vector<std::string> opened() const;
    std::vector<std::string> asked() const;

private:
    mutable std::mutex mutex_;
    std::set<std::string> schemes_;
    bool acceptAll_ = true;
    std::vector<std::string> opened_;
    mutable std::vector<std::string> asked_;
};

} // namespace testsupport
