#pragma once

#include "platform/foundation/Value.h"

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// The user's settings: typed values under text keys, kept in one JSON file
// (<config home>/<bundle identifier>/defaults.json) whose tags keep every type apart, so a
// Boolean stored is a Boolean after a restart. A background writer puts each change on disk
// within a few milliseconds, replacing the file atomically; synchronize() waits for it. A file
// that cannot be parsed is moved aside; one that cannot be read at all is left as it is and
// never written over, and the store runs on defaults.
//
// Calls come from the main thread. `bool` and `double` are C++ keywords, so those two
// readers take the Objective-C spelling: boolForKey, doubleForKey.
class UserDefaults {
public:
    static UserDefaults& standard();
    // Writes what is pending, then makes the shared instance read its file again from the
    // current config home, as a restart would (tests use it to start clean in a new folder).
    // The shared instance stays the same object.
    static void resetStandard();
    // Writes what the shared instance has pending, if there is one. The application calls it
    // when it terminates; it also runs at normal process exit.
    static void flushStandard();

    // The folder that stands for the user's config home: the one set here, else
    // $ZB_CONFIG_HOME, else $XDG_CONFIG_HOME, else ~/.config. An empty path clears the setting.
    // A shared instance already open moves to the new folder at resetStandard().
    static void setConfigHome(const std::filesystem::path& folder);
    static std::filesystem::path configHome();
    // Where the shared instance keeps its values.
    static std::filesystem::path standardFilePath();

    // A store kept in `file`; its values are read from there at once.
    explicit UserDefaults(std::filesystem::path file);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    // The stored value, or nothing when the key is absent.
    std::optional<Value> object(const std::string& key) const;
    std::optional<Value> value(const std::string& key) const { return object(key); }

    // A Boolean as is; a number is true when nonzero; the texts "YES", "true" and "1" are
    // true (any case); everything else, absence included, is false.
    bool boolForKey(const std::string& key) const;
    // A number (a real truncated toward zero), a Boolean as 0 or 1, or a text holding a
    // number; else 0.
    std::int64_t integer(const std::string& key) const;
    double doubleForKey(const std::string& key) const;
    // A text, or a number or Boolean in its decimal form ("2.5", "3", "1"); else nothing.
    std::optional<std::string> string(const std::string& key) const;
    std::optional<Data> data(const std::string& key) const;
    std::optional<Array> array(const std::string& key) const;
    std::optional<Dictionary> dictionary(const std::string& key) const;

    // Stores the value; a Null value removes the key. A value the file cannot hold (a text that
    // is not UTF-8) is refused with one console line, so the other values are still saved.
    void set(const Value& value, const std::string& key);
    void setValue(const Value& value, const std::string& key) { set(value, key); }
    void removeObject(const std::string& key);

    // Waits until every change made so far is on disk; false when the file cannot be written,
    // and at once in a forked child process, which has no writer.
    bool synchronize();

    Dictionary dictionaryRepresentation() const;

private:
    void open(std::filesystem::path file);
    void close();
    void load();
    void writerLoop();
    // The error, when the snapshot could not be saved.
    std::optional<std::string> writeSnapshot(const Dictionary& snapshot) const;

    std::filesystem::path file_;
    Dictionary values_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::condition_variable written_;
    std::uint64_t generation_ = 0; // bumped by every change
    std::uint64_t writtenGeneration_ = 0;
    bool lastWriteFailed_ = false;
    bool leaveFileAlone_ = false; // the file exists and cannot be read: it is never written over
    bool flushRequested_ = false;
    bool stopping_ = false;
    std::thread writer_;
    int writerProcess_ = 0; // a forked child has no writer thread of its own
};
