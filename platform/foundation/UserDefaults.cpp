/*
 * Keeps settings in a map under a mutex and lets one background thread save them. Each change
 * raises generation_ and wakes that thread, which copies the map, writes the copy without holding
 * the lock, and then records the generation it handled. synchronize() waits for that record to
 * catch up. The typed readers all go through object() and convert the copy it returns. open()
 * loads the file before starting the thread, and close() lets the thread finish pending work
 * before joining it.
 */
#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Console.h"
#include "platform/foundation/DataFile.h"
#include "platform/foundation/DefaultsFile.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <pwd.h>
#include <strings.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Changes closer together than this reach the disk in one write.
constexpr auto coalescingDelay = std::chrono::milliseconds(5);
constexpr const char* fallbackIdentifier = "zorbello";

// Function-local so that they are ready however early in the process they are first used.
std::mutex& settingsMutex() {
    static std::mutex m;
    return m;
}
// Guarded by settingsMutex(); an empty path means that no folder is set.
fs::path& configHomeSetting() {
    static fs::path folder;
    return folder;
}

// "<file>.corrupt-<UTC time>", numbered when a file of that name is already there.
fs::path asideName(const fs::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &utc);
    fs::path aside = file.string() + ".corrupt-" + buf;
    std::error_code ec;
    // When exists() fails it returns false, so an unreadable folder ends the loop instead of
    // spinning it.
    for (int n = 2; fs::exists(aside, ec); ++n)
        aside = file.string() + ".corrupt-" + buf + "-" + std::to_string(n);
    return aside;
}

// Casting a double outside the integer's range is undefined, so NaN gives 0 and the extremes are
// clamped. The upper bound is 2^63, one more than the largest int64_t, hence >=. In range the
// fraction is dropped: -2.7 gives -2.
std::int64_t truncated(double d) {
    if (std::isnan(d))
        return 0;
    if (d >= 9.2233720368547758e18)
        return std::numeric_limits<std::int64_t>::max();
    if (d <= -9.2233720368547758e18)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

// Takes the number at the front and ignores what follows: "12 px" gives 12, while "px" gives
// nothing.
std::optional<double> parseNumber(const std::string& text) {
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    double d = std::strtod(text.c_str(), &end);
    if (end == text.c_str())
        return std::nullopt;
    return d;
}

// Kept apart from the static in standard() so that flushStandard can see whether an instance
// exists without creating one.
UserDefaults*& standardInstance() {
    static UserDefaults* instance = nullptr;
    return instance;
}

} // namespace

UserDefaults& UserDefaults::standard() {
    // NOTE: never destroyed, so that other objects' destructors may still use it at exit;
    // the pending values are written by the exit handler instead.
    static UserDefaults* instance = [] {
        auto* d = new UserDefaults(standardFilePath());
        standardInstance() = d;
        std::atexit(&UserDefaults::flushStandard);
        return d;
    }();
    return *instance;
}

void UserDefaults::resetStandard() {
    auto& d = standard();
    // Closing first writes the pending values to the old file and joins the writer, so open() can
    // replace the fields without the lock.
    d.close();
    d.open(standardFilePath());
}

void UserDefaults::flushStandard() {
    if (auto* d = standardInstance())
        d->synchronize();
}

void UserDefaults::setConfigHome(const fs::path& folder) {
    std::lock_guard lock(settingsMutex());
    configHomeSetting() = folder;
}

fs::path UserDefaults::configHome() {
    {
        std::lock_guard lock(settingsMutex());
        if (!configHomeSetting().empty())
            return configHomeSetting();
    }
    // An unset, empty or relative value is passed over and the next source is tried.
    for (const char* variable : {"ZB_CONFIG_HOME", "XDG_CONFIG_HOME"})
        if (const char* value = std::getenv(variable); value && *value == '/')
            return value;
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return fs::path(home) / ".config";
    // Never a shared folder such as /tmp, where someone else could plant the file.
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir && *user->pw_dir == '/')
        return fs::path(user->pw_dir) / ".config";
    return fs::current_path() / ".config";
}

fs::path UserDefaults::standardFilePath() {
    // Without a bundle identifier, or with one such as "a/b" or "..", the values go under the
    // fallback folder name.
    auto identifier = Bundle::main().bundleIdentifier().value_or(fallbackIdentifier);
    // The identifier names a folder, so it must stay one plain folder name.
    if (identifier.empty() || identifier.find('/') != std::string::npos ||
        identifier.find("..") != std::string::npos)
        identifier = fallbackIdentifier;
    return configHome() / identifier / "defaults.json";
}

UserDefaults::UserDefaults(fs::path file) {
    open(std::move(file));
}

UserDefaults::~UserDefaults() {
    close();
}

// Must run while no writer thread exists, since it sets the shared fields without locking.
void UserDefaults::open(fs::path file) {
    file_ = std::move(file);
    values_.clear();
    // Equal counters mean nothing is pending, so values that load() reads are not written back
    // until something changes.
    generation_ = writtenGeneration_ = 0;
    lastWriteFailed_ = flushRequested_ = stopping_ = leaveFileAlone_ = false;
    load();
    platform::removeAbandonedTemporaries(file_);
    writerProcess_ = ::getpid();
    writer_ = std::thread([this] { writerLoop(); });
}

void UserDefaults::close() {
    // A forked child has the thread object but not the thread. Detaching keeps std::thread from
    // ending the process when the object is destroyed or assigned while still joinable.
    if (::getpid() != writerProcess_) {
        writer_.detach();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so that the writer cannot miss it between testing its condition and
        // going to sleep.
        stopping_ = true;
    }
    changed_.notify_all();
    if (writer_.joinable())
        writer_.join();
}

void UserDefaults::load() {
    std::error_code ec;
    // A missing file is an ordinary first start. If exists() itself fails, the read below decides
    // what happens.
    if (!fs::exists(file_, ec) && !ec)
        return;
    // Starts at the cautious value: unless the read reports another fault, a failure leaves the
    // file in place.
    auto fault = platform::ReadFault::unreadable;
    auto contents = platform::dataWithContentsOfFile(file_, platform::fileSizeLimit, &fault);
    std::string problem;
    if (!contents && fault == platform::ReadFault::unreadable) {
        // Nothing says the values in it are lost, so it is neither moved nor written over.
        leaveFileAlone_ = lastWriteFailed_ = true;
        platform::consoleLine("User defaults: " + file_.string() + " cannot be read (" +
                              contents.error().localizedDescription +
                              "); running on defaults, and the file is left as it is");
        return;
    }
    if (!contents) {
        problem = contents.error().localizedDescription;
    } else {
        auto decoded = DefaultsFile::decode(contents.value());
        if (decoded) {
            values_ = std::move(decoded.value());
            return;
        }
        problem = decoded.error().localizedDescription;
    }
    // Only contents that were refused or could not be decoded get here. Whether or not the rename
    // succeeds, the store starts empty and saving stays enabled.
    auto aside = asideName(file_);
    if (::rename(file_.c_str(), aside.c_str()) == 0)
        platform::consoleLine("User defaults: " + file_.string() + " is unreadable (" + problem +
                              "); moved to " + aside.string() + ", starting with no stored values");
    else
        platform::consoleLine("User defaults: " + file_.string() + " is unreadable (" + problem +
                              ") and cannot be moved aside; starting with no stored values");
}

// Returns a copy, so the caller holds nothing inside the map once the lock is released. The mutex
// is not recursive: never call this, or a reader built on it, while holding mutex_.
std::optional<Value> UserDefaults::object(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

bool UserDefaults::boolForKey(const std::string& key) const {
    auto v = object(key);
    if (!v)
        return false;
    if (auto b = v->asBool())
        return *b;
    if (auto n = v->numberValue())
        return *n != 0;
    // "yes" and "True" count as true; "on" and "2" do not, as texts are not parsed as numbers
    // here.
    if (auto s = v->asString())
        return strcasecmp(s->c_str(), "YES") == 0 || strcasecmp(s->c_str(), "true") == 0 || *s == "1";
    return false;
}

std::int64_t UserDefaults::integer(const std::string& key) const {
    auto v = object(key);
    if (!v)
        return 0;
    // Integers are returned before any detour through double, which would round large ones:
    // 9007199254740993 would come back as 9007199254740992.
    if (auto i = v->asInteger())
        return *i;
    if (auto b = v->asBool())
        return *b ? 1 : 0;
    if (auto d = v->asReal())
        return truncated(*d);
    // A text goes through double, so "42.9" gives 42 and a text without a leading number gives 0.
    if (auto s = v->asString())
        return truncated(parseNumber(*s).value_or(0));
    return 0;
}

double UserDefaults::doubleForKey(const std::string& key) const {
    auto v = object(key);
    if (!v)
        return 0;
    if (auto n = v->numberValue())
        return *n;
    if (auto b = v->asBool())
        return *b ? 1 : 0;
    if (auto s = v->asString())
        return parseNumber(*s).value_or(0);
    return 0;
}

std::optional<std::string> UserDefaults::string(const std::string& key) const {
    auto v = object(key);
    if (!v)
        return std::nullopt;
    if (auto s = v->asString())
        return *s;
    // Numbers and Booleans read the way the platform prints a number: 1, 2.5, 3.
    if (auto b = v->asBool())
        return std::string(*b ? "1" : "0");
    if (v->isNumber()) {
        auto text = v->description();
        // A whole real loses its decimals: "3.0" becomes "3", while "2.5" stays.
        if (text.ends_with(".0"))
            text.resize(text.size() - 2);
        return text;
    }
    return std::nullopt;
}

// Unlike the number and text readers, this one and the two after it convert nothing: a value of
// another type reads as absent.
std::optional<Data> UserDefaults::data(const std::string& key) const {
    auto v = object(key);
    if (!v || !v->isData())
        return std::nullopt;
    return *v->asData();
}

std::optional<Array> UserDefaults::array(const std::string& key) const {
    auto v = object(key);
    if (!v || !v->isArray())
        return std::nullopt;
    return *v->asArray();
}

std::optional<Dictionary> UserDefaults::dictionary(const std::string& key) const {
    auto v = object(key);
    if (!v || !v->isDictionary())
        return std::nullopt;
    return *v->asDictionary();
}

void UserDefaults::set(const Value& value, const std::string& key) {
    if (value.isNull()) {
        removeObject(key);
        return;
    }
    // A value the file cannot hold would make every later save fail, losing the changes after it.
    if (auto problem = DefaultsFile::checkStorable(key, value)) {
        platform::consoleLine("User defaults: the value for \"" + key +
                              "\" is not stored: " + problem->localizedDescription);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Storing an equal value still counts as a change and causes a write.
        values_[key] = value;
        ++generation_;
    }
    // Notifying after the lock is released lets the woken writer take it at once.
    changed_.notify_all();
}

void UserDefaults::removeObject(const std::string& key) {
    {
        std::lock_guard lock(mutex_);
        // An absent key changes nothing, so no write is started.
        if (values_.erase(key) == 0)
            return;
        ++generation_;
    }
    changed_.notify_all();
}

bool UserDefaults::synchronize() {
    // The writer thread was not copied into a forked child (and may have held the lock).
    if (::getpid() != writerProcess_)
        return false;
    std::unique_lock lock(mutex_);
    // Only changes made up to this point are waited for: with generation_ at 7 and
    // writtenGeneration_ at 5, the wait ends at 7 even if an eighth change has arrived.
    auto target = generation_;
    // With nothing pending, this reports how the last write went. A failed write is not tried
    // again here; the next change brings the next attempt.
    if (writtenGeneration_ >= target)
        return !lastWriteFailed_;
    // Cuts the writer's settling delay short.
    flushRequested_ = true;
    changed_.notify_all();
    written_.wait(lock, [&] { return writtenGeneration_ >= target || !writer_.joinable(); });
    return writtenGeneration_ >= target && !lastWriteFailed_;
}

Dictionary UserDefaults::dictionaryRepresentation() const {
    std::lock_guard lock(mutex_);
    return values_;
}

// Holds the lock except while writing to disk. Pending changes come before stopping, so close()
// does not return until one last write has been attempted for them.
void UserDefaults::writerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || generation_ != writtenGeneration_; });
        if (generation_ == writtenGeneration_)
            return; // stopping with nothing pending
        // Let a burst of changes settle into one write.
        changed_.wait_for(lock, coalescingDelay, [&] { return stopping_ || flushRequested_; });
        // Cleared before the snapshot is taken, so a flush requested during the write remains set
        // and hurries the next round.
        flushRequested_ = false;
        // Number and copy are taken under one lock, so the snapshot holds exactly the changes up
        // to `generation`.
        auto generation = generation_;
        Dictionary snapshot = values_;
        // Readers and set() can go on during the slow disk write. leaveFileAlone_ can be read
        // without the lock because it changes only while no writer runs, and lastWriteFailed_
        // because this thread alone changes it while running.
        lock.unlock();
        auto error = leaveFileAlone_ ? std::nullopt : writeSnapshot(snapshot);
        // One line when saving starts to fail, not one for every change after it.
        if (error && !lastWriteFailed_)
            platform::consoleLine("User defaults: cannot save " + file_.string() + ": " + *error);
        lock.lock();
        // Advances even when the write failed or was skipped, or synchronize() would wait forever;
        // the failure is told by the flag below. If a change made generation_ 6 while 5 was being
        // written, the counters differ and the loop goes round again.
        writtenGeneration_ = generation;
        lastWriteFailed_ = leaveFileAlone_ || error.has_value();
        written_.notify_all();
    }
}

// Uses only file_ and its argument, never values_, which is why writerLoop can call it unlocked.
// An encoding failure returns before the file is touched.
std::optional<std::string> UserDefaults::writeSnapshot(const Dictionary& snapshot) const {
    auto encoded = DefaultsFile::encode(snapshot);
    if (!encoded)
        return encoded.error().localizedDescription;
    if (auto error = platform::writeDataAtomically(file_, encoded.value()))
        return error->localizedDescription;
    return std::nullopt;
}
