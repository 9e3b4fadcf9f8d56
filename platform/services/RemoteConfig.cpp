/*
 * Fetches configuration values over HTTP, holds them pending, and puts them in force on
 * activation, when changed values are also written to disk. Lookups see activated values first,
 * then defaults, and never pending ones. State changes happen on the main thread; the writer
 * thread works on its own copies and posts its completion back to the main queue. At most one
 * writer exists, and it is joined before a new write, a reconfiguration or destruction.
 */
#include "platform/services/RemoteConfig.h"

#include "platform/foundation/Console.h"
#include "platform/foundation/DataFile.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/JSONSerialization.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/HTTPClient.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr const char* activatedKey = "activated";
constexpr double requestTimeout = 30;
// 1,048,576 bytes, used both for the service's answer and for reading the kept file back.
constexpr std::size_t answerLimit = 1 << 20;

} // namespace

bool RemoteConfigValue::boolValue() const {
    if (auto b = value_.asBool())
        return *b;
    if (auto n = value_.numberValue())
        return *n != 0;
    if (auto s = value_.asString()) {
        std::string lower = *s;
        // Lowercasing goes through unsigned char because tolower is undefined for negative values,
        // which bytes beyond ASCII can be.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return lower == "true" || lower == "yes" || lower == "on" || lower == "y" || lower == "1";
    }
    return false;
}

std::shared_ptr<RemoteConfig> RemoteConfig::remoteConfig() {
    static auto shared = std::make_shared<RemoteConfig>();
    return shared;
}

void RemoteConfig::configure(std::string fetchURL, std::filesystem::path storageFile) {
    // Joined before loading, since an unfinished write would let the file's older contents be
    // read. Defaults survive reconfiguration.
    if (writer_.joinable())
        writer_.join();
    fetchURL_ = std::move(fetchURL);
    storageFile_ = std::move(storageFile);
    pending_.reset();
    lastFetchTime_.reset();
    lastFetchStatus_ = RemoteConfigFetchStatus::noFetchYet;
    loadActivated();
}

void RemoteConfig::setDefaults(const Dictionary& defaults) {
    defaults_ = defaults;
}

RemoteConfigValue RemoteConfig::configValue(const std::string& key) const {
    // An activated key hides its default even when its value is false.
    if (auto it = activated_.find(key); it != activated_.end())
        return RemoteConfigValue(it->second);
    if (auto it = defaults_.find(key); it != defaults_.end())
        return RemoteConfigValue(it->second);
    return RemoteConfigValue();
}

void RemoteConfig::fetch(double expirationDuration, FetchCompletion completion) {
    if (fetchURL_.empty()) {
        fetched(std::nullopt, NSError{"No remote-configuration address is set."}, completion);
        return;
    }
    // With a last success at 100 s and a duration of 60, a call at 130 s reports success without a
    // request, while one at 160 s asks again. This shortcut leaves the pending values and the
    // recorded status untouched.
    if (lastFetchTime_ && expirationDuration > 0 &&
        RunLoop::main().now() - *lastFetchTime_ < expirationDuration) {
        DispatchQueue::main().async([completion] {
            if (completion)
                completion(RemoteConfigFetchStatus::success, std::nullopt);
        });
        return;
    }
    HTTPRequest request{fetchURL_};
    request.timeout = requestTimeout;
    request.maxResponseBytes = answerLimit;
    // The captured shared pointer keeps this object alive until the answer arrives. The response
    // is dereferenced whenever there is no error, so the client must supply one or the other.
    HTTPClient::shared().send(std::move(request), [self = shared_from_this(),
                                                   completion](std::optional<HTTPResponse> response,
                                                               std::optional<NSError> error) {
        if (error)
            return self->fetched(std::nullopt, std::move(error), completion);
        if (!response->isSuccess())
            return self->fetched(std::nullopt,
                                 NSError{"The remote-configuration service answered with status " +
                                         std::to_string(response->statusCode) + "."},
                                 completion);
        auto values = valuesFromAnswer(response->body);
        if (!values)
            return self->fetched(std::nullopt,
                                 NSError{"The remote-configuration service's answer is not a JSON object."},
                                 completion);
        self->fetched(std::move(values), std::nullopt, completion);
    });
}

std::optional<Dictionary> RemoteConfig::valuesFromAnswer(const Data& body) {
    auto json = JSONSerialization::jsonObject(body);
    if (!json || !json->isDictionary())
        return std::nullopt;
    return *json->asDictionary();
}

void RemoteConfig::fetched(std::optional<Dictionary> values, std::optional<NSError> error,
                           const FetchCompletion& completion) {
    // A failure changes only the status: values fetched earlier stay pending and can still be
    // activated, and the time of the last success still counts.
    if (values) {
        pending_ = std::move(values);
        lastFetchTime_ = RunLoop::main().now();
        lastFetchStatus_ = RemoteConfigFetchStatus::success;
    } else {
        lastFetchStatus_ = RemoteConfigFetchStatus::failure;
    }
    // Always later, so a caller sees the same order whether or not a request was made.
    DispatchQueue::main().async([completion, status = lastFetchStatus_, error = std::move(error)] {
        if (completion)
            completion(status, error);
    });
}

RemoteConfig::~RemoteConfig() {
    if (writer_.joinable())
        writer_.join();
}

void RemoteConfig::activate(ActivateCompletion completion) {
    // Compared before the move below empties the pending values. Fetching the same values again
    // therefore reports no change and writes nothing, as does a second activation without a new
    // fetch.
    bool changed = pending_ && *pending_ != activated_;
    if (pending_) {
        activated_ = std::move(*pending_);
        pending_.reset();
    }
    if (changed && !storageFile_.empty()) {
        storeActivated(std::move(completion));
        return;
    }
    DispatchQueue::main().async([completion, changed] {
        if (completion)
            completion(changed, std::nullopt);
    });
}

void RemoteConfig::loadActivated() {
    // Cleared first, so with a missing or unreadable file lookups fall back to the defaults.
    activated_.clear();
    std::error_code ec;
    if (storageFile_.empty() || !std::filesystem::exists(storageFile_, ec))
        return;
    auto data = platform::dataWithContentsOfFile(storageFile_, answerLimit);
    // A read error is carried into the JSON result, so one check below covers unreadable files,
    // bad JSON and a wrong structure.
    auto json = data ? JSONSerialization::jsonObject(*data) : Result<Value>(data.error());
    const Dictionary* file = json ? json->asDictionary() : nullptr;
    auto values = file ? file->find(activatedKey) : Dictionary::const_iterator();
    // The null test must come first: without a dictionary, the iterator is only a placeholder and
    // there is no end to compare it with.
    if (!file || values == file->end() || !values->second.isDictionary()) {
        // The file only caches what the service sent; the next activation writes it anew.
        platform::consoleLine("Remote configuration: ignoring the unreadable file " + storageFile_.string() +
                              (json ? std::string() : ": " + json.error().localizedDescription));
        return;
    }
    activated_ = *values->second.asDictionary();
}

void RemoteConfig::storeActivated(ActivateCompletion completion) {
    // Serialized before the thread starts, so the writer never touches members. A serialization
    // error travels with it and reaches the completion like a write error.
    auto data = JSONSerialization::data(Value(Dictionary{{activatedKey, activated_}}));
    // The write waits for the disk (it is flushed), so it runs off the main thread; the completion
    // comes once the values are kept.
    if (writer_.joinable())
        writer_.join();
    writer_ = std::thread([file = storageFile_, data = std::move(data),
                           completion = std::move(completion)]() mutable {
        auto error = data ? platform::writeDataAtomically(file, *data) : std::optional<NSError>(data.error());
        if (error)
            platform::consoleLine("Remote configuration: cannot keep the activated values in " +
                                  file.string() + ": " + error->localizedDescription);
        // Reports a change even when the write failed, because the values are already in force in
        // memory; the error says only that they were not kept.
        DispatchQueue::main().async([completion = std::move(completion), error] {
            if (completion)
                completion(true, error);
        });
    });
}
