#pragma once

#include <functional>
#include <memory>
#include <mutex>

// Holds the one installed implementation of a system service (the desktop installs the real one
// at start-up, tests a recording fake). Installing none puts back what the fallback makes, or
// leaves the slot empty when there is no fallback. Safe to read and replace from any thread.
template <typename Service> class ServiceSlot {
public:
    using Fallback = std::function<std::shared_ptr<Service>()>;

    explicit ServiceSlot(Fallback fallback = {})
        : fallback_(std::move(fallback))
        , service_(fallback_ ? fallback_() : nullptr) {}

    std::shared_ptr<Service> get() const {
        std::lock_guard lock(mutex_);
        return service_;
    }

    void set(std::shared_ptr<Service> service) {
        if (!service && fallback_)
            service = fallback_();
        // The one replaced is released outside the lock, so its destructor may use the slot.
        std::lock_guard lock(mutex_);
        service_.swap(service);
    }

private:
    mutable std::mutex mutex_;
    Fallback fallback_;
    std::shared_ptr<Service> service_;
};
