#pragma once

#include "platform/foundation/Result.h"
#include "platform/foundation/Value.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

enum class RemoteConfigFetchStatus { noFetchYet, success, failure };

// One configuration value; a key nobody set reads as false.
class RemoteConfigValue {
public:
    explicit RemoteConfigValue(Value value = {})
        : value_(std::move(value)) {}

    // A Boolean as is, a number when nonzero, the texts "true", "yes", "on", "y" and "1" in any case.
    bool boolValue() const;

private:
    Value value_;
};

// Remote configuration: in-app defaults, overridden by values fetched from the service once they
// are activated. Activated values are kept in a small file and are in force again at the next launch;
// fetched values wait, out of force, until activate().
//
// Wire format: GET <fetch address> answers 200 with a JSON object whose members are the values,
//   {"show_branding_image": true}
// Any other status, an answer that is not a JSON object, or no answer is a failed fetch.
//
// Main thread only; completions run later on the main queue.
// NOTE: made with std::make_shared: a fetch keeps its client alive until it has answered.
class RemoteConfig : public std::enable_shared_from_this<RemoteConfig> {
public:
    using FetchCompletion = std::function<void(RemoteConfigFetchStatus, std::optional<NSError>)>;
    using ActivateCompletion = std::function<void(bool changed, std::optional<NSError>)>;

    static std::shared_ptr<RemoteConfig> remoteConfig();

    RemoteConfig() = default;
    // Waits for a write of activated values still under way.
    ~RemoteConfig();
    RemoteConfig(const RemoteConfig&) = delete;
    RemoteConfig& operator=(const RemoteConfig&) = delete;

    // Where fetches go (empty: nowhere, every fetch fails) and where activated values are kept
    // (empty: not kept). Reads the values kept there, once a write still under way has ended, and
    // forgets any fetch, as a new launch would.
    void configure(std::string fetchURL, std::filesystem::path storageFile);

    void setDefaults(const Dictionary& defaults);
    // Asks the service unless the last successful fetch is younger than `expirationDuration`
    // seconds; 0 always asks.
    void fetch(double expirationDuration, FetchCompletion completion);
    // Puts the last fetched values in force and keeps them for later launches.
    void activate(ActivateCompletion completion);

    RemoteConfigValue configValue(const std::string& key) const;
    RemoteConfigFetchStatus lastFetchStatus() const { return lastFetchStatus_; }

    // The values in the body of a successful answer: a JSON object; nothing for anything else.
    static std::optional<Dictionary> valuesFromAnswer(const Data& body);

private:
    void loadActivated();
    void storeActivated(ActivateCompletion completion);
    void fetched(std::optional<Dictionary> values, std::optional<NSError> error,
                 const FetchCompletion& completion);

    std::string fetchURL_;
    std::filesystem::path storageFile_;
    Dictionary defaults_;
    Dictionary activated_;
    std::optional<Dictionary> pending_;
    std::optional<double> lastFetchTime_;
    RemoteConfigFetchStatus lastFetchStatus_ = RemoteConfigFetchStatus::noFetchYet;
    std::thread writer_;
};
