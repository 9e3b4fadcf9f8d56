/*
 * Counts the users of an accelerometer source, tells its listeners of new readings, and picks the
 * source to use from an installed list.
 */
#include "platform/services/AccelerometerSource.h"

#include "platform/services/IIOAccelerometer.h"

void AccelerometerSource::acquire() {
    if (users_++ == 0)
        start();
}

void AccelerometerSource::release() {
    // A release without a matching acquire is ignored, so the count never drops below zero.
    if (users_ > 0 && --users_ == 0)
        stop();
}

AccelerometerSource::ListenerId AccelerometerSource::addListener(std::function<void()> listener) {
    ListenerId id = nextListener_++;
    listeners_[id] = std::move(listener);
    return id;
}

void AccelerometerSource::removeListener(ListenerId id) {
    listeners_.erase(id);
}

void AccelerometerSource::readingChanged() {
    // A listener may remove itself (or another) while it runs.
    std::vector<ListenerId> ids;
    // Listeners added during the round are not in this list and wait for the next reading.
    for (const auto& [id, listener] : listeners_)
        ids.push_back(id);
    for (ListenerId id : ids) {
        auto it = listeners_.find(id);
        if (it == listeners_.end())
            continue;
        // The copy keeps the function alive if it erases its own map entry while running.
        auto listener = it->second;
        listener();
    }
}

namespace {
std::vector<std::shared_ptr<AccelerometerSource>>& installed() {
    static std::vector<std::shared_ptr<AccelerometerSource>> sources{std::make_shared<IIOAccelerometer>()};
    return sources;
}
} // namespace

void AccelerometerSources::install(std::vector<std::shared_ptr<AccelerometerSource>> inPreferenceOrder) {
    installed() = std::move(inPreferenceOrder);
}

std::shared_ptr<AccelerometerSource> AccelerometerSources::preferred() {
    for (const auto& source : installed())
        if (source && source->isAvailable())
            return source;
    return nullptr;
}
