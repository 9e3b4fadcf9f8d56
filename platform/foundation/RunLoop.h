#pragma once

#include "platform/foundation/Clock.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// The one run loop of the main thread. Timers, main-queue work, animations, sensor
// delivery, input and drawing are all entries of its queue: due work runs in deadline
// order, equal deadlines in submission order.
class RunLoop {
public:
    using TaskId = std::uint64_t;
    using Work = std::function<void()>;

    static RunLoop& main();

    // The clock the loop reads; a steady clock unless a test installs a manual one.
    void setClock(std::shared_ptr<platform::Clock> clock);
    const platform::Clock& clock() const { return *clock_; }
    double now() const { return clock_->now(); }
    // The manual clock when one is installed, else nullptr.
    platform::ManualClock* manualClock() const;

    // Main thread only. Work runs at or after the deadline (seconds on the loop's clock).
    TaskId schedule(double deadline, Work work);
    bool cancel(TaskId id);
    bool isScheduled(TaskId id) const;

    // Any thread: the work runs on the main thread as soon as the loop turns, and the
    // loop is woken if it sleeps.
    void post(Work work);

    // Runs the work that was due when the call began (work it adds for "now" waits for
    // the next turn, so a task that re-posts itself cannot starve the loop). Returns
    // whether anything ran.
    bool runDue();
    // The earliest deadline queued, posted work counting as due now.
    std::optional<double> nextDeadline() const;

    // Manual clock only: moves time forward by `seconds`, running each task at
    // its own deadline, in order, including work scheduled on the way.
    void advance(double seconds);
    // Runs everything due now until nothing is left for now (manual or steady clock).
    void drain();

    // Runs until stop(); sleeps while nothing is due. A backend that waits on its own
    // events (the desktop window) replaces the sleep with a waiter and the wake-up of
    // post() with a waker.
    void run();
    void stop();
    bool isStopped() const { return stopped_; }
    using Waiter = std::function<void(std::optional<double> timeoutSeconds)>;
    void setWaiter(Waiter waiter) { waiter_ = std::move(waiter); }
    void setWaker(std::function<void()> waker);

    // Drops every queued entry (tests start each case clean).
    void reset();

    bool isMainThread() const { return std::this_thread::get_id() == mainThread_; }
    // The thread that calls this becomes the main thread (the one that started the loop).
    void adoptCurrentThreadAsMain() { mainThread_ = std::this_thread::get_id(); }

private:
    RunLoop();
    struct Key {
        std::int64_t deadline; // nanoseconds on the loop's clock
        std::uint64_t sequence;
        bool operator<(const Key& o) const {
            return deadline < o.deadline || (deadline == o.deadline && sequence < o.sequence);
        }
    };
    struct Entry {
        TaskId id;
        Work work;
    };

    void takeInbox();
    void wait(std::optional<double> timeout);
    bool runOne(std::int64_t upTo, std::uint64_t sequenceLimit);
    std::int64_t nowNs() const;

    std::shared_ptr<platform::Clock> clock_;
    std::map<Key, Entry> queue_;
    std::map<TaskId, Key> keys_;
    std::uint64_t nextSequence_ = 0;
    TaskId nextId_ = 1;
    std::atomic<bool> stopped_{false};

    mutable std::mutex inboxMutex_;
    std::condition_variable inboxSignal_;
    std::vector<Work> inbox_;
    std::function<void()> waker_;
    Waiter waiter_;
    std::thread::id mainThread_;
};
