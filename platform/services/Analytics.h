#pragma once

#include "platform/foundation/Value.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

// Usage events, appended as JSON lines to a local event log:
//   {"time":"2026-12-18T18:27:27.123Z","name":"start_button","parameters":{}}
// Data values are written as base64 text. A background writer does the appending, so logging
// never waits for the disk; a log that cannot be written costs one console line per run.
class Analytics {
public:
    static Analytics& shared();

    Analytics() = default;
    // Writes what is still queued.
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // The log file; by default analytics.jsonl in the application's data folder. An empty path
    // goes back to the default.
    void setEventLogPath(const std::filesystem::path& path);
    std::filesystem::path eventLogPath() const;

    void logEvent(const std::string& name, const Dictionary& parameters);

    // Waits until every event logged so far has been appended (or has failed to be).
    void flush();

private:
    struct Entry {
        std::filesystem::path file;
        std::string line; // one or more whole lines
    };
    void writerLoop();
    void append(const Entry& entry);

    mutable std::mutex mutex_;
    std::condition_variable queued_;
    std::condition_variable drained_;
    std::deque<Entry> pending_;
    bool writing_ = false;
    bool stopping_ = false;
    bool reportedFailure_ = false;
    std::filesystem::path path_;
    std::thread writer_;
};
