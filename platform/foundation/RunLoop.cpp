/*
 * Keeps main-thread work in a map ordered by deadline and then submission number, with a second
 * map from task id to key so an entry can be cancelled without a search. Other threads never touch
 * those maps: post() puts work in a mutex-guarded inbox, which the main thread moves into the
 * queue at the start of a turn. run() alternates between running due work and sleeping until the
 * next deadline, a post or a stop.
 */
#include "platform/foundation/RunLoop.h"

#include <chrono>
#include <limits>

RunLoop& RunLoop::main() {
    static RunLoop loop;
    return loop;
}

RunLoop::RunLoop() : clock_(std::make_shared<platform::SteadyClock>()), mainThread_(std::this_thread::get_id()) {}

void RunLoop::setClock(std::shared_ptr<platform::Clock> clock) { clock_ = std::move(clock); }

platform::ManualClock* RunLoop::manualClock() const { return dynamic_cast<platform::ManualClock*>(clock_.get()); }

std::int64_t RunLoop::nowNs() const {
    // Reads the manual clock's integer directly, so deadlines compare exactly with no round trip
    // through floating-point seconds.
    if (auto manual = manualClock())
        return manual->nowNanoseconds();
    return platform::toNanoseconds(now());
}

RunLoop::TaskId RunLoop::schedule(double deadline, Work work) {
    TaskId id = nextId_++;
    // The sequence number keeps keys unique, so two tasks with the same deadline both fit in the
    // map and run in submission order.
    Key key{platform::toNanoseconds(deadline), nextSequence_++};
    queue_.emplace(key, Entry{id, std::move(work)});
    keys_.emplace(id, key);
    return id;
}

bool RunLoop::cancel(TaskId id) {
    auto it = keys_.find(id);
    if (it == keys_.end())
        return false;
    queue_.erase(it->second);
    keys_.erase(it);
    return true;
}

bool RunLoop::isScheduled(TaskId id) const { return keys_.count(id) != 0; }

void RunLoop::post(Work work) {
    // The waker is copied under the lock but called after it is released, so it may itself call
    // post() or setWaker() without deadlock.
    std::function<void()> waker;
    {
        std::lock_guard lock(inboxMutex_);
        inbox_.push_back(std::move(work));
        waker = waker_;
    }
    inboxSignal_.notify_one();
    if (waker)
        waker();
}

void RunLoop::setWaker(std::function<void()> waker) {
    std::lock_guard lock(inboxMutex_);
    waker_ = std::move(waker);
}

void RunLoop::takeInbox() {
    std::vector<Work> posted;
    {
        std::lock_guard lock(inboxMutex_);
        posted.swap(inbox_);
    }
    // One time is read for the whole batch, so posted items share a deadline and their sequence
    // numbers alone keep the posting order.
    std::int64_t t = nowNs();
    for (auto& w : posted) {
        TaskId id = nextId_++;
        Key key{t, nextSequence_++};
        queue_.emplace(key, Entry{id, std::move(w)});
        keys_.emplace(id, key);
    }
}

bool RunLoop::runOne(std::int64_t upTo, std::uint64_t sequenceLimit) {
    for (auto it = queue_.begin(); it != queue_.end() && it->first.deadline <= upTo; ++it) {
        // Skips rather than stops, because an older entry can sit behind a newer one. With a limit
        // of 5, an entry at 90 ns with sequence 5 waits for the next turn while one at 100 ns with
        // sequence 3 still runs.
        if (it->first.sequence >= sequenceLimit)
            continue;
        // The entry leaves both maps before it runs, so the work may schedule, cancel or reset
        // freely; its own id already counts as unscheduled.
        Work work = std::move(it->second.work);
        keys_.erase(it->second.id);
        queue_.erase(it);
        work();
        return true;
    }
    return false;
}

bool RunLoop::runDue() {
    takeInbox();
    std::int64_t t = nowNs();
    std::uint64_t limit = nextSequence_;
    bool ran = false;
    while (runOne(t, limit))
        ran = true;
    return ran;
}

std::optional<double> RunLoop::nextDeadline() const {
    {
        std::lock_guard lock(inboxMutex_);
        if (!inbox_.empty())
            return now();
    }
    if (queue_.empty())
        return std::nullopt;
    return platform::toSeconds(queue_.begin()->first.deadline);
}

void RunLoop::advance(double seconds) {
    auto manual = manualClock();
    // The target is fixed before any task runs. With the manual clock at 0 s, advance(1.0) and a
    // task at 0.3 s that schedules another for 0.6 s, the clock stops at 0.3, then 0.6, and ends
    // at 1.0.
    std::int64_t target = nowNs() + platform::toNanoseconds(seconds);
    for (;;) {
        takeInbox();
        if (queue_.empty() || queue_.begin()->first.deadline > target)
            break;
        auto it = queue_.begin();
        if (manual && it->first.deadline > nowNs())
            manual->setNanoseconds(it->first.deadline);
        Work work = std::move(it->second.work);
        keys_.erase(it->second.id);
        queue_.erase(it);
        work();
    }
    // A task may have moved the clock past the target already; time is not set back.
    if (manual && target > nowNs())
        manual->setNanoseconds(target);
}

void RunLoop::drain() {
    for (;;) {
        takeInbox();
        if (queue_.empty() || queue_.begin()->first.deadline > nowNs())
            break;
        runDue();
    }
}

void RunLoop::wait(std::optional<double> timeout) {
    if (waiter_) {
        waiter_(timeout);
        return;
    }
    std::unique_lock lock(inboxMutex_);
    auto ready = [this] { return !inbox_.empty() || stopped_; };
    if (!timeout)
        inboxSignal_.wait(lock, ready);
    else if (*timeout > 0)
        inboxSignal_.wait_for(lock, std::chrono::duration<double>(*timeout), ready);
}

void RunLoop::run() {
    stopped_ = false;
    while (!stopped_) {
        runDue();
        if (stopped_)
            break;
        auto next = nextDeadline();
        std::optional<double> timeout;
        if (next)
            timeout = std::max(0.0, *next - now());
        // A timeout of zero means something is already due, so the loop turns again without
        // sleeping.
        if (!timeout || *timeout > 0)
            wait(timeout);
    }
}

void RunLoop::stop() {
    {
        // The flag is set under the mutex so that it cannot change between wait() testing its
        // condition and going to sleep, which would lose the wake-up.
        std::lock_guard lock(inboxMutex_);
        stopped_ = true;
    }
    inboxSignal_.notify_one();
    std::function<void()> waker;
    {
        std::lock_guard lock(inboxMutex_);
        waker = waker_;
    }
    if (waker)
        waker();
}

void RunLoop::reset() {
    // Destroying queued work can run destructors that cancel other entries: empty first.
    auto dropped = std::move(queue_);
    queue_.clear();
    keys_.clear();
    dropped.clear();
    std::lock_guard lock(inboxMutex_);
    inbox_.clear();
    stopped_ = false;
}
