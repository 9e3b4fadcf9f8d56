/*
 * Turns usage events into JSON lines and appends them to a log file from a background thread.
 * logEvent formats the line on the caller's thread and queues it; writerLoop takes the whole queue
 * at once and hands it to append. One mutex guards the queue, the flags and the path, and is
 * released during file work. Two conditions link the sides: queued_ wakes the writer, drained_
 * wakes flush.
 */
#include "platform/services/Analytics.h"

#include "platform/foundation/Base64.h"
#include "platform/foundation/Console.h"
#include "platform/services/DataFolder.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Arrays and dictionaries recurse, so the depth of the value is the depth of the call stack.
nlohmann::ordered_json toJSON(const Value& v) {
    switch (v.type()) {
    case Value::Type::Null:
        return nullptr;
    case Value::Type::Bool:
        return *v.asBool();
    case Value::Type::Integer:
        return *v.asInteger();
    case Value::Type::Real:
        // JSON has no NaN or infinity; such numbers become null.
        return std::isfinite(*v.asReal()) ? nlohmann::ordered_json(*v.asReal()) : nlohmann::ordered_json();
    case Value::Type::String:
        return *v.asString();
    case Value::Type::Data:
        return platform::base64Encode(*v.asData());
    case Value::Type::Array: {
        auto a = nlohmann::ordered_json::array();
        for (const auto& item : *v.asArray())
            a.push_back(toJSON(item));
        return a;
    }
    case Value::Type::Dictionary: {
        auto o = nlohmann::ordered_json::object();
        for (const auto& [key, item] : *v.asDictionary())
            o[key] = toJSON(item);
        return o;
    }
    }
    return nullptr;
}

std::string timestamp() {
    auto now = std::chrono::system_clock::now();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    // The tm fields count years from 1900 and months from 0, so a tm_year of 126 and tm_mon of 11
    // print as 2026-12.
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms));
    return text;
}

} // namespace

Analytics& Analytics::shared() {
    static Analytics analytics;
    return analytics;
}

Analytics::~Analytics() {
    {
        // Set under the lock, so the writer cannot miss the change between testing its condition
        // and going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_all();
    if (writer_.joinable())
        writer_.join();
}

void Analytics::setEventLogPath(const std::filesystem::path& path) {
    std::lock_guard lock(mutex_);
    path_ = path;
}

std::filesystem::path Analytics::eventLogPath() const {
    {
        std::lock_guard lock(mutex_);
        if (!path_.empty())
            return path_;
    }
    return DataFolder::applicationFolder() / "analytics.jsonl";
}

// The path is stored with the entry, so a later setEventLogPath does not redirect events already
// queued. It is read before the lock below because eventLogPath takes the same mutex, which is not
// recursive.
void Analytics::logEvent(const std::string& name, const Dictionary& parameters) {
    nlohmann::ordered_json event;
    event["time"] = timestamp();
    event["name"] = name;
    event["parameters"] = toJSON(Value(parameters));
    // Replacement keeps a name or text that is not UTF-8 from losing the whole event.
    Entry entry{eventLogPath(), event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n"};
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(entry));
        // The thread starts with the first event; a run that logs nothing has no writer.
        if (!writer_.joinable())
            writer_ = std::thread([this] { writerLoop(); });
    }
    queued_.notify_one();
}

void Analytics::flush() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the writer may have taken the batch without having written it
    // yet.
    drained_.wait(lock, [this] { return pending_.empty() && !writing_; });
}

void Analytics::writerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        queued_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
        if (pending_.empty())
            break; // stopping, and nothing left to write
        std::deque<Entry> batch;
        batch.swap(pending_);
        writing_ = true;
        lock.unlock();
        // Lines bound for the same file go out together.
        while (!batch.empty()) {
            Entry merged = std::move(batch.front());
            batch.pop_front();
            // Only neighbours merge, which keeps the order: entries for files A, A, B, A become
            // three writes, to A, B and A.
            while (!batch.empty() && batch.front().file == merged.file) {
                merged.line += batch.front().line;
                batch.pop_front();
            }
            append(merged);
        }
        // Events may have arrived during the writing; then the loop goes round again before flush
        // is woken.
        lock.lock();
        writing_ = false;
        if (pending_.empty())
            drained_.notify_all();
    }
}

void Analytics::append(const Entry& entry) {
    std::error_code ec;
    std::filesystem::create_directories(entry.file.parent_path(), ec);
    // One write() of whole lines to a file opened for appending: lines never interleave.
    int fd = ::open(entry.file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    bool ok = fd >= 0 &&
              ::write(fd, entry.line.data(), entry.line.size()) == static_cast<ssize_t>(entry.line.size());
    // Saved before close, which may overwrite errno.
    int error = errno;
    if (fd >= 0)
        ::close(fd);
    if (ok)
        return;
    // append runs with the mutex released by writerLoop, so it can lock here without deadlock.
    std::lock_guard lock(mutex_);
    if (reportedFailure_)
        return;
    reportedFailure_ = true;
    platform::consoleLine("Analytics: cannot write the event log " + entry.file.string() + ": " +
                          std::error_code(error, std::generic_category()).message());
}
